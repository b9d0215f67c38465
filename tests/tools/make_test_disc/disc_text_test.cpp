/*
 * Runs the text extraction over a made-up disc and checks a complete run as well as the ways it
 * can stop early. TextDisc builds the disc in memory, writes it to a temporary folder and opens it
 * from there, and run_text extracts from it with both output streams captured. The success test
 * counts forms in the written files and holds the manifest and the printed summary to those
 * counts. The failure test spoils one input before each run, then looks at the message and at the
 * files left behind.
 */
#include "make_test_disc/disc_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "extract/families.h"
#include "extract/text/extract_talks.h"
#include "extract/text/glyph_map.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/game_disc.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"
#include "support/test_support.h"

namespace {

// The made-up copy laid out in a folder and read as the extraction reads it.
struct TextDisc {
    // Declared first so that it is destroyed last, after disc, whose source was opened on files
    // inside this folder.
    qt_test::TempDir dir;
    GameDisc disc;
    std::string out_dir;

    TextDisc()
    {
        // The checks here are EXPECTs because gtest's ASSERT macros can't be used in a
        // constructor. A failed step is recorded and the next one still runs.
        std::vector<TestDiscFile> files;
        std::string error;
        EXPECT_TRUE(build_test_disc(1, files, error)) << error;
        for (const TestDiscFile& file : files) {
            std::filesystem::create_directories((dir / "game" / file.path).parent_path());
            qt_test::write_file(dir / "game" / file.path, std::string(file.bytes.begin(), file.bytes.end()));
        }
        // The executable must be the first file of the build. It is parsed from the bytes in
        // memory, not from the copy just written.
        EXPECT_TRUE(xbe_parse(disc.xbe, files.at(0).bytes, "default.xbe", error)) << error;
        read_game_catalogue(disc.xbe, disc.binlinks, disc.assets);
        SourceFailure failure = SourceFailure::none;
        EXPECT_TRUE(open_game_source(disc.source, (dir / "game").string(), failure, error)) << error;
        out_dir = (dir / "data").string();
    }
    // Changes only the parsed section list, so a later lookup by the old name finds nothing while
    // the file on disk stays whole.
    void rename_section(const std::string& from, const std::string& to)
    {
        for (XbeSection& section : disc.xbe.sections)
            if (section.name == from)
                section.name = to;
    }
};

struct TextRun {
    bool result = false;
    std::string out;
    std::string err;
    FamilyManifest manifest;
};

// The forms of a written file with the given head word, and how many of them are furigana.
struct WrittenForms {
    // Furigana forms are counted here too, so forms - furigana is the number of main lines.
    int forms = 0;
    int furigana = 0;
};

// Walks the top-level forms only. A form such as (text ... (furigana ...)) raises both counts,
// because its last child is a list headed by furigana.
WrittenForms written_forms(const std::filesystem::path& file, std::string_view head)
{
    WrittenForms counted;
    const bsexp::SexpDocument document = bsexp::sexp_parse(qt_test::read_file(file));
    EXPECT_TRUE(document.ok) << file;
    for (std::uint32_t i = 0; i < bsexp::sexp_top_form_count(document); ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(document, i);
        if (!bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), head))
            continue;
        ++counted.forms;
        const bsexp::SexpRef last = bsexp::sexp_nth_child(form, bsexp::sexp_child_count(form) - 1);
        if (bsexp::sexp_is_list(last) && bsexp::sexp_symbol_equals(bsexp::sexp_first_child(last), "furigana"))
            ++counted.furigana;
    }
    return counted;
}

// The number N in " (key N))" at the end of a manifest entry; -1 without it.
int entry_count(const std::string& entry, const std::string& key)
{
    const std::size_t at = entry.rfind("(" + key + " ");
    return at == std::string::npos ? -1 : std::atoi(entry.c_str() + at + key.size() + 2);
}

