/*
 * Checks how folders and user names are taken out of text: the home folder and names below folders
 * such as /home become ~, and the program's own folders become ~user, ~data and ~cooked. Tables
 * fix the single cases, one very long name bounds the running time, and 20000 random texts are
 * compared with a Python script that gets them in one file. The test of the program's folders
 * replaces the process-wide report host and puts the earlier one back at its end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "report/report_host.h"
#include "report/scrub_user_folder.h"
#include "support/test_support.h"

namespace {

// The home folder goes first. The other way round /home/ann/x would turn into /home/~/x, and the
// home could no longer be found.
std::string scrub_as_ann(const std::string& text)
{
    return scrub_user_names(scrub_home_folder(text, "/home/ann"));
}

TEST(ScrubUserFolder, ReplacesTheHomeFolderAndUserNames)
{
    struct Case {
        const char* text;
        const char* scrubbed;
    };
    // A name ends at a slash, a backslash, a colon, a space or a tab, and an empty name as in
    // /home//x is left alone.
    const Case cases[] = {
        {"/home/ann/.local/share/x.log", "~/.local/share/x.log"},
        {"/home/bob/x", "/home/~/x"},
        {"C:\\Users\\bob\\game\\x.log", "C:\\Users\\~\\game\\x.log"},
        {"/run/media/bob/disc", "/run/media/~/disc"},
        {"/media/bob/disc", "/media/~/disc"},
        {"D:\\Documents and Settings\\bob\\x", "D:\\Documents and Settings\\~\\x"},
        {"open /home/bob: no such file", "open /home/~: no such file"},
        {"/home/bob /home/carl\tx", "/home/~ /home/~\tx"},
        {"/home//x", "/home//x"},
        {"/home/", "/home/"},
        {"/homes/bob", "/homes/bob"},
        {"/home/ann/a and /home/ann/b", "~/a and ~/b"},
        {"/home/annex/x", "~ex/x"},
        {"no paths here", "no paths here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrub_as_ann(c.text), c.scrubbed) << c.text;
}

TEST(ScrubUserFolder, TheProgramsFoldersGoWhereverTheyLie)
{
    const ReportHost before = report_host();
    ReportHost host;
    // An XDG data folder outside the home, and folders given on the command line.
    host.user_folder = "/srv/xdg/alice/share/Quarrytide/";
    host.data_folder = "/mnt/games/alice/data";
    // This folder lies inside the data folder, so the longer match must win: otherwise a.pack
    // would come out as ~data/cooked/a.pack.
    host.cooked_folder = "/mnt/games/alice/data/cooked/";
    set_report_host(host);
    struct Case {
        const char* text;
        const char* scrubbed;
    };
    const Case cases[] = {
        {"run: this log is /srv/xdg/alice/share/Quarrytide/logs/run-1.log",
         "run: this log is ~user/logs/run-1.log"},
        {"cook: /mnt/games/alice/data/cooked/a.pack and /mnt/games/alice/data/b.sexp",
         "cook: ~cooked/a.pack and ~data/b.sexp"},
        {"/srv/xdg/alice/share/Quarrytide", "~user"},
        {"/srv/xdg/bob/share", "/srv/xdg/bob/share"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrub_user_folder(c.text), c.scrubbed) << c.text;
    // Folders given relative name no place: the words that hold them stay as they are.
    host.data_folder = "data";
    host.cooked_folder = "cooked/";
    set_report_host(host);
    // The words metadata and uncooked contain the two folder names, so a plain text replacement
    // would damage them.
    EXPECT_EQ(scrub_user_folder("cook: metadata of uncooked data/a.sexp"),
              "cook: metadata of uncooked data/a.sexp");
    set_report_host(before);
}

TEST(ScrubUserFolder, HomeFolderKeptOnlyWhenLongerThanThree)
{
    // Slashes at the end go first and the rest is measured: "/ab/" shrinks to three characters and
    // gives an empty home, "/abc" has four and is kept.
    EXPECT_EQ(scrub_home_from("/home/ann/"), "/home/ann");
    EXPECT_EQ(scrub_home_from("/home/ann//"), "/home/ann");
    EXPECT_EQ(scrub_home_from("/"), "");
    EXPECT_EQ(scrub_home_from("/ab/"), "");
    EXPECT_EQ(scrub_home_from("/abc"), "/abc");
    EXPECT_EQ(scrub_home_from(""), "");
}

TEST(ScrubUserFolder, ALongNameTakesLinearTime)
{
    const std::string text = "/home/" + std::string(1000000, 'n') + "/x";
    const auto start = std::chrono::steady_clock::now();
    // A search that started over at each of the million letters would need far more than the two
    // seconds allowed.
    EXPECT_EQ(scrub_user_names(text), "/home/~/x");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(ScrubUserFolder, MatchesPythonsRegularExpressions)
{
    const std::vector<std::string> pieces = {
        "/",        "\\",           "home",  "Users",  "users",     "Documents and Settings",
        "media",    "run/media",    "run",   "bob",    "x.log",     ":",
        " ",        "\t",           "\n",    "\v",     "\f",        "\r",
        "\xc3\xa9", "\xe6\x97\xa5", "homes", "/home/", "\\Users\\",
    };
    // A fixed seed and plain remainders give the same texts in each run and with each standard
    // library.
    std::mt19937 generator(135);
    std::vector<std::string> texts;
    std::string joined;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int count = int(generator() % 12);
        for (int k = 0; k < count; ++k)
            text += pieces[generator() % pieces.size()];
        // A zero byte parts the texts, because no piece contains one while line feeds do occur.
        // Empty texts keep their place between two zeros.
        if (i != 0)
            joined.push_back('\0');
        joined += text;
        texts.push_back(std::move(text));
    }
    const qt_test::TempDir dir;
    qt_test::write_file(dir / "in", joined);
    const std::string command = std::string(QT_SYSTEM_PYTHON3) + " " + QT_SCRUB_CHECK + " '" +
                                (dir / "in").string() + "' '" + (dir / "out").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string expected = qt_test::read_file(dir / "out");
    std::vector<std::string> wanted;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = expected.find('\0', from);
        // After the last separator end is npos, and the huge length makes substr take all that
        // remains.
        wanted.push_back(expected.substr(from, end - from));
        if (end == std::string::npos)
            break;
        from = end + 1;
    }
    ASSERT_EQ(wanted.size(), texts.size());
    int differing = 0;
    for (std::size_t i = 0; i < texts.size() && differing < 5; ++i)
        if (scrub_user_names(texts[i]) != wanted[i]) {
            ++differing;
            ADD_FAILURE() << "text " << i << ": \"" << texts[i] << "\" gives \"" << scrub_user_names(texts[i])
                          << "\", Python \"" << wanted[i] << '"';
        }
}

} // namespace
