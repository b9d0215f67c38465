/*
 * Tests how versus machines are written as s-expression text, read back, listed, stored and
 * removed. Most tests start from one example machine or its exact text, change a piece, and pass
 * the result through a "vs" folder inside a temporary directory. The reader returns a damaged
 * machine file as an entry that is not valid, so many tests look at the valid flag and at how much
 * was read before the fault. The store tests also look at the folder itself, to see that failed or
 * refused calls leave its files alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "save/save_slots.h"
#include "save/vs_save.h"
#include "save/vs_save_store.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The machine of the format's own example.
VsSave example_machine()
{
    // Must stay in step with kExampleText, which is this machine written out. The buttons are left
    // at the defaults of VsSave, and those are the eleven numbers in the text's buttons row.
    VsSave save;
    save.name = "Example";
    save.valid = true;
    save.written = 1700000000;
    save.mech = {45, 12, 33, -1, -1, -1, -1, -1, -1};
    save.chip_name = {7, 8, -1, -1, -1, -1, -1, -1, -1};
    save.pilot = {21, 22, 23, 24, -1, -1, -1, -1, -1, -1};
    save.body = {3, 2};
    save.leg = {5, 0};
    save.chip = {9, 1};
    save.weapons = {VsSave::Part{10, 0}, VsSave::Part{-1, 0}, VsSave::Part{4, 3}, VsSave::Part{-1, 0}};
    save.colour = 2;
    save.sticker = 0;
    save.option = {1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    return save;
}

// The name is not in the text, since the reader takes it from the file name. The three code lists
// stop before their first -1, while the option row writes all ten values, -1 included.
constexpr const char* kExampleText =
    "(vs-save (version 1) (written 1700000000)\n"
    "  (mech 45 12 33) (chip-name 7 8) (pilot 21 22 23 24)\n"
    "  (body 3 2) (leg 5 0) (chip 9 1) (weapons (10 0) (-1 0) (4 3) (-1 0))\n"
    " (color 2) (sticker 0) (option 1 -1 -1 -1 -1 -1 -1 -1 -1 -1)\n"
    " (buttons 0 0 0 5 4 1 3 7 6 0 2))\n";

// Sets the folder alone; the machines go in its "vs" subfolder.
SaveSlots vs_slots_in(const qt_test::TempDir& dir)
{
    SaveSlots slots;
    slots.folder = dir.path().string();
    return slots;
}

// The example's text with one piece replaced.
std::string example_with(const std::string& from, const std::string& to)
{
    std::string text = kExampleText;
    // Finds the first match only, so the piece must be long enough to be the one meant. A piece
    // that isn't there fails the test by name, as otherwise the unchanged text would pass for a
    // damaged one.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Puts one file in a fresh folder and lists it. The entry's name comes from the file name, so a
// test that compares the result with example_machine() has to pass "Example".
std::vector<VsSave> read_one_file(const std::string& text, const std::string& name = "m")
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "vs" / (name + ".sexp"), text);
    return read_vs_save(vs_slots_in(dir));
}

TEST(VsSaveText, TheExampleMachineIsWrittenByteForByte)
{
    EXPECT_EQ(write_vs_save(example_machine()), kExampleText);
}

TEST(VsSaveText, EmptyNamesAreTheirKeysAlone)
{
    // With -1 in the first place a list has no codes at all, and reading the bare key must fill it
    // with -1 again.
    VsSave save = example_machine();
    save.mech.fill(-1);
    save.chip_name.fill(-1);
    save.pilot.fill(-1);
    const std::string text = write_vs_save(save);
    EXPECT_NE(text.find("\n  (mech) (chip-name) (pilot)\n"), std::string::npos) << text;
    const std::vector<VsSave> list = read_one_file(text, "Example");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], save);
}

TEST(VsSaveText, CodesAfterTheFirstEndAreNotWrittenAndComeBackEnded)
{
    VsSave save = example_machine();
    save.mech = {1, 2, -1, 7, 8, 9, 10, 11, 12};
    save.pilot = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Only -1 ends a list: -7 is a code like any other and comes back, while the 5s after the -1
    // are lost. The full pilot list above has no end mark and returns whole.
    save.chip_name = {-7, -1, 5, 5, 5, 5, 5, 5, 5};
    save.buttons = {1, -5, 70000, 0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<VsSave> list = read_one_file(write_vs_save(save), "Example");
    ASSERT_EQ(list.size(), 1u);
    VsSave want = save;
    want.mech = {1, 2, -1, -1, -1, -1, -1, -1, -1};
    want.chip_name = {-7, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(list[0], want);
}

// A story save carries any pad button, but a kept machine's must be 0 to 7: one out of
// that range is written as the action's default, so the machine still reads back.
TEST(VsSaveText, ButtonsTheReaderRefusesAreWrittenAsTheirDefaults)
{
    VsSave save = example_machine();
    // Holds both ends of the 32-bit range as well as values just outside 0 to 7, namely 8 and -1.
    save.buttons = {7, -9, 70000, 8, -1, 2, 3, 2147483647, 6, 0, -2147483647 - 1};
    const std::vector<VsSave> list = read_one_file(write_vs_save(save), "Example");
    ASSERT_EQ(list.size(), 1u);
    ASSERT_TRUE(list[0].valid);
    VsSave want = save;
    // The second and third places keep -9 and 70000, so the range does not apply to them. The
    // fourth, fifth, eighth and eleventh fall back to their defaults 5, 4, 7 and 2.
    want.buttons = {7, -9, 70000, 5, 4, 2, 3, 7, 6, 0, 2};
    EXPECT_EQ(list[0], want);
}

// Each damaged text is listed by its name, not valid, with what was read before the fault.
TEST(VsSaveRead, DamagedFilesAreListedNotValidWithWhatWasReadBefore)
{
    VsSave defaults;
    defaults.name = "m";
    // What remains when the option row is at fault. The weapons are empty too, though their row
    // stands earlier in the text: what is kept follows the order in which the reader takes the
    // keys, not the order of the rows.
    VsSave through_sticker = example_machine();
    through_sticker.name = "m";
    through_sticker.valid = false;
    through_sticker.weapons = {};
    through_sticker.option = {};
    // The written time is taken before the mech codes, so it alone survives a bad mech row.
    VsSave through_written = defaults;
    through_written.written = 1700000000;
    struct Case {
        const char* what;
        std::string text;
        VsSave want;
    };
    const Case cases[] = {
        {"an empty file", "", defaults},
        {"not s-expression text", "(vs-save (version 1)", defaults},
        {"two forms", std::string(kExampleText) + "(vs-save)", defaults},
        {"another head", example_with("(vs-save", "(vs-load"), defaults},
        {"version 2", example_with("(version 1)", "(version 2)"), defaults},
        {"no written time", example_with("(written 1700000000)", "(when 1700000000)"), defaults},
        {"a mech of ten codes", example_with("(mech 45 12 33)", "(mech 1 2 3 4 5 6 7 8 9 10)"),
         through_written},
        {"three options", example_with("(option 1 -1 -1 -1 -1 -1 -1 -1 -1 -1)", "(option 1 2 3)"),
         through_sticker},
    };
    for (const Case& c : cases) {
        const std::vector<VsSave> list = read_one_file(c.text);
        ASSERT_EQ(list.size(), 1u) << c.what;
        EXPECT_EQ(list[0], c.want) << c.what;
        // Checked on its own because the entry built from a plain VsSave takes its flag from the
        // type's default, which the comparison above would accept either way.
        EXPECT_FALSE(list[0].valid) << c.what;
    }
}

TEST(VsSaveRead, ButtonsAreOptionalButWholeAndInRangeWhenThere)
{
    struct Case {
        const char* what;
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"no buttons list", example_with(" (buttons 0 0 0 5 4 1 3 7 6 0 2)", ""), true},
        {"ten buttons", example_with("(buttons 0 0 0 5 4 1 3 7 6 0 2)", "(buttons 0 0 0 5 4 1 3 7 6 0)"),
         false},
        {"twelve buttons",
         example_with("(buttons 0 0 0 5 4 1 3 7 6 0 2)", "(buttons 0 0 0 5 4 1 3 7 6 0 2 2)"), false},
        {"an eighth value of 8",
         example_with("(buttons 0 0 0 5 4 1 3 7 6 0 2)", "(buttons 0 0 0 5 4 1 3 8 6 0 2)"), false},
        {"a negative button",
         example_with("(buttons 0 0 0 5 4 1 3 7 6 0 2)", "(buttons 0 0 0 5 4 1 3 7 6 0 -1)"), false},
        {"a word for a button",
         example_with("(buttons 0 0 0 5 4 1 3 7 6 0 2)", "(buttons 0 0 0 5 4 1 3 7 six 0 2)"), false},
    };
    for (const Case& c : cases) {
        const std::vector<VsSave> list = read_one_file(c.text);
        ASSERT_EQ(list.size(), 1u) << c.what;
        EXPECT_EQ(list[0].valid, c.valid) << c.what;
        if (c.valid) {
            // Holds for the file without a buttons row as well, so leaving the row out must give
            // these same defaults.
            EXPECT_EQ(list[0].buttons, (std::array<std::int32_t, 11>{0, 0, 0, 5, 4, 1, 3, 7, 6, 0, 2}))
                << c.what;
        }
    }
}

TEST(VsSaveRead, OtherFaultsMakeTheEntryNotValid)
{
    // The closing parenthesis in " (-1 0))" picks out the fourth weapon, since the second one,
    // also (-1 0), is followed by a space. Taking the piece away leaves three weapons and still
    // closes the row, so the count is the fault and not the syntax.
    const std::pair<const char*, std::string> cases[] = {
        {"three weapons", example_with(" (-1 0))", ")")},
        {"five weapons", example_with(" (-1 0))", " (-1 0) (1 1))")},
        {"a weapon of one number", example_with("(4 3)", "(4)")},
        {"no leg", example_with(" (leg 5 0)", "")},
        {"a leg of one number", example_with("(leg 5 0)", "(leg 5)")},
        {"a colour word", example_with("(color 2)", "(color red)")},
        {"no sticker", example_with(" (sticker 0)", "")},
        {"eleven options", example_with("(option 1", "(option 1 1")},
        {"a pilot of eleven codes", example_with("(pilot 21 22 23 24)", "(pilot 1 2 3 4 5 6 7 8 9 10 11)")},
        {"a quoted number", example_with("(written 1700000000)", "(written \"1700000000\")")},
        {"a number with a tail", example_with("(written 1700000000)", "(written 17x)")},
    };
    for (const auto& [what, text] : cases) {
        const std::vector<VsSave> list = read_one_file(text);
        ASSERT_EQ(list.size(), 1u) << what;
        // Only the flag is compared here; how much of the entry was filled before the fault is
        // left open.
        EXPECT_FALSE(list[0].valid) << what;
    }
}

TEST(VsSaveRead, KeysInAnyOrderHexOctalAndExtraValuesAreTaken)
{
    // The version comes last and the rows are in nearly reverse order. The unknown note row is
    // passed over, as are the third numbers in the first weapon, the chip and so on. A leading 0x
    // means hexadecimal and a leading 0 octal, so 0x10 is 16 and 010 is 8.
    const std::string text =
        "(vs-save (buttons 1 0 0 5 4 1 3 7 6 0 2) (option 0x10 010 -1 -1 -1 -1 -1 -1 -1 -1)\n"
        " (weapons (1 2 9) (3 4) (5 6) (7 8)) (note 1) (sticker 4) (color 0x7fff)\n"
        " (chip 1 2 3) (leg 3 4) (body 0x10001 300) (pilot) (chip-name 1) (mech 2)\n"
        " (written -5) (version 1))\n";
    const std::vector<VsSave> list = read_one_file(text);
    ASSERT_EQ(list.size(), 1u);
    const VsSave& got = list[0];
    EXPECT_TRUE(got.valid);
    EXPECT_EQ(got.written, -5);
    // Values too wide for a part are cut, not refused: 0x10001 keeps its low 16 bits, 1, and 300
    // keeps its low 8 bits, 44.
    EXPECT_EQ(got.body, (VsSave::Part{1, std::int8_t(300 & 0xff)})) << "low 16 and low 8 bits";
    EXPECT_EQ(got.colour, 0x7fff);
    EXPECT_EQ(got.option[0], 16);
    EXPECT_EQ(got.option[1], 8);
    EXPECT_EQ(got.weapons[0], (VsSave::Part{1, 2}));
    EXPECT_EQ(got.buttons[0], 1);
}

// A key given twice is read from its first row; a row headed by a quoted word is no key.
TEST(VsSaveRead, ARepeatedKeyIsReadFromItsFirstRow)
{
    const std::vector<VsSave> first = read_one_file(example_with("(color 2)", "(color 2) (color 9)"));
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0].valid);
    EXPECT_EQ(first[0].colour, 2);
    // A good second row does not make up for a bad first one.
    const std::vector<VsSave> damaged = read_one_file(example_with("(color 2)", "(color red) (color 2)"));
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_FALSE(damaged[0].valid) << "the first color row is the one read";
    // The row is then no leg row, so the machine fails as one without a leg.
    const std::vector<VsSave> quoted = read_one_file(example_with("(leg 5 0)", "(\"leg\" 5 0)"));
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_FALSE(quoted[0].valid) << "a quoted head names no key";
}

TEST(VsSaveList, OnlyMachineFilesAreListedOldestFirst)
{
    qt_test::TempDir dir;
    const SaveSlots slots = vs_slots_in(dir);
    VsSave a = example_machine();
    a.name = "late";
    a.written = 300;
    VsSave b = example_machine();
    b.name = "early";
    b.written = 100;
    std::string error;
    ASSERT_TRUE(store_vs_save(slots, a, error)) << error;
    ASSERT_TRUE(store_vs_save(slots, b, error)) << error;
    // None of these five is a machine: the ending must be exactly ".sexp" in lower case, with a
    // name before it, on something that is not a folder.
    qt_test::write_file(dir / "vs" / "late.sexp.123-0.tmp", "(vs-save");
    qt_test::write_file(dir / "vs" / "other.txt", kExampleText);
    qt_test::write_file(dir / "vs" / "upper.SEXP", kExampleText);
    qt_test::write_file(dir / "vs" / ".sexp", kExampleText);
    qt_test::write_file(dir / "vs" / "folder.sexp" / "inner.sexp", kExampleText);
    // Opening a pipe that has no writer would block, and /dev/zero below never ends, so a reader
    // that went by the name alone would hang here.
    ASSERT_EQ(::mkfifo((dir / "vs" / "fifo.sexp").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "vs" / "zero.sexp");
    // A link to a regular file is followed, and the machine is listed under the link's own name.
    fs::create_symlink(dir / "vs" / "late.sexp", dir / "vs" / "linked.sexp");
    // Too large to be read: listed, not valid.
    qt_test::write_file(dir / "vs" / "huge.sexp", "");
    // One byte over the limit, set by resizing so that the test need not write the contents.
    fs::resize_file(dir / "vs" / "huge.sexp", kSaveFileMaxBytes + 1);
    const std::vector<VsSave> list = read_vs_save(slots);
    std::vector<std::string> names;
    for (const VsSave& save : list)
        names.push_back(save.name + (save.valid ? "" : " (not valid)"));
    // The unread file keeps its default time and sorts before 100. "late" and "linked" share the
    // time 300, being one file, so their names decide.
    EXPECT_EQ(names, (std::vector<std::string>{"huge (not valid)", "early", "late", "linked"}));
}

TEST(VsSaveList, AMissingFolderIsAnEmptyList)
{
    qt_test::TempDir dir;
    EXPECT_TRUE(read_vs_save(vs_slots_in(dir)).empty());
    // A "vs" that is a plain file can't be listed either, and gives the same empty result as none
    // at all.
    qt_test::write_file(dir / "vs", "a file, not a folder");
    EXPECT_TRUE(read_vs_save(vs_slots_in(dir)).empty());
}

// Same-time names in byte order, as `LC_ALL=C sort` orders them.
TEST(VsSaveList, MachinesOfOneSecondAreOrderedByTheBytesOfTheirNames)
{
    qt_test::TempDir dir;
    const SaveSlots slots = vs_slots_in(dir);
    // The machines share one written time, so the name alone orders them. The set has prefixes
    // ("alp", "alpha", "alpha2"), digits where "10" comes before "9", and UTF-8 names whose bytes
    // from 0x80 up must follow "~"; comparing them as signed characters would put them first.
    const std::vector<std::string> names = {"alpha",
                                            "Zeta",
                                            "zeta",
                                            "Alpha",
                                            "alp",
                                            "alpha2",
                                            "10",
                                            "9",
                                            "_under",
                                            "~tilde",
                                            "\xc3\xa9t\xc3\xa9",
                                            "\xe6\x97\xa5",
                                            "a b",
                                            "a-b",
                                            "A"};
    std::string input;
    for (const std::string& name : names) {
        VsSave save = example_machine();
        save.name = name;
        std::string error;
        ASSERT_TRUE(store_vs_save(slots, save, error)) << error;
        input += name + "\n";
    }
    // Kept beside the "vs" folder, not in it, so it can't show up in the listing.
    qt_test::write_file(dir / "names.txt", input);
    const std::string command = "LC_ALL=C sort " + (dir / "names.txt").string();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string sorted;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        sorted += buffer;
    ASSERT_EQ(pclose(pipe), 0);
    std::string listed;
    for (const VsSave& save : read_vs_save(slots))
        listed += save.name + "\n";
    EXPECT_EQ(listed, sorted);
    // Makes sure that sort itself went by bytes: "Z" is 0x5a and "a" is 0x61, while an order that
    // ignores case would turn the two names round.
    EXPECT_LT(sorted.find("Zeta\n"), sorted.find("alpha\n"));
}

TEST(VsSaveStore, StoringAgainReplacesAndRemovingTwiceFindsNothingTheSecondTime)
{
    qt_test::TempDir dir;
    const SaveSlots slots = vs_slots_in(dir);
    VsSave save = example_machine();
    std::string error;
    ASSERT_TRUE(store_vs_save(slots, save, error)) << error;
    save.colour = 9;
    ASSERT_TRUE(store_vs_save(slots, save, error)) << error;
    std::vector<VsSave> list = read_vs_save(slots);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], save);
    // Looks at the folder itself, because the listing skips names that don't end in ".sexp" and
    // would not show a leftover temporary.
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "vs"))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"Example.sexp"}) << "no temporary left";
    EXPECT_TRUE(remove_vs_save(slots, save));
    EXPECT_FALSE(remove_vs_save(slots, save));
    EXPECT_TRUE(read_vs_save(slots).empty());
}

TEST(VsSaveStore, AStoreThatCannotWriteLeavesTheOlderFile)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "file", "a file");
    SaveSlots blocked;
    // The save folder is a regular file, so no "vs" folder can be made beneath it.
    blocked.folder = (dir / "file").string();
    VsSave save = example_machine();
    std::string error;
    EXPECT_FALSE(store_vs_save(blocked, save, error));
    EXPECT_EQ(error, "can't write " + vs_save_path(blocked.folder, save));

    // An older file whose place can't be renamed over stays as it was.
    const SaveSlots slots = vs_slots_in(dir);
    // Makes a folder that isn't empty at the machine's own path, which a file can't be renamed
    // over.
    qt_test::write_file(dir / "vs" / "Example.sexp" / "inside", "old");
    EXPECT_FALSE(store_vs_save(slots, save, error));
    EXPECT_EQ(qt_test::read_file(dir / "vs" / "Example.sexp" / "inside"), "old");
    EXPECT_FALSE(remove_vs_save(slots, save)) << "a folder of the name is not a machine";
    EXPECT_TRUE(fs::exists(dir / "vs" / "Example.sexp" / "inside"));
}

// Names that would leave the versus folder, hide, or name the folder itself are refused by
// the store and the remove themselves, whatever the caller made of them.
TEST(VsSaveStore, HostileNamesAreRefused)
{
    qt_test::TempDir dir;
    const SaveSlots slots = vs_slots_in(dir);
    // These two files are what "../victim" and "inner/victim" would reach if the names were joined
    // to the path as they are.
    qt_test::write_file(dir / "victim.sexp", "kept");
    qt_test::write_file(dir / "vs" / "inner" / "victim.sexp", "kept");
    // The length is given for "a\0b" because a plain literal would stop at the zero byte and
    // become the acceptable name "a". The last name is one byte over the limit.
    const std::string refused[] = {
        "",
        ".",
        "..",
        ".hidden",
        "../victim",
        "inner/victim",
        "/tmp/victim",
        "a/../../victim",
        std::string("a\0b", 3),
        std::string(kVsNameMaxBytes + 1, 'n'),
    };
    for (const std::string& name : refused) {
        VsSave save = example_machine();
        save.name = name;
        std::string error;
        EXPECT_FALSE(store_vs_save(slots, save, error)) << name;
        // A refused name gives the same message as a failed write, with the path it would have
        // had.
        EXPECT_EQ(error, "can't write " + vs_save_path(slots.folder, save)) << name;
        EXPECT_FALSE(remove_vs_save(slots, save)) << name;
    }
    EXPECT_EQ(qt_test::read_file(dir / "victim.sexp"), "kept");
    EXPECT_EQ(qt_test::read_file(dir / "vs" / "inner" / "victim.sexp"), "kept");
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "vs"))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"inner"}) << "nothing was written";

    // The accepted side of the same rules: a name of exactly the greatest length, spaces, UTF-8,
    // and dots anywhere but at the front.
    for (const std::string& name :
         {std::string(kVsNameMaxBytes, 'n'), std::string("a b"), std::string("\xe6\x97\xa5\xe6\x9c\xac"),
          std::string("x.."), std::string("a.b")}) {
        VsSave save = example_machine();
        save.name = name;
        std::string error;
        EXPECT_TRUE(store_vs_save(slots, save, error)) << name << ": " << error;
        EXPECT_TRUE(remove_vs_save(slots, save)) << name;
    }
}

} // namespace