TextRun run_text(TextDisc& t)
{
    TextRun run;
    ExtractContext context;
    context.out_dir = t.out_dir;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.result = extract::extract_text(t.disc, context, run.manifest);
    // Text still in the stdout buffer has to reach the capture before it is read back.
    std::fflush(stdout);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

TEST(TextFamily, WritesEveryFileAndItsSummaryOnTheMadeUpDisc)
{
    TextDisc t;
    const TextRun run = run_text(t);
    ASSERT_TRUE(run.result) << run.err;
    // The glyph map and the scripts are worked out again from the same executable, to supply the
    // summary's numbers that no written file is counted for.
    extract::GlyphMap map;
    std::vector<extract::CommandArray> arrays;
    std::string error;
    ASSERT_TRUE(extract::build_glyph_map(t.disc.xbe, map, error));
    ASSERT_TRUE(extract::extract_talks(t.disc.xbe, arrays, error));
    const std::filesystem::path text = std::filesystem::path(t.out_dir) / "text";
    for (const char* file : {"font.png", "font.sexp", "talk.sexp", "tables.sexp", "strings.sexp"})
        EXPECT_TRUE(std::filesystem::is_regular_file(text / file)) << file;
    // The order is one font entry, one entry for each kind of text, then the tables and the loose
    // strings: four at the least.
    ASSERT_GE(run.manifest.entries.size(), 4u);
    EXPECT_TRUE(run.manifest.entries.front().starts_with("(font (asset 1684) (source "));
    // The lines are the written main lines of every kind's file, each as its entry says.
    std::string kinds;
    int lines = 0;
    // Skips the font entry and the last two. With four entries only index 1 is visited.
    for (std::size_t i = 1; i + 2 < run.manifest.entries.size(); ++i) {
        const std::string& entry = run.manifest.entries[i];
        ASSERT_TRUE(entry.starts_with("(text-lines (group ")) << entry;
        // "(text-lines (group " is 19 characters long. In "(text-lines (group talk)" the first
        // closing bracket is at 23, which leaves the four letters of "talk", also the stem of the
        // file's name.
        const std::string kind = entry.substr(19, entry.find(')') - 19);
        kinds += kind + " ";
        const WrittenForms written = written_forms(text / (kind + ".sexp"), "text");
        EXPECT_EQ(entry_count(entry, "lines"), written.forms - written.furigana) << entry;
        lines += written.forms - written.furigana;
    }
    EXPECT_NE(kinds.find("talk "), std::string::npos) << kinds;
    const std::string& tables_entry = run.manifest.entries[run.manifest.entries.size() - 2];
    const std::string& strings_entry = run.manifest.entries.back();
    EXPECT_TRUE(tables_entry.starts_with("(text-strings (file \"text/tables.sexp\")"));
    EXPECT_TRUE(strings_entry.starts_with("(text-strings (file \"text/strings.sexp\")"));
    const int table_strings = written_forms(text / "tables.sexp", "string").forms;
    const int loose_strings = written_forms(text / "strings.sexp", "string").forms;
    EXPECT_EQ(entry_count(tables_entry, "strings"), table_strings);
    EXPECT_EQ(entry_count(strings_entry, "strings"), loose_strings);
    // Every count must be something the disc holds, or the comparison proves little.
    EXPECT_GT(lines, 0);
    EXPECT_GT(table_strings, 0);
    EXPECT_GT(loose_strings, 0);
    char summary[256];
    std::snprintf(summary, sizeof summary,
                  "text: 2297 glyphs (%d named by font_unicode_order, %zu disagree with CP932), %zu scripts, "
                  "%d lines, %d table strings, %d loose strings\n",
                  map.named_count, map.disagreeing.size(), arrays.size(), lines, table_strings,
                  loose_strings);
    // The whole of stdout is compared, so one extra line from any step fails the test.
    EXPECT_EQ(run.out, summary);
}

struct TextFailureCase {
    const char* step;
    const char* message; // the start of what is printed
    std::vector<const char*> kept;
};

TEST(TextFamily, EachFailedStepStopsWithItsMessageAndKeepsTheEarlierFiles)
{
    // The cases follow the order of the extraction's steps, so the kept list never shrinks from
    // one case to the next.
    const TextFailureCase cases[] = {
        {"glyph map", "text: ", {}},
        {"font atlas", "text: the font atlas (asset 1684): unreadable\n", {}},
        {"talk reader", "text: ", {"font.png", "font.sexp"}},
        {"event text", "text: can't write the event text\n", {"font.png", "font.sexp"}},
        {"harvest", "text: the XBE has no .rdata or .data\n", {"font.png", "font.sexp", "talk.sexp"}},
        {"strings", "text: can't write the strings\n", {"font.png", "font.sexp", "talk.sexp", "tables.sexp"}},
    };
    for (const TextFailureCase& c : cases) {
        SCOPED_TRACE(c.step);
        // Each case needs a fresh disc, since the damage done below stays in the parsed data.
        TextDisc t;
        const std::filesystem::path text = std::filesystem::path(t.out_dir) / "text";
        const std::string step = c.step;
        if (step == "glyph map")
            t.disc.xbe.sections.clear();
        // Leaves indexes 0 to 1683, so the font atlas at 1684 is the first one out of reach.
        if (step == "font atlas")
            t.disc.assets.resize(1684);
        if (step == "talk reader")
            t.rename_section("EVENTSEG", "EVENTSEX");
        if (step == "event text" || step == "strings") {
            // Opening /dev/full works but writing to it fails as on a full disk. The folder must
            // exist before the link can be put in it.
            std::filesystem::create_directories(text);
            std::filesystem::create_symlink("/dev/full",
                                            text / (step == "strings" ? "strings.sexp" : "talk.sexp"));
        }
        // Only .rdata is hidden and .data stays: lacking one of the two is enough for this
        // message.
        if (step == "harvest")
            t.rename_section(".rdata", ".rdatx");
        const TextRun run = run_text(t);
        EXPECT_FALSE(run.result);
        EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
        // The summary belongs to a finished run, so a stopped one leaves stdout empty.
        EXPECT_EQ(run.out, "");
        for (const char* file : c.kept)
            EXPECT_TRUE(std::filesystem::is_regular_file(text / file)) << file;
    }
}

} // namespace
