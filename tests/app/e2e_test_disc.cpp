/*
 * Runs the disc tool through the shell to make one disc for the whole test process, then starts
 * the program on copies from it. The tool's results stay in the shared object, and a test checks
 * its statuses before it relies on the key or the count. The run functions share one builder for
 * the arguments and one for the environment, and differ in folders, extra arguments and how the
 * run ends. The last two functions turn a folder or a log into values that a test can compare or
 * print.
 */
#include "e2e_test_disc.h"

#include <cstdlib>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

namespace {

// Once the packs are cooked the game starts: a few frames show it runs, then it ends.
constexpr const char* kDiscGameFrames = "30";
// Both windows at half the setup's canvas: the software rasterisers' work, much of a first
// run's time, grows with the pixels.
constexpr const char* kDiscWindowSize = "640x480";

} // namespace

MadeUpDisc::MadeUpDisc()
{
    tool_status = e2e_shell(std::string(QT_MAKE_TEST_DISC) + " '" + folder().string() + "'", tool_out);
    const std::string prefix = "GRAVELSTORM_DEV_RELEASE=";
    const std::vector<std::string> keys = e2e_lines_starting(tool_out, prefix);
    // The key stays empty unless exactly one line carries the prefix, so a failed tool or a
    // doubled line shows up in a test's check of the key's length.
    if (tool_status == 0 && keys.size() == 1)
        key = keys[0].substr(prefix.size());
    check_status = e2e_shell(std::string(QT_APP_PYTHON) + " " + QT_E2E_TEST_DISC_CHECK + " '" +
                                 (folder() / "game" / "default.xbe").string() + "'",
                             check_out);
    // On failure the count stays -1; output that doesn't start with a number gives 0. A test that
    // wants more than 0 catches both.
    if (check_status == 0)
        no_unicode = std::atoi(check_out.c_str());
}

const MadeUpDisc& made_up_disc()
{
    // Built on the first call, so a test that skips before it never pays for the tool.
    static const MadeUpDisc disc;
    return disc;
}

bool disc_display_here()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

namespace {

E2eEnvironment disc_environment(const std::string& key, const fs::path& drop, const char* quit,
                                const E2eEnvironment& more)
{
    E2eEnvironment environment = {{"LD_PRELOAD", kE2eSetupPreload}, {"GRAVELSTORM_DEV_RELEASE", key}};
    // Without a drop, quit is ignored.
    if (!drop.empty()) {
        environment.emplace_back("GRAVELSTORM_DEV_SETUP_DROP", drop.string());
        if (quit != nullptr)
            environment.emplace_back("GRAVELSTORM_DEV_SETUP_QUIT", quit);
    }
    // Appended, not merged: a name already set above is then in the list twice.
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
}

std::vector<std::string> disc_arguments(const fs::path& root)
{
    return {"--data",   (root / "data").string(), "--cooked", (root / "cooked").string(),
            "--frames", kDiscGameFrames,          "--size",   kDiscWindowSize};
}

} // namespace

E2eRun disc_run(const fs::path& root, const std::string& key, const fs::path& drop, const char* quit,
                const E2eEnvironment& more)
{
    return disc_run_into(root, root, key, drop, quit, more);
}

E2eRun disc_run_with_arguments(const fs::path& root, const std::string& key, const fs::path& drop,
                               const char* quit, const E2eEnvironment& more,
                               const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = disc_arguments(root);
    all.insert(all.end(), arguments.begin(), arguments.end());
    return e2e_run_program(root, all, disc_environment(key, drop, quit, more));
}

E2eRun disc_run_into(const fs::path& root, const fs::path& user, const std::string& key, const fs::path& drop,
                     const char* quit, const E2eEnvironment& more)
{
    return e2e_run_program(root, disc_arguments(user), disc_environment(key, drop, quit, more));
}

E2eRun disc_run_killed_when(const fs::path& root, const std::string& key, const fs::path& drop,
                            const std::function<bool()>& ready)
{
    // The null quit leaves the setup without a last frame, so ready must come true to end a run
    // that hangs there.
    return e2e_run_program_killed_when(root, disc_arguments(root), disc_environment(key, drop, nullptr, {}),
                                       ready);
}

std::map<std::string, std::string> disc_tree(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    // A missing folder gives an empty map, and an error midway ends the walk with the files read
    // so far.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file())
            files[fs::relative(it->path(), folder).string()] = qt_test::read_file(it->path());
    }
    return files;
}

std::string disc_setup_log(const std::string& err)
{
    std::string lines;
    for (const std::string& line : e2e_lines_starting(err, "setup: "))
        lines += line + "\n";
    return lines;
}

} // namespace e2e
