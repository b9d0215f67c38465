// Typing a name on a real keyboard: the name entry state on a cooked copy of the sample data folder
// with the tool's "name_entry" layout, whose first page holds the full-width digits and capitals,
// entered with --state, and xdotool typing into the game window on an X server of the test's own.
// The typed letters end up in the pilot's name, read back from the story dump's save text.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e_name_grid.h"
#include "e2e_run.h"
#include "private_display.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

class E2eNameTyping : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = std::make_unique<qt_test::TempDir>();
        made_ = e2e::e2e_cooked_sample(root_->path(), error_);
    }
    static void TearDownTestSuite() { root_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(made_) << error_;
        const std::string missing = e2e::e2e_missing_hand_tools();
        if (!missing.empty())
            GTEST_SKIP() << missing;
        display_.emplace(root_->path() / "xvfb.txt");
        ASSERT_TRUE(display_->started()) << display_->error();
    }

    std::optional<e2e::PrivateDisplay> display_;
    static inline std::unique_ptr<qt_test::TempDir> root_;
    static inline bool made_ = false;
    static inline std::string error_;
};

TEST_F(E2eNameTyping, TypedLettersBecomeThePilotsName)
{
    const fs::path root = root_->path();
    const fs::path dump = root / "typed_dump.txt";
    std::error_code ignored;
    fs::remove(root / "stdout.txt", ignored);
    // Backspace clears whatever name the story starts with; "X" is typed and taken back; the
    // capitals are typed with Shift, let go of again before the digits so that they stay digits.
    // Space and R are bound to the pad's accept and back buttons: typed, they are letters only.
    const std::string keys = "xdotool key --delay 60 BackSpace BackSpace BackSpace BackSpace BackSpace "
                             "BackSpace BackSpace BackSpace BackSpace BackSpace\n"
                             "xdotool type --delay 80 'QT RX'\n"
                             "xdotool keyup Shift_L Shift_R\n"
                             "xdotool key BackSpace\n"
                             "xdotool type --delay 80 '789'\n"
                             "sleep 1\n"
                             "xdotool key Return\n";
    std::string typed_out;
    int typed_code = -1;
    std::thread typist([&] {
        typed_code = e2e::e2e_shell(e2e::e2e_typing_script(*display_, root, keys, "sleep 3\n"), typed_out);
    });
    e2e::E2eEnvironment environment = display_->environment();
    environment.emplace_back("GRAVELSTORM_STORY_DUMP", dump.string());
    const e2e::E2eRun r =
        e2e::e2e_run_program(root,
                             {"--data", (root / "data").string(), "--cooked", (root / "cooked").string(),
                              "--state", "16", "--size", e2e::kE2eTextRunSize},
                             environment);
    typist.join();
    ASSERT_EQ(typed_code, 0) << typed_out << r.out << r.err;
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> trace;
    for (const std::string& line : e2e::e2e_lines_starting(r.out, "state 0x"))
        trace.push_back(line.substr(0, line.find(" (update")));
    ASSERT_GE(trace.size(), 2u) << r.out;
    EXPECT_EQ(trace[0], "state 0x16 name_entry");
    EXPECT_EQ(trace[1], "state 0x30 talk_30")
        << "the confirmed name leaves for the club, by the talk it plays";
    // Q, T and R are the sample font's glyphs 27, 30 and 28, a space is letter 0, and 7, 8, 9
    // are glyphs 8, 9, 10 (its glyph 1 is the full-width 0, glyph 11 the full-width A).
    const std::string text = qt_test::read_file(dump);
    EXPECT_NE(text.find("(pilot (name 27 30 0 28 8 9 10))"), std::string::npos) << text;
}

} // namespace
