/*
 * Builds a small game disc, runs the scripts extraction on it and checks the files, manifest,
 * messages and summary it leaves. A JSON description of memory becomes the executable, and the
 * asset list beside it supplies the actor and background names that the tables refer to by index,
 * so the two have to agree. A fixture owns the folder, disc and captured output; a test alters the
 * disc or folder first and then runs the family. One test feeds the written scripts to the talk
 * compiler to show they read back, and others make the run fail early or midway.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "battle/hud/bark_talks.h"
#include "extract/families.h"
#include "extract/scripts/script_names.h"
#include "script_fixture.h"
#include "sexp/sexp_values.h"
#include "story/compile_talk_script.h"
#include "story/font_atlas.h"
#include "story/talk_script.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Script names and addresses in the expected files come from these: 0x300000 gives bark_300000 and
// 0x1DE230 gives bio_1de230. Changing one means changing the expected text.
constexpr std::uint32_t family_talk_30 = 0xDB4918;
constexpr std::uint32_t family_bark_a = 0x300000;
constexpr std::uint32_t family_bark_b = 0x300100;
constexpr std::uint32_t family_bio = 0x1DE230;
// The bits of the float 1.0, since records are given as 32-bit words.
constexpr std::uint32_t family_one = 0x3F800000;

// The position is the actor's index: roy is 1, which is how the portrait record's 1 becomes roy.
const char* const family_actors[28] = {"yuki", "roy",  "tenka",  "siba", "dj",     "mil",    "maiko",
                                       "mion", "namb", "suku",   "sagi", "lunch",  "pepper", "aturo",
                                       "ed",   "glik", "naomi",  "nin",  "nin2",   "mask",   "mask2",
                                       "miz",  "red",  "goggle", "mini", "salary", "otaku",  "board"};

// Addresses go into the description in decimal, because JSON has no hex numbers.
std::string family_n(std::uint64_t v)
{
    return std::to_string(v);
}

// Low byte first, as the executable stores 16-bit values: 0x8140 becomes 4081.
std::string family_hex_u16(const std::vector<std::uint16_t>& values)
{
    std::string out;
    char byte[8];
    for (const std::uint16_t v : values) {
        std::snprintf(byte, sizeof byte, "%02x%02x", v & 0xFF, v >> 8);
        out += byte;
    }
    return out;
}

// For example, address 16 with {{1, 2}, {13}} gives {"va": 16, "records": [[1, 2], [13]]}. The
// first word of a record is its command type.
std::string family_records(std::uint32_t va, const std::vector<std::vector<std::uint32_t>>& records)
{
    std::string out = R"({"va": )" + family_n(va) + R"(, "records": [)";
    for (std::size_t r = 0; r < records.size(); ++r) {
        out += r ? ", [" : "[";
        for (std::size_t k = 0; k < records[r].size(); ++k)
            out += (k ? ", " : "") + family_n(records[r][k]);
        out += "]";
    }
    return out + "]}";
}

// Codes are glyph numbers, not characters: with the fixture's font, 0 and 1 read as AB, and 0xFFFE
// is a line break, shown as a slash in the script's comment.
std::string family_string(std::uint32_t va, const std::vector<std::uint16_t>& codes)
{
    std::string out = R"({"va": )" + family_n(va) + R"(, "codes": [)";
    for (std::size_t k = 0; k < codes.size(); ++k)
        out += (k ? ", " : "") + family_n(codes[k]);
    return out + "]}";
}

std::string family_word(std::uint32_t va, std::uint32_t value)
{
    return R"({"va": )" + family_n(va) + R"(, "values": [)" + family_n(value) + "]}";
}

// A trigger row: state, from, to, then the bytes at 12 to 29, music and volume.
std::string family_trigger(std::int32_t row, std::int32_t state, std::int32_t from, std::int32_t to,
                           std::vector<std::uint8_t> bytes, std::int16_t music, float volume)
{
    // The 36 bytes are three 32-bit words, 18 single bytes from 12 to 29, the music at 30 and the
    // volume at 32. The caller's list therefore has to hold 18 values, as any further ones would
    // run into the music.
    std::uint8_t raw[36] = {};
    std::memcpy(raw, &state, 4);
    std::memcpy(raw + 4, &from, 4);
    std::memcpy(raw + 8, &to, 4);
    std::memcpy(raw + 12, bytes.data(), bytes.size());
    std::memcpy(raw + 30, &music, 2);
    std::memcpy(raw + 32, &volume, 4);
    std::string hex;
    char byte[4];
    for (const std::uint8_t b : raw) {
        std::snprintf(byte, sizeof byte, "%02x", b);
        hex += byte;
    }
    // Rows are 36 bytes apart, so row 3 lies at 0x1D0E00 + 108 = 0x1D0E6C.
    return R"({"va": )" + family_n(0x1D0E00 + 36 * static_cast<std::uint32_t>(row)) + R"(, "hex": ")" + hex +
           R"("})";
}

// The talk fixture with a font, the name tables, three trigger rows, a longer talk_30 and
// two barks and a bio script, each of the latter with a reference.
std::string family_description()
{
    const std::vector<std::uint16_t> named = scripts_test::font_names();
    const std::uint32_t t = family_talk_30;
    // Types seen here are 4 portrait, 1 text, 2 wait, 10 page-wait, 3 sprite and 13 end. The text
    // at + 0x400 becomes the furigana of the one at + 0x440, so eight records come out as seven
    // commands. Text ids keep the record's number: the merged pair is talk_30.1 and talk_30.2, and
    // the next text is talk_30.4. The barks and the bio give just a string address, and their
    // other text fields read 0.
    const std::string commands =
        family_records(t, {{4, 1, 2, 10, 20, 3, 0xFFFFFFFF, 1, 0, 0, 0, family_one, family_one},
                           {1, t + 0x400, 1, 0, 0, 0, 0xFFFFFFFF, 18, 18},
                           {1, t + 0x440, 2, 0, 40, 50, 0xFF00FF00, 18, 18},
                           {2, 0, 0, 20},
                           {1, t + 0x480, 2, 0, 40, 80, 0xFFFFFFFF, 18, 18},
                           {10},
                           {3, 9, 1, 2, 3, 0xFFFFFFFF, 0, 0, 0, 0, 0, family_one, family_one},
                           {13}}) +
        ", " + family_records(family_bark_a, {{1, family_bark_a + 104}, {13}}) + ", " +
        family_records(family_bark_b, {{1, family_bark_b + 104}, {13}}) + ", " +
        family_records(family_bio, {{1, family_bio + 104}, {13}});
    const std::string strings =
        family_string(t + 0x400, {23, 24}) + ", " + family_string(t + 0x440, {0, 1}) + ", " +
        family_string(t + 0x480, {2, 0xFFFE, 3}) + ", " + family_string(family_bark_a + 104, {5, 6}) + ", " +
        family_string(family_bark_b + 104, {5, 6}) + ", " + family_string(family_bio + 104, {7});
    // Places that refer to a script, each giving a used-by line. 0x11010 is reported as code; 35 *
    // 2 + 5 is entry 5 of reaction profile 2, at 35 words a profile; and byte 416 of the 428-byte
    // row 3 is music 3. No word points at the second bark, so it is written without such a line.
    std::string words = family_word(0x11010, t) + ", " +
                        family_word(0x1B3520 + 4 * (35 * 2 + 5), family_bark_a) + ", " +
                        family_word(0x1EFCC8 + 428 * 3 + 416, family_bio);
    // The 28 actors are assets 1 to 28, since asset 0 is the filler in family_disc.
    for (std::uint32_t k = 0; k < 28; ++k)
        words += ", " + family_word(0x1C42E8 + 40 * k, 1 + k);
    // The six backgrounds follow as assets 29 to 34. A change to the asset order in family_disc
    // has to be made here too.
    for (std::uint32_t k = 0; k < 6; ++k)
        words += ", " + family_word(0x1D0DA0 + 8 * k, 29 + k);
    // Bytes 12 to 29 of a trigger row. The 1 at index 2, byte 14 of the row, makes the trigger
    // (once).
    const std::vector<std::uint8_t> any = {0, 0, 1, 75, 56,   4,    28,   2,    1,
                                           0, 1, 0, 1,  0xFF, 0xFF, 0xFF, 0xFF, 0};
    std::vector<std::uint8_t> help = any;
    help[2] = 0xFF; // repeatable
    help[8] = 0;    // help only
    // Rows 0 and 7 both start state 0x30, so talk_30 lists two triggers. Row 3 has music -1, which
    // is written as (music keep). Row 7 is help-only and gets no policy line, so its 202 and 0.7
    // don't appear in the expected file.
    const std::string bytes =
        R"({"va": )" + family_n(scripts_test::font_names_at) + R"(, "hex": ")" + family_hex_u16(named) +
        R"("}, )" + family_trigger(0, 0x30, 5, 6, any, 17, 0.5f) + ", " +
        family_trigger(3, 0x45, 1, 2, any, -1, 1.0f) + ", " + family_trigger(7, 0x30, 7, 8, help, 202, 0.7f);
    return R"({"commands": [)" + commands + R"(], "glyph_strings": [)" + strings + R"(], "words": [)" +
           words + R"(], "bytes": [)" + bytes + "]}";
}

GameDisc family_disc()
{
    // Built once for all tests and assigned to each disc, so a test can replace its own image
    // without changing the next one's.
    static const XbeImage xbe = scripts_test::talk_xbe(family_description());
    GameDisc disc;
    disc.xbe = xbe;
    // Takes index 0, so an actor's asset index differs from its actor number and mixing up the two
    // would show.
    AssetRecord filler;
    filler.path = "d:\\media\\other\\filler.bin";
    disc.assets.push_back(filler);
    // Actors take these forms in turn: yuki gets talk_yuki_tex.xpr, roy mht_roy.tex and tenka
    // sht_tenka_tex.tex. The reader has to get the bare name out of all three.
    const char* const forms[3] = {"d:\\media\\talk\\talk_%s_tex.xpr", "d:\\media\\face\\mht_%s.tex",
                                  "d:\\media\\face\\sht_%s_tex.tex"};
    for (int k = 0; k < 28; ++k) {
        char path[96];
        std::snprintf(path, sizeof path, forms[k % 3], family_actors[k]);
        AssetRecord record;
        record.path = path;
        disc.assets.push_back(record);
    }
    for (int k = 0; k < 6; ++k) {
        AssetRecord record;
        record.path = "d:\\media\\bg\\room" + std::to_string(k) + ".tex";
        disc.assets.push_back(record);
    }
    return disc;
}

// The constructor fills in the paths but doesn't run anything, which leaves a test time to change
// the disc or put files in the way before it calls run().
struct FamilyRun {
    // Declared first, so the folder exists before the constructor body uses it and is removed
    // after the other members are gone.
    qt_test::TempDir dir;
    GameDisc disc = family_disc();
    ExtractContext context;
    FamilyManifest manifest;
    std::string out, err;

    FamilyRun()
    {
        context.out_dir = (dir / "data").string();
        manifest.family = "scripts";
    }
    bool run()
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool ok = extract::extract_scripts(disc, context, manifest);
        err = testing::internal::GetCapturedStderr();
        out = testing::internal::GetCapturedStdout();
        return ok;
    }
    // Joined with a plain slash because the tests compare it, letter by letter, with the path in
    // the error message.
    std::string scripts_folder() const { return context.out_dir + "/scripts"; }
};

// The group picks the text file named in the header, so talk, bark and bio files differ in that
// one word. Some tests look for this at position 0 as a sign that the file was newly written.
std::string family_header(const std::string& group)
{
    return ";; Event scripts (docs/text-and-scripts.md): commands in order, text pairs merged, a\n"
           ";; label wherever the interpreter's walk restarts (after each wait). Text ids are in\n"
           ";; data/text/" +
           group + ".sexp; the comment is that text for reading.\n";
}

// Two fixed names and 0x9D - 0x30 + 1 = 110 talk states make 112 keys. They are in both
// alphabetical and manifest order, and the first test depends on both.
std::vector<std::string> family_keys()
{
    std::vector<std::string> keys = {"bark", "bio"};
    char name[16];
    for (int s = 0x30; s <= 0x9D; ++s) {
        std::snprintf(name, sizeof name, "talk_%02x", s);
        keys.push_back(name);
    }
    return keys;
}

// A directory iterator gives names in no fixed order, hence the sort before comparing.
std::vector<std::string> family_files(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExtractScripts, EveryArrayInItsFileWithTheManifestAndTheSummary)
{
    FamilyRun f;
    ASSERT_TRUE(f.run()) << f.err;
    EXPECT_EQ(f.err, "");
    const std::vector<std::string> keys = family_keys();
    std::vector<std::string> files;
    std::vector<std::string> entries;
    for (const std::string& key : keys) {
        files.push_back(key + ".sexp");
        entries.push_back("(scripts (file \"scripts/" + key + ".sexp\") (scripts " +
                          (key == "bark" ? "2" : "1") + "))");
    }
    // Compares the whole listing, so a stray file fails as much as a missing one.
    EXPECT_EQ(family_files(f.scripts_folder()), files);
    EXPECT_EQ(f.manifest.entries, entries);

    // page-0 opens the script and page-1 follows the 20-tick wait, while the page-wait gets no
    // label. Text sizes of 18 18 are left out; compare the barks, whose 0 0 is written as
    // furigana-size. Color and position come from the main text of the merged pair, not from its
    // furigana.
    EXPECT_EQ(
        qt_test::read_file(f.dir / "data/scripts/talk_30.sexp"),
        family_header("talk") +
            "\n(script talk_30 (address 0xdb4918) (commands 8) (state 0x30)\n"
            "  (trigger 0 (from 0x5) (to 0x6) (once))\n"
            "  (policy (background room1) (cast yuki roy) (music 17) (volume 0.5))\n"
            "  (trigger 7 (from 0x7) (to 0x8) (help-only) (repeatable))\n"
            "  (used-by (code 0x11010))\n"
            "  (label page-0)\n"
            "  (portrait roy 2 (at 10 20) (order 3) (color 0xffffffff) (fade-in))\n"
            "  (text \"talk_30.2\" (at 40 50) (speed 2) (color 0xff00ff00) (furigana \"talk_30.1\")) ; AB\n"
            "  (wait 20)\n  (label page-1)\n"
            "  (text \"talk_30.4\" (at 40 80) (speed 2) (color 0xffffffff)) ; C / D\n"
            "  (page-wait)\n"
            "  (sprite 9 (at 1 2) (order 3) (color 0xffffffff))\n"
            "  (end))\n");
    EXPECT_EQ(qt_test::read_file(f.dir / "data/scripts/talk_45.sexp"),
              family_header("talk") +
                  "\n(script talk_45 (address 0xd5b650) (commands 2) (state 0x45)\n"
                  "  (trigger 3 (from 0x1) (to 0x2) (once))\n"
                  "  (policy (background room1) (cast yuki roy) (music keep) (volume 1))\n"
                  "  (label page-0)\n"
                  "  (text \"talk_45.0\" (at 0 0) (speed 0) (color 0x0) (furigana-size 0 0)) ; V / W\n"
                  "  (end))\n");
    // Both barks share one file in address order, with a blank line before each.
    EXPECT_EQ(qt_test::read_file(f.dir / "data/scripts/bark.sexp"),
              family_header("bark") +
                  "\n(script bark_300000 (address 0x300000) (commands 2)\n"
                  "  (used-by (reaction-profile 2 5 lost))\n"
                  "  (label page-0)\n"
                  "  (text \"bark_300000.0\" (at 0 0) (speed 0) (color 0x0) (furigana-size 0 0)) ; FG\n"
                  "  (end))\n"
                  "\n(script bark_300100 (address 0x300100) (commands 2)\n"
                  "  (label page-0)\n"
                  "  (text \"bark_300100.0\" (at 0 0) (speed 0) (color 0x0) (furigana-size 0 0)) ; FG\n"
                  "  (end))\n");
    EXPECT_EQ(qt_test::read_file(f.dir / "data/scripts/bio.sexp"),
              family_header("bio") +
                  "\n(script bio_1de230 (address 0x1de230) (commands 2)\n"
                  "  (used-by (music 3))\n"
                  "  (label page-0)\n"
                  "  (text \"bio_1de230.0\" (at 0 0) (speed 0) (color 0x0) (furigana-size 0 0)) ; H\n"
                  "  (end))\n");

    // Every record counted in the files, each merged pair once in the summary.
    std::int64_t records = 0, scripts = 0, furigana = 0;
    // The iterator points into the searched string, so the file text below has to be a named
    // variable that outlives the loop.
    const std::regex commands_form("\\(commands ([0-9]+)\\)");
    for (const std::string& name : files) {
        const std::string text = qt_test::read_file(fs::path(f.scripts_folder()) / name);
        for (auto m = std::sregex_iterator(text.begin(), text.end(), commands_form);
             m != std::sregex_iterator(); ++m) {
            records += std::stoll((*m)[1]);
            ++scripts;
        }
        // The quote in the pattern keeps (furigana-size from being counted as a merged pair.
        for (std::size_t at = text.find("(furigana \""); at != std::string::npos;
             at = text.find("(furigana \"", at + 1))
            ++furigana;
    }
    // 110 talks, two barks and one bio.
    EXPECT_EQ(scripts, 113);
    // talk_30 has 8 records and the other 112 scripts have two each, 232 in all. One merged pair
    // brings the summary to 231.
    EXPECT_EQ(records, 8 + 112 * 2);
    // Checked first against the counts taken from the files, then as fixed text, so an error
    // shared by files and summary still shows.
    EXPECT_EQ(f.out, "scripts: 113 scripts in 112 files, " + std::to_string(records - furigana) +
                         " commands (text pairs counted once)\n");
    EXPECT_EQ(f.out, "scripts: 113 scripts in 112 files, 231 commands (text pairs counted once)\n");
}

TEST(ExtractScripts, TheTalkCompilerReadsEveryScriptBack)
{
    FamilyRun f;
    ASSERT_TRUE(f.run()) << f.err;
    // Scripts refer to their texts by id in these files. They are left empty, as the checks below
    // look at the commands and not at the wording.
    for (const char* group : {"talk", "bark", "bio"})
        qt_test::write_file(f.dir / "data/text" / (std::string(group) + ".sexp"), "");
    const FontAtlas font;
    std::string error;
    // The same script has to be found by its name and by its state number.
    for (const std::string& name : {std::string("talk_30"), std::string("0x30")}) {
        TalkScript script;
        ASSERT_TRUE(compile_talk_script(script, font, f.context.out_dir, name, error)) << error;
        EXPECT_EQ(script.name, "talk_30");
        EXPECT_EQ(script.state, 0x30);
        std::vector<int> types;
        for (const TalkOp& op : script.ops)
            types.push_back(op.type);
        // Seven commands for eight records: the furigana has no command of its own.
        EXPECT_EQ(types, (std::vector<int>{kTalkOpPortrait, kTalkOpText, kTalkOpWait, kTalkOpText,
                                           kTalkOpPageWait, kTalkOpSprite, kTalkOpEnd}));
        // Actor 1 is roy, and flag 1 is the fade-in written in the portrait line.
        EXPECT_EQ(script.ops[0].actor, 1);
        EXPECT_EQ(script.ops[0].flags, 1u);
        EXPECT_EQ(script.ops[1].x, 40);
        EXPECT_EQ(script.ops[1].colour, 0xFF00FF00u);
        EXPECT_EQ(script.ops[2].arg, 20);
    }
    // The remaining 109 talks are looked up by state alone, and each holds one text and the end.
    for (int s = 0x31; s <= 0x9D; ++s) {
        char name[16];
        std::snprintf(name, sizeof name, "0x%x", s);
        TalkScript script;
        ASSERT_TRUE(compile_talk_script(script, font, f.context.out_dir, name, error)) << error;
        EXPECT_EQ(script.state, s);
        ASSERT_EQ(script.ops.size(), 2u) << name;
        EXPECT_EQ(script.ops[0].type, kTalkOpText);
        EXPECT_EQ(script.ops[1].type, kTalkOpEnd);
    }
    for (const std::uint32_t bark : {family_bark_a, family_bark_b}) {
        TalkScript script;
        // Builds the name from the script's address, which ties the battle code's naming to the
        // extractor's.
        const std::string name = hud::bark_talk_name(static_cast<std::int32_t>(bark));
        ASSERT_TRUE(compile_talk_script(script, font, f.context.out_dir, name, error)) << error;
        // Barks belong to no state, which the compiler reports as -1.
        EXPECT_EQ(script.state, -1);
        ASSERT_EQ(script.ops.size(), 2u);
        EXPECT_EQ(script.ops[0].type, kTalkOpText);
    }
    TalkScript bio;
    ASSERT_TRUE(compile_talk_script(bio, font, f.context.out_dir, "bio_1de230", error)) << error;
    EXPECT_EQ(bio.ops.size(), 2u);
}

TEST(ExtractScripts, TheActorNamesAreTheTalkSystemsOwn)
{
    const GameDisc disc = family_disc();
    const extract::ScriptNames names = extract::read_script_names(disc);
    ASSERT_EQ(names.actors.size(), 28u);
    for (std::int32_t k = 0; k < 28; ++k) {
        // The first check shows that the name was cut correctly out of the asset path, the second
        // that the talk system gives it the same number. Otherwise a portrait would compile to a
        // different actor than the one extracted.
        EXPECT_EQ(names.actors[static_cast<std::size_t>(k)], family_actors[k]);
        EXPECT_EQ(bsexp::actor_index_by_name(names.actors[static_cast<std::size_t>(k)]), k);
    }
}

TEST(ExtractScripts, TheGlyphMapsError)
{
    FamilyRun f;
    // With no sections the glyph map fails before any script is read, so there is neither a
    // manifest entry nor a file.
    f.disc.xbe = XbeImage();
    EXPECT_FALSE(f.run());
    EXPECT_EQ(f.err, "scripts: font_sjis_order is in no section\n");
    EXPECT_EQ(f.out, "");
    EXPECT_TRUE(f.manifest.entries.empty());
    // An empty folder is accepted as well as none, since it may be made before the failure.
    EXPECT_TRUE(!fs::exists(f.scripts_folder()) || fs::is_empty(f.scripts_folder()));
}

TEST(ExtractScripts, TheTalkReadersError)
{
    FamilyRun f;
    // A font the map builds from, and no event segment.
    scripts_test::MemoryXbe image;
    // .data is present here and the event segment isn't; the message is the same whichever of the
    // two is lacking.
    image.add_section(".data", 0x1C0000, 0x130000);
    const std::vector<std::uint16_t> named = scripts_test::font_names();
    // Without these names the run would stop at the glyph map, as in the test above, and not get
    // as far as the talk reader.
    for (std::size_t k = 0; k < named.size(); ++k)
        image.put_u16(scripts_test::font_names_at + 2 * static_cast<std::uint32_t>(k), named[k]);
    f.disc.xbe = image.xbe;
    EXPECT_FALSE(f.run());
    EXPECT_EQ(f.err, "scripts: the XBE has no EVENTSEG or .data section\n");
    EXPECT_EQ(f.out, "");
    EXPECT_TRUE(f.manifest.entries.empty());
    EXPECT_TRUE(!fs::exists(f.scripts_folder()) || fs::is_empty(f.scripts_folder()));
}

// talk_30 can't be written: bark and bio stay written, nothing after it is, no summary.
void family_expect_stopped_at_talk_30(const FamilyRun& f)
{
    // talk_30 is third in order, after bark and bio, so exactly those two entries are expected.
    // The first and last talks after it stand for the rest.
    EXPECT_EQ(f.err, "scripts: can't write " + f.scripts_folder() + "/talk_30.sexp\n");
    EXPECT_EQ(f.out, "");
    EXPECT_EQ(f.manifest.entries,
              (std::vector<std::string>{"(scripts (file \"scripts/bark.sexp\") (scripts 2))",
                                        "(scripts (file \"scripts/bio.sexp\") (scripts 1))"}));
    EXPECT_EQ(qt_test::read_file(fs::path(f.scripts_folder()) / "bio.sexp").find(family_header("bio")), 0u);
    EXPECT_FALSE(fs::exists(fs::path(f.scripts_folder()) / "talk_31.sexp"));
    EXPECT_FALSE(fs::exists(fs::path(f.scripts_folder()) / "talk_9d.sexp"));
}

TEST(ExtractScripts, AFileThatIsAFolderStopsTheFamily)
{
    FamilyRun f;
    // Opening a folder for writing fails, so this covers the error at the open. The call also
    // makes the scripts folder itself.
    fs::create_directories(fs::path(f.scripts_folder()) / "talk_30.sexp");
    EXPECT_FALSE(f.run());
    family_expect_stopped_at_talk_30(f);
}

TEST(ExtractScripts, AWriteThatFailsAtTheFlushStopsTheFamily)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    FamilyRun f;
    fs::create_directories(f.scripts_folder());
    // /dev/full opens normally but refuses the data with a disk-full error. A text this short can
    // sit in the stream's buffer until the flush, so the failure shows only if the result is
    // checked after that.
    fs::create_symlink("/dev/full", fs::path(f.scripts_folder()) / "talk_30.sexp");
    EXPECT_FALSE(f.run());
    family_expect_stopped_at_talk_30(f);
}

TEST(ExtractScripts, OlderFilesAreReplacedOrLeft)
{
    FamilyRun f;
    // No script has this name, so the family has to leave the file alone and keep it out of the
    // manifest.
    qt_test::write_file(fs::path(f.scripts_folder()) / "maker.sexp", "(old)\n");
    // Far longer than the new script and with no header, so finding the header at position 0 shows
    // that the file was written anew from its start.
    qt_test::write_file(fs::path(f.scripts_folder()) / "talk_31.sexp", std::string(20000, 'x'));
    ASSERT_TRUE(f.run()) << f.err;
    EXPECT_EQ(qt_test::read_file(fs::path(f.scripts_folder()) / "maker.sexp"), "(old)\n");
    EXPECT_EQ(qt_test::read_file(fs::path(f.scripts_folder()) / "talk_31.sexp").find(family_header("talk")),
              0u);
    EXPECT_EQ(f.manifest.entries.size(), 112u);
}

} // namespace
