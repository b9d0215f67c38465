// Typing a name on a real keyboard: the name entry state on a freshly made sample data folder
// with a made-up "name_entry" layout whose grid holds the full-width digits and capitals,
// entered with --state, and xdotool typing into the game window under the test's X server.
// The typed letters end up in the pilot's name, read back from the story dump's save text.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e_run.h"
#include "make_sample_data/sample_data.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The UTF-8 form of a code point below U+10000.
std::string typing_utf8(char32_t code)
{
    std::string out;
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
    return out;
}

// The grid's first cells: the full-width digits, then the full-width capitals, the letters
// the sample font has (its glyph 1 is "0", glyph 11 is "A").
std::string typing_layout_text()
{
    std::string values;
    for (char32_t c = 0xFF10; c <= 0xFF19; ++c)
        values += " \"" + typing_utf8(c) + "\"";
    for (char32_t c = 0xFF21; c <= 0xFF3A; ++c)
        values += " \"" + typing_utf8(c) + "\"";
    return ";; made-up name entry layout\n"
           "(table name_entry_grid (va 0x0) (layout string) (count 36) (values" +
           values + "))\n";
}

class E2eNameTyping : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_ = std::make_unique<qt_test::TempDir>();
        SampleDataOptions sample;
        sample.folder = (root_->path() / "data").string();
        std::string summary;
        made_ = make_sample_data(sample, summary, error_);
        if (made_) {
            const fs::path data = root_->path() / "data";
            qt_test::write_file(data / "ui" / "layouts" / "name_entry.sexp", typing_layout_text());
            // The cook packs only the layouts the manifest names.
            const std::string manifest = qt_test::read_file(data / "manifest.sexp");
            qt_test::write_file(data / "manifest.sexp",
                                manifest +
                                    "(ui-layouts (screen name_entry) (file \"ui/layouts/name_entry.sexp\") "
                                    "(tables 1))\n");
        }
    }
    static void TearDownTestSuite() { root_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(made_) << error_;
        std::string out;
        if (e2e::e2e_shell("command -v xdotool", out) != 0)
            GTEST_SKIP() << "xdotool is not installed (scripts/deps.sh installs it)";
    }

    static inline std::unique_ptr<qt_test::TempDir> root_;
    static inline bool made_ = false;
    static inline std::string error_;
};

// The keyboard is the X server's: xdotool waits for the name entry's state line and this
// run's window (found by the program's pid, as other tests' windows may share the server),
// focuses it, types and confirms, then asks the program to quit (SDL turns the signal into a
// quit event, so the story dump is written as on any end).
std::string typing_script(const fs::path& root, const std::string& keys)
{
    return "root='" + root.string() +
           "'\n"
           "out=\"$root/stdout.txt\"\n"
           "for i in $(seq 1200); do grep -q '^state 0x16 ' \"$out\" 2>/dev/null && break; sleep 0.1; done\n"
           "grep -q '^state 0x16 ' \"$out\" || { echo 'no name entry state'; exit 2; }\n"
           "pid=''\n"
           "for p in $(pgrep -x quarrytide); do\n"
           "  tr '\\0' ' ' < /proc/$p/cmdline | grep -qF -- \"--data $root/data \" && pid=$p\n"
           "done\n"
           "[ -n \"$pid\" ] || { echo 'no program'; exit 3; }\n"
           "window=$(timeout 60 xdotool search --sync --onlyvisible --pid \"$pid\" | head -n1)\n"
           "[ -n \"$window\" ] || { echo 'no game window'; kill -TERM \"$pid\"; exit 4; }\n"
           "xdotool windowfocus --sync \"$window\"\n"
           // The screen fades in for half a second before it takes letters.
           "sleep 3\n" +
           keys +
           "sleep 3\n"
           "kill -TERM \"$pid\"\n";
}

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
    std::thread typist([&] { typed_code = e2e::e2e_shell(typing_script(root, keys), typed_out); });
    const e2e::E2eRun r = e2e::e2e_run_program(
        root, {"--data", (root / "data").string(), "--cooked", (root / "cooked").string(), "--state", "16"},
        {{"GRAVELSTORM_STORY_DUMP", dump.string()}});
    typist.join();
    ASSERT_EQ(typed_code, 0) << typed_out << r.out << r.err;
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::string> trace;
    for (const std::string& line : e2e::e2e_lines_starting(r.out, "state 0x"))
        trace.push_back(line.substr(0, line.find(" (update")));
    ASSERT_GE(trace.size(), 2u) << r.out;
    EXPECT_EQ(trace[0], "state 0x16 name_entry");
    EXPECT_EQ(trace[1], "state 0x8 club_wired") << "the confirmed name leaves the screen";
    // Q, T and R are the sample font's glyphs 27, 30 and 28, a space is letter 0, and 7, 8, 9
    // are glyphs 8, 9, 10 (its glyph 1 is the full-width 0, glyph 11 the full-width A).
    const std::string text = qt_test::read_file(dump);
    EXPECT_NE(text.find("(pilot (name 27 30 0 28 8 9 10))"), std::string::npos) << text;
}

} // namespace
