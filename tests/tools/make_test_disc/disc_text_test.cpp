#include "make_test_disc/disc_text.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/families.h"
#include "extract/text/extract_talks.h"
#include "extract/text/glyph_map.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/game_disc.h"
#include "support/test_support.h"

namespace {

// The made-up copy laid out in a folder and read as the extraction reads it.
struct TextDisc {
    qt_test::TempDir dir;
    GameDisc disc;
    std::string out_dir;

    TextDisc()
    {
        std::vector<TestDiscFile> files;
        std::string error;
        EXPECT_TRUE(build_test_disc(1, files, error)) << error;
        for (const TestDiscFile& file : files) {
            std::filesystem::create_directories((dir / "game" / file.path).parent_path());
            qt_test::write_file(dir / "game" / file.path, std::string(file.bytes.begin(), file.bytes.end()));
        }
        EXPECT_TRUE(xbe_parse(disc.xbe, files.at(0).bytes, "default.xbe", error)) << error;
        read_game_catalogue(disc.xbe, disc.binlinks, disc.assets);
        SourceFailure failure = SourceFailure::none;
        EXPECT_TRUE(open_game_source(disc.source, (dir / "game").string(), failure, error)) << error;
        out_dir = (dir / "data").string();
    }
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

TextRun run_text(TextDisc& t)
{
    TextRun run;
    ExtractContext context;
    context.out_dir = t.out_dir;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.result = extract::extract_text(t.disc, context, run.manifest);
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
    extract::GlyphMap map;
    std::vector<extract::CommandArray> arrays;
    std::string error;
    ASSERT_TRUE(extract::build_glyph_map(t.disc.xbe, map, error));
    ASSERT_TRUE(extract::extract_talks(t.disc.xbe, arrays, error));
    char head[160];
    std::snprintf(
        head, sizeof head,
        "text: 2297 glyphs (%d named by font_unicode_order, %zu disagree with CP932), %zu scripts, ",
        map.named_count, map.disagreeing.size(), arrays.size());
    EXPECT_TRUE(run.out.starts_with(head)) << run.out;
    for (const char* file : {"font.png", "font.sexp", "talk.sexp", "tables.sexp", "strings.sexp"})
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(t.out_dir) / "text" / file))
            << file;
    ASSERT_GE(run.manifest.entries.size(), 4u);
    EXPECT_TRUE(run.manifest.entries.front().starts_with("(font (asset 1684) (source "));
    std::string kinds;
    for (std::size_t i = 1; i + 2 < run.manifest.entries.size(); ++i) {
        EXPECT_TRUE(run.manifest.entries[i].starts_with("(text-lines (group ")) << run.manifest.entries[i];
        kinds += run.manifest.entries[i].substr(19, run.manifest.entries[i].find(')') - 19) + " ";
    }
    EXPECT_NE(kinds.find("talk "), std::string::npos) << kinds;
    EXPECT_TRUE(run.manifest.entries[run.manifest.entries.size() - 2].starts_with(
        "(text-strings (file \"text/tables.sexp\")"));
    EXPECT_TRUE(run.manifest.entries.back().starts_with("(text-strings (file \"text/strings.sexp\")"));
}

struct TextFailureCase {
    const char* step;
    const char* message; // the start of what is printed
    std::vector<const char*> kept;
};

TEST(TextFamily, EachFailedStepStopsWithItsMessageAndKeepsTheEarlierFiles)
{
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
        TextDisc t;
        const std::filesystem::path text = std::filesystem::path(t.out_dir) / "text";
        const std::string step = c.step;
        if (step == "glyph map")
            t.disc.xbe.sections.clear();
        if (step == "font atlas")
            t.disc.assets.resize(1684);
        if (step == "talk reader")
            t.rename_section("EVENTSEG", "EVENTSEX");
        if (step == "event text" || step == "strings") {
            std::filesystem::create_directories(text);
            std::filesystem::create_symlink("/dev/full",
                                            text / (step == "strings" ? "strings.sexp" : "talk.sexp"));
        }
        if (step == "harvest")
            t.rename_section(".rdata", ".rdatx");
        const TextRun run = run_text(t);
        EXPECT_FALSE(run.result);
        EXPECT_TRUE(run.err.starts_with(c.message)) << run.err;
        EXPECT_EQ(run.out, "");
        for (const char* file : c.kept)
            EXPECT_TRUE(std::filesystem::is_regular_file(text / file)) << file;
    }
}

} // namespace
