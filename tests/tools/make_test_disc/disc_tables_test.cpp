/*
 * Checks the font tables and game tables that the made-up disc puts into its executable, at three
 * levels. The font list is compared with Python's own CP932 codec, the tables are read straight
 * from the parsed image at fixed addresses, and the tables family is run on a game folder to
 * compare its files with its manifest. Further tests cover the role of the seed and the refusal to
 * write the same content twice.
 */
#include "make_test_disc/disc_tables.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "make_test_disc/make_test_disc.h"
#include "setup/first_run/run_extract.h"
#include "setup/game_disc.h"
#include "setup/game_source.h"
#include "setup/xbe_image.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "support/test_support.h"
#include "tools/make_test_disc/disc_tool_fixture.h"

namespace {

XbeImage tables_test_xbe(std::uint32_t seed)
{
    std::vector<TestDiscFile> files;
    std::string error;
    EXPECT_TRUE(build_test_disc(seed, files, error)) << error;
    XbeImage image;
    EXPECT_TRUE(xbe_parse(image, files.at(0).bytes, "default.xbe", error)) << error;
    return image;
}

TEST(DiscTables, FontPairsAgreeWithPythonsCp932)
{
    const std::vector<TestFontPair> pairs = test_disc_font_pairs();
    ASSERT_GE(pairs.size(), 200u);
    ASSERT_LE(pairs.size(), 2222u);
    std::string lines;
    for (const TestFontPair& p : pairs)
        lines += std::to_string(p.sjis) + " " + std::to_string(p.unicode) + "\n";
    // One more line than there are pairs. The -1 asks only that CP932 can decode the code at all,
    // since no code point is expected for it.
    lines += std::to_string(kTestDiscUnmappedSjis) + " -1\n";
    qt_test::TempDir dir;
    qt_test::write_file(dir / "pairs.txt", lines);
    // Prints, per pair, whether CP932 gives that code point (or, for -1, any character).
    int status = 0;
    // The code is split into high and low byte, decoded and compared. For the line "33440 12354",
    // 33440 is 0x82A0, its bytes 130 and 160 decode to U+3042, which is 12354, and the script
    // prints 1. A code CP932 cannot decode raises an exception, and the status is then not 0.
    const std::string verdicts = disc_tool_test::command_output(
        std::string(QT_DISC_PYTHON) +
            " -c \"import sys\nfor line in open(sys.argv[1]):\n    s, u = map(int, line.split())\n"
            "    c = bytes([s >> 8, s & 255]).decode('cp932')\n    print(1 if u < 0 or ord(c) == u else 0, "
            "end='')\" " +
            disc_tool_test::quoted((dir / "pairs.txt").string()),
        status);
    ASSERT_EQ(status, 0);
    // The script prints one character per line and no line breaks, so the character at index i is
    // the verdict on pair i.
    ASSERT_EQ(verdicts.size(), pairs.size() + 1);
    // The first element has no glyph yet and the last repeats an earlier code: both disagree.
    EXPECT_EQ(verdicts.front(), '0');
    EXPECT_EQ(verdicts[pairs.size() - 1], '0');
    // Covers all pairs but the first and the last. With 200 pairs these are indexes 1 to 198;
    // index 199 is the last pair and 200 the unmapped code.
    EXPECT_EQ(verdicts.substr(1, pairs.size() - 2), std::string(pairs.size() - 2, '1'));
    EXPECT_EQ(verdicts.back(), '1');
    std::map<std::uint16_t, int> seen;
    for (const TestFontPair& p : pairs)
        ++seen[p.sjis];
    EXPECT_EQ(seen.at(0x8140), 2);
    EXPECT_EQ(seen.at(pairs.back().sjis), 2);
    EXPECT_FALSE(seen.contains(kTestDiscUnmappedSjis));
    // Two codes occur twice and the others once, so there are two fewer distinct codes than pairs.
    EXPECT_EQ(seen.size(), pairs.size() - 2);
}

TEST(DiscTables, TheExecutableHoldsTheFontTablesAndNamedRecords)
{
    const XbeImage xbe = tables_test_xbe(1);
    // The map the tables family builds from the two arrays: code 0 skipped, the first code wins.
    std::map<std::uint16_t, std::uint16_t> map;
    // Both arrays have 2222 elements of two bytes. The code is stored high byte first and is put
    // together by hand, so bytes 82 A0 give 0x82A0, while the Unicode value is an ordinary 16-bit
    // read. emplace leaves an existing key alone, which lets the first code win; assigning through
    // [] would let the last one win.
    for (std::uint32_t k = 0; k < 2222; ++k) {
        const std::uint16_t code =
            static_cast<std::uint16_t>(xbe_read_u8(xbe, kTestDiscFontSjis + 2 * k) << 8 |
                                       xbe_read_u8(xbe, kTestDiscFontSjis + 2 * k + 1));
        const std::uint16_t unicode = xbe_read_u16(xbe, kTestDiscFontUnicode + 2 * k);
        if (unicode != 0)
            map.emplace(code, unicode);
    }
    EXPECT_EQ(map.size(), test_disc_font_pairs().size() - 2);
    EXPECT_EQ(map.at(0x8140), 0x3000);
    EXPECT_EQ(map.at(0x82A0), 0x3042);

    // Every name of the part and roster tables, as stored.
    struct NamedTable {
        std::uint32_t address;
        // Row i starts at address + size * i, and its name pointer lies name bytes further in. The
        // entry {0x19F920, 1190, 60, 56} has the pointer in the last four bytes of each 60-byte
        // row.
        std::uint32_t rows, size, name;
    };
    const NamedTable tables[] = {{0x1B5B88, 16, 64, 0},  {0x1B5F88, 43, 192, 0}, {0x1B7FC8, 96, 124, 0},
                                 {0x1BAE48, 76, 200, 0}, {0x1BE9A8, 69, 200, 0}, {0x1C1F90, 107, 44, 0},
                                 {0x1C31F8, 57, 12, 0},  {0x1C34A8, 206, 12, 0}, {0x19F920, 1190, 60, 56},
                                 {0x1C5AF8, 990, 16, 0}, {0x1C98D8, 17, 4, 0},   {0x20C1F0, 84, 4, 0}};
    int names = 0, nil = 0, katakana = 0, unmapped = 0, mapped = 0;
    for (const NamedTable& t : tables) {
        for (std::uint32_t i = 0; i < t.rows; ++i) {
            const std::uint32_t address = xbe_read_u32(xbe, t.address + t.size * i + t.name);
            if (address == 0) {
                ++nil;
                continue;
            }
            // A pointer must fall in this range, upper end excluded, before the string behind it
            // is read.
            ASSERT_GE(address, 0x410000u);
            ASSERT_LT(address, 0x4D0000u);
            ++names;
            const std::string text = xbe_read_cstring(xbe, address);
            for (std::size_t b = 0; b < text.size(); ++b) {
                // char may be signed, in which case bytes from 0x80 up would be negative and miss
                // both range checks below.
                const auto c = static_cast<std::uint8_t>(text[b]);
                // Bytes 0xA1 to 0xDF are single-byte katakana in Shift-JIS and must be tested
                // first, because the next condition would take them for the first half of a
                // two-byte character.
                if (c >= 0xA1 && c <= 0xDF) {
                    ++katakana;
                } else if (c >= 0x81 && b + 1 < text.size()) {
                    const auto code =
                        static_cast<std::uint16_t>(c << 8 | static_cast<std::uint8_t>(text[b + 1]));
                    ++(code == kTestDiscUnmappedSjis ? unmapped : mapped);
                    ASSERT_TRUE(code == kTestDiscUnmappedSjis || map.contains(code)) << code;
                    // Steps over the second byte, which can itself lie between 0xA1 and 0xDF and
                    // would then be counted as katakana.
                    ++b;
                }
            }
        }
    }
    // The twelve tables have 2951 rows in all, so more than 2800 names leaves at most 150 rows
    // without one. The minimum counts also prove that each branch of the loop above was reached.
    EXPECT_GT(names, 2800);
    EXPECT_GT(nil, 0);
    EXPECT_GT(katakana, 1000);
    EXPECT_GT(mapped, 1000);
    EXPECT_GT(unmapped, 10);
    EXPECT_NE(xbe_read_u32(xbe, kTestDiscNoneTeam), 0u);

    // Numbers within what the game's tables hold.
    for (std::uint32_t i = 0; i < 57; ++i)
        EXPECT_EQ(xbe_read_i32(xbe, 0x1C31F8 + 12 * i + 4), static_cast<std::int32_t>(i));
    // The same 43 rows of 192 bytes as the second entry of the name list. The float fills the last
    // four bytes of a row, and a NaN fails both comparisons.
    for (std::uint32_t i = 0; i < 43; ++i) {
        EXPECT_LE(xbe_read_i32(xbe, 0x1B5F88 + 192 * i + 8), 21);
        const float decay = xbe_read_f32(xbe, 0x1B5F88 + 192 * i + 188);
        EXPECT_TRUE(decay >= 0.0f && decay <= 4.0f);
    }
    for (std::uint32_t i = 0; i < 1187; ++i) {
        // Read as signed, so that a stored 0xFFFF becomes -1 and fails the lower bound instead of
        // showing up as 65535.
        const auto loadout = static_cast<std::int16_t>(xbe_read_u16(xbe, 0x1B1008 + 8 * i + 2));
        EXPECT_TRUE(loadout >= 0 && loadout < 1190);
    }
}

// The same seed must give the same image byte for byte, while another seed must change the two
// regions compared here. The font tables have to stay equal across seeds.
TEST(DiscTables, OneSeedWritesOneSetOfTables)
{
    const XbeImage first = tables_test_xbe(5);
    const XbeImage again = tables_test_xbe(5);
    const XbeImage other = tables_test_xbe(6);
    EXPECT_EQ(first.bytes, again.bytes);
    // The buffer is filled with zeros first, so a failed read is reported by the EXPECT and still
    // returns a vector of the full size.
    const auto region = [](const XbeImage& x, std::uint32_t address, std::uint32_t size) {
        std::vector<std::uint8_t> bytes(size);
        EXPECT_TRUE(xbe_read_at(x, address, bytes.data(), size));
        return bytes;
    };
    EXPECT_NE(region(first, 0x1B5B88, 16 * 64), region(other, 0x1B5B88, 16 * 64));
    EXPECT_NE(region(first, 0x1C9920, 1060 * 28), region(other, 0x1C9920, 1060 * 28));
    // The font tables are a fixed list.
    EXPECT_EQ(region(first, kTestDiscFontSjis, 4444), region(other, kTestDiscFontSjis, 4444));
}

TEST(DiscTables, AddedTwiceIsRefusedWithItsName)
{
    TestDisc disc;
    DiscRandom random(1);
    ASSERT_TRUE(add_tables_content(disc, random)) << disc.error();
    // The disc still holds what the first call wrote, so the second one collides with it. The
    // message gives the address and both writers, which are the same name here.
    EXPECT_FALSE(add_tables_content(disc, random));
    EXPECT_EQ(disc.error(), "test disc: tables writes 0x27de38, which tables wrote already");
}

// The family alone on the made-up copy: every step writes its files, the summary counts the
// characters the font tables leave unmapped (counted apart by a struct reader of the
// executable), and each manifest entry names a file of as many forms as its header's rows.
TEST(DiscTables, TheFamilyAloneWritesThirtyFilesWithTheirEntries)
{
    qt_test::TempDir dir;
    std::vector<TestDiscFile> files;
    std::string error;
    ASSERT_TRUE(build_test_disc(1, files, error)) << error;
    // Built from an iterator pair, so zero bytes inside the file are kept; a plain C string would
    // end at the first one.
    for (const TestDiscFile& file : files)
        qt_test::write_file(dir / "game" / file.path, std::string(file.bytes.begin(), file.bytes.end()));
    GameDisc disc;
    ASSERT_TRUE(xbe_parse(disc.xbe, files.at(0).bytes, "default.xbe", error)) << error;
    // The GameDisc is filled step by step here: the executable image first, because the catalogue
    // is read from it, and then the source opened on the folder.
    read_game_catalogue(disc.xbe, disc.binlinks, disc.assets);
    SourceFailure failure = SourceFailure::none;
    ASSERT_TRUE(open_game_source(disc.source, (dir / "game").string(), failure, error)) << error;
    ExtractContext context;
    context.out_dir = (dir / "data").string();

    int status = 0;
    const std::string counted = disc_tool_test::command_output(
        std::string(QT_DISC_PYTHON) + " " + disc_tool_test::quoted(QT_TABLES_NO_UNICODE_CHECK) + " " +
            disc_tool_test::quoted((dir / "game" / "default.xbe").string()),
        status);
    ASSERT_EQ(status, 0) << counted;
    // atoi gives 0 for text that does not start with a number, and the next assertion rejects that
    // along with a true count of 0.
    const int no_unicode = std::atoi(counted.c_str());
    ASSERT_GT(no_unicode, 0) << counted;

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool ok = run_extract(disc, context, {"tables"}, nullptr, error);
    const std::string out = testing::internal::GetCapturedStdout();
    // Called only to end the capture; the text is dropped.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ok) << error;
    EXPECT_NE(out.find("tables: 30 files, " + std::to_string(no_unicode) + " characters with no Unicode\n"),
              std::string::npos)
        << out;

    // The states and the teams hold one row before the counted ones: the boot row, the none row.
    const std::filesystem::path data = dir / "data";
    const std::string manifest = qt_test::read_file(data / "manifest" / "tables.sexp");
    const std::string file_key = "(table (file \"";
    const std::string rows_key = " (rows ";
    std::map<std::string, long> forms;
    // Walks the manifest entry by entry. Searching again from at + 1 gets past the entry just
    // handled, where searching from at would find it again and never end.
    for (std::size_t at = manifest.find(file_key); at != std::string::npos;
         at = manifest.find(file_key, at + 1)) {
        const std::size_t name_at = at + file_key.size();
        const std::string file = manifest.substr(name_at, manifest.find('"', name_at) - name_at);
        // Takes the first rows value after the entry's start, and atol stops at the first
        // character that is not a digit. For the states a header of 160 rows becomes 161 with the
        // extra one, which is the number of forms asserted below.
        const long rows = std::atol(manifest.c_str() + manifest.find(rows_key, at) + rows_key.size()) +
                          (file == "tables/states.sexp" || file == "tables/teams.sexp" ? 1 : 0);
        bsexp::SexpDocument document;
        ASSERT_TRUE(bsexp::read_sexp_file((data / file).string(), document, error)) << file << ": " << error;
        forms[file] = static_cast<long>(bsexp::sexp_top_form_count(document));
        EXPECT_EQ(forms[file], rows) << file;
    }
    // The map is keyed by file name, so an entry listed twice would leave fewer than 30 keys.
    EXPECT_EQ(forms.size(), 30u) << manifest.substr(0, 400);
    EXPECT_EQ(forms["tables/states.sexp"], 161);
    EXPECT_EQ(forms["tables/ai.sexp"], 382);
    std::size_t written = 0;
    // The reverse check: every file in the folder must have an entry. With both counts at 30,
    // files and entries match one to one.
    for (const auto& entry : std::filesystem::directory_iterator(data / "tables")) {
        EXPECT_TRUE(forms.contains("tables/" + entry.path().filename().string())) << entry.path();
        ++written;
    }
    EXPECT_EQ(written, 30u);
}

} // namespace
