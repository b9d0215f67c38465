// A first run on a user folder whose drive is nearly full: the setup ends with its own
// "Out of space" message, whether it refuses before reading or the drive fills while it
// writes, and every file that was there before is still there, unchanged.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "e2e_test_disc.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFullDiskQuitFrame = "200";

// A small memory drive mounted on a folder for as long as it lives.
class SmallDrive {
public:
    explicit SmallDrive(const fs::path& folder) : folder_(folder)
    {
        fs::create_directories(folder_);
        mounted_ =
            geteuid() == 0 &&
            e2e::e2e_shell("mount -t tmpfs -o size=2m tmpfs '" + folder_.string() + "'", message_) == 0;
    }
    ~SmallDrive()
    {
        if (mounted_) {
            std::string ignored;
            e2e::e2e_shell("umount '" + folder_.string() + "'", ignored);
        }
    }
    SmallDrive(const SmallDrive&) = delete;
    SmallDrive& operator=(const SmallDrive&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& message() const { return message_; }

private:
    fs::path folder_;
    bool mounted_ = false;
    std::string message_;
};

struct FullDiskCase {
    std::string name;
    const char* need_gb; // what the setup asks to have free
    const char* shown;   // the need as its message writes it
    bool wrote;          // a family started writing and failed on the full drive
};

TEST(E2eFirstRunFullDisk, EndsWithTheSetupsMessageAndKeepsWhatWasThere)
{
    if (!e2e::disc_display_here())
        GTEST_SKIP() << "no X display";
    const e2e::MadeUpDisc& disc = e2e::made_up_disc();
    ASSERT_EQ(disc.tool_status, 0) << disc.tool_out;
    const fs::path drop = disc.folder() / "disc.xiso";

    // The setup's own need refuses before anything is read; with no need it starts and the
    // drive fills while the families write.
    const FullDiskCase cases[] = {
        {"refused before reading", nullptr, "3.6", false},
        {"filled while writing", "0", "0.0", true},
    };
    for (const FullDiskCase& full : cases) {
        SCOPED_TRACE(full.name);
        qt_test::TempDir root;
        const fs::path user = root / "user";
        const SmallDrive drive(user);
        if (!drive.mounted())
            GTEST_SKIP() << "a small memory drive can't be mounted here (needs root and mount): "
                         << drive.message();

        // What a player may have there already: a file beside the data and one inside it.
        const std::map<std::string, std::string> before = {
            {"notes/keep.txt", "written before the first run\n"},
            {"data/my_notes.txt", std::string(4096, 'q')},
        };
        for (const auto& [name, bytes] : before)
            qt_test::write_file(user / name, bytes);

        e2e::E2eEnvironment more;
        if (full.need_gb != nullptr)
            more.emplace_back("GRAVELSTORM_DEV_SETUP_NEED_GB", full.need_gb);
        const e2e::E2eRun run =
            e2e::disc_run_into(root.path(), user, disc.key, drop, kFullDiskQuitFrame, more);
        const std::string log = e2e::disc_setup_log(run.err);
        EXPECT_EQ(run.exit_code, 0) << log;
        const std::string message =
            std::string("setup: Out of space: Setup needs about ") + full.shown +
            " GB free on the drive that holds " + (user / "data").string() +
            ", and there is only 0.0 GB. Free some space, then drag the disc in again.";
        const std::vector<std::string> setup = e2e::e2e_lines_starting(run.err, "setup: ");
        EXPECT_NE(std::find(setup.begin(), setup.end(), message), setup.end()) << log;
        const bool family_failed = std::any_of(setup.begin(), setup.end(), [](const std::string& line) {
            return line.ends_with(" family failed");
        });
        EXPECT_EQ(family_failed, full.wrote) << log;
        EXPECT_FALSE(fs::exists(user / "data" / "manifest.sexp"));

        const std::map<std::string, std::string> after = e2e::disc_tree(user);
        for (const auto& [name, bytes] : before) {
            const auto found = after.find(name);
            ASSERT_NE(found, after.end()) << name;
            EXPECT_EQ(found->second, bytes) << name;
        }
        std::vector<std::string> temporaries;
        for (const auto& [name, bytes] : after)
            if (name.ends_with(".tmp"))
                temporaries.push_back(name);
        EXPECT_EQ(temporaries, std::vector<std::string>{});
    }
}

} // namespace
