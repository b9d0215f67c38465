#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "support/test_support.h"

// The made-up disc for the first-run tests and the program's start on it.
namespace e2e {

// The disc tool's three forms of one seed, its key and Python's count of the characters of
// its table names that have no Unicode; made once for every test of the program.
struct MadeUpDisc {
    qt_test::TempDir dir;
    int tool_status = -1;
    std::string tool_out;
    std::string key;
    int check_status = -1;
    std::string check_out;
    int no_unicode = -1;

    MadeUpDisc();
    std::filesystem::path folder() const { return dir / "disc"; }
};

const MadeUpDisc& made_up_disc();

bool disc_display_here();

// The setup's last frame for runs whose job ends long before it: a frame takes 16 ms or more,
// so this is half a minute, met only by a run that hangs, however busy the machine is.
inline constexpr const char* kDiscQuitFrame = "2000";

// The program on root's data and cooked folders with the release key given; with a drop,
// the copy is dropped on the setup window and quit names the setup's last frame.
// more is added to the environment.
E2eRun disc_run(const std::filesystem::path& root, const std::string& key, const std::filesystem::path& drop,
                const char* quit, const E2eEnvironment& more = {});
// The same with the data and cooked folders under user, the home and the logs under root.
E2eRun disc_run_into(const std::filesystem::path& root, const std::filesystem::path& user,
                     const std::string& key, const std::filesystem::path& drop, const char* quit,
                     const E2eEnvironment& more = {});
// disc_run with more arguments after the data and cooked folders.
E2eRun disc_run_with_arguments(const std::filesystem::path& root, const std::string& key,
                               const std::filesystem::path& drop, const char* quit,
                               const E2eEnvironment& more, const std::vector<std::string>& arguments);

// The same with the copy dropped, killed with SIGKILL as soon as ready holds.
E2eRun disc_run_killed_when(const std::filesystem::path& root, const std::string& key,
                            const std::filesystem::path& drop, const std::function<bool()>& ready);

// Every regular file under folder by its path there, with its bytes.
std::map<std::string, std::string> disc_tree(const std::filesystem::path& folder);

// The setup's own lines of the log, which a failure shows without the families' chatter.
std::string disc_setup_log(const std::string& err);

} // namespace e2e
