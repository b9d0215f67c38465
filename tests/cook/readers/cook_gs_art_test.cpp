#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cook/readers/cook_gs_art.h"
#include "packs/cook_options.h"
#include "support/test_support.h"

namespace {

const std::string kComment =
    "; PC CONFIG's letters, cut from the original's art by the cook (src/cook/cook_gs_art)\n";

struct Bar {
    int x0;
    int x1;
    int bottom;
};

enum class Ink { red, yellow };

// A transparent picture with ink bars: columns x0 to x1 - 1, rows bottom - 4 to bottom.
std::vector<std::uint8_t> picture(int w, int h, const std::vector<Bar>& bars, Ink ink)
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 0);
    for (const Bar& b : bars) {
        for (int y = std::max(b.bottom - 4, 0); y <= b.bottom; ++y) {
            for (int x = b.x0; x < b.x1; ++x) {
                std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
                p[0] = ink == Ink::red ? 210 : 230;
                p[1] = ink == Ink::red ? 20 : 200;
                p[2] = ink == Ink::red ? 20 : 40;
                p[3] = 255;
            }
        }
    }
    return px;
}

// Evenly spaced bars, one per letter, all ending on one row.
std::vector<Bar> letters(int count, int bottom, int first = 2)
{
    std::vector<Bar> bars;
    for (int i = 0; i < count; ++i) {
        bars.push_back({first + i * 8, first + i * 8 + 5, bottom});
    }
    return bars;
}

class DataFolder {
public:
    void add(int id, int w, int h, const std::vector<Bar>& bars, Ink ink = Ink::red)
    {
        const std::string file = std::to_string(id) + ".png";
        const auto raw = dir_ / (file + ".raw");
        const auto px = picture(w, h, bars, ink);
        qt_test::write_file(raw, std::string(px.begin(), px.end()));
        std::filesystem::create_directories(dir_ / "ui/images");
        const std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_TEXTURE_CHECK +
                                    "' write '" + raw.string() + "' " + std::to_string(w) + " " +
                                    std::to_string(h) + " '" + (dir_ / "ui/images" / file).string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        index_ += "(image (id " + std::to_string(id) + ") (file \"" + file + "\"))\n";
    }

    void index_line(const std::string& line) { index_ += line + "\n"; }
    std::string path() const { return dir_.path().string(); }

    std::string cook(std::vector<std::string>& sources)
    {
        qt_test::write_file(dir_ / "ui/images.sexp", index_);
        CookOptions options;
        options.data_folder = dir_.path().string();
        std::vector<std::uint8_t> payload;
        std::string error;
        EXPECT_TRUE(cook_ui_images(options, payload, sources, error)) << error;
        return std::string(payload.begin(), payload.end());
    }

private:
    qt_test::TempDir dir_;
    std::string index_ = "; test pictures\n(other (id 1))\n";
};

bool has_line(const std::string& text, const std::string& start)
{
    return text.find("\n" + start) != std::string::npos;
}

TEST(CookGsArt, AnEmptyListGivesTheThreeFixedLines)
{
    DataFolder data;
    std::vector<std::string> sources{"stale"};
    EXPECT_EQ(data.cook(sources),
              kComment + "(font thin (baseline 17) (space 9))\n(font button (baseline 22) (space 6))\n");
    EXPECT_TRUE(sources.empty());
}

// A picture the index names but the folder lacks gives one line with its path; index lines
// with an empty file name or none are no pictures, told once for the whole cook. The cook goes
// on without them all.
TEST(CookGsArt, MissingPicturesAndEmptyNames)
{
    DataFolder data;
    data.index_line("(image (id 1617) (file \"\"))");
    data.index_line("(image (id 1618) (file \"gone.png\"))");
    data.index_line("(image (id 1619))");
    data.index_line("(image (id 2118) (file \"\"))");
    data.add(1620, 40, 24, letters(4, 16));
    std::vector<std::string> sources;
    testing::internal::CaptureStderr();
    const std::string text = data.cook(sources);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "cook: gs art: no (empty name) for image 1617\n"
                                                      "cook: gs art: no " +
                                                          data.path() + "/ui/images/gone.png\n");
    // "EXIT" is cut as ever: runs 2-7, 10-15, 18-23, 26-31 on row 16 split their gaps.
    EXPECT_EQ(text, kComment + "(font thin (baseline 16) (space 9))\n"
                               "(glyph thin 69 1620 1 8 16 24)\n"
                               "(glyph thin 73 1620 17 24 16 24)\n"
                               "(glyph thin 84 1620 25 32 16 24)\n"
                               "(glyph thin 88 1620 9 16 16 24)\n"
                               "(font button (baseline 22) (space 6))\n");
    EXPECT_EQ(sources, std::vector<std::string>{"ui/images/1620.png"});
}

TEST(CookGsArt, AMissingListFails)
{
    qt_test::TempDir dir;
    CookOptions options;
    options.data_folder = dir.path().string();
    std::vector<std::uint8_t> payload;
    std::vector<std::string> sources;
    std::string error;
    EXPECT_FALSE(cook_ui_images(options, payload, sources, error));
    EXPECT_EQ(error, "can't open " + dir.path().string() + "/ui/images.sexp");
}

TEST(CookGsArt, NeighbouringRunsSplitTheGapBetweenThem)
{
    CookImage image;
    image.width = 20;
    image.height = 24;
    CutFont font;
    add_font_glyphs(font, 1603, image, {{2, 7, 18}, {10, 15, 18}}, "AB", 18);
    ASSERT_EQ(font.glyphs.size(), 2u);
    EXPECT_EQ(font.glyphs['A'].left, 1);
    EXPECT_EQ(font.glyphs['A'].right, 8);
    EXPECT_EQ(font.glyphs['B'].left, 9);
    EXPECT_EQ(font.glyphs['B'].right, 16);
    EXPECT_EQ(font.glyphs['B'].height, 24);
    // A letter the font has keeps its first glyph.
    add_font_glyphs(font, 9, image, {{0, 3, 5}}, "A", 5);
    EXPECT_EQ(font.glyphs['A'].image_id, 1603);
}

TEST(CookGsArt, CommonBottomIsTheMostFrequentAndTheSmallestOnTies)
{
    EXPECT_EQ(common_run_bottom({{0, 1, 18}, {2, 3, 18}, {4, 5, 19}}), 18);
    EXPECT_EQ(common_run_bottom({{0, 1, 19}, {2, 3, 18}}), 18);
    EXPECT_EQ(common_run_bottom({}), 0);
}

TEST(CookGsArt, RunsAndTheirBottoms)
{
    CookImage image;
    image.width = 12;
    image.height = 10;
    image.pixels = picture(12, 10, {{1, 3, 6}, {5, 9, 8}}, Ink::red);
    const auto runs = find_glyph_runs(image, is_red_ink, 0, 12, 0, 10);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].x0, 1);
    EXPECT_EQ(runs[0].x1, 3);
    EXPECT_EQ(runs[0].bottom, 6);
    EXPECT_EQ(runs[1].x0, 5);
    EXPECT_EQ(runs[1].x1, 9);
    EXPECT_EQ(runs[1].bottom, 8);
    // Rows 0 to 4 only: the bars' tops, the first bar's rows 2 to 4 and the second's 4.
    const auto top = find_glyph_runs(image, is_red_ink, 0, 12, 0, 5);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].bottom, 4);
    EXPECT_TRUE(find_glyph_runs(image, is_red_ink, 0, 12, 5, 5).empty());
}

TEST(CookGsArt, LabelsDigitsSignsAndButtons)
{
    DataFolder data;
    // "CONTROL TYPE": 11 letters on row 16; "DEFAULT" on row 17 also has an E.
    data.add(1600, 96, 24, letters(11, 16));
    data.add(1619, 64, 24, letters(7, 17));
    // "VIEW CHANGE TYPE": 14 letters on row 18; its A is letter 6.
    data.add(1603, 120, 24, letters(14, 18));
    // "OFF" on row 19.
    data.add(1626, 32, 24, letters(3, 19));
    // "DASH" with two letters touching: three runs for four letters.
    data.add(1618, 40, 24, {{2, 7, 16}, {10, 23, 16}, {26, 31, 16}});
    // Digits 0 (two runs make one glyph) and 1; a sign with one run.
    data.add(3734, 12, 20, {{1, 3, 15}, {6, 9, 15}});
    data.add(3735, 12, 20, {{3, 6, 15}});
    data.add(3756, 12, 20, {{2, 8, 14}});
    // "EXIT" button, its letters inside the margins; "DEFAULT" button ink only in them.
    data.add(2108, 48, 32, letters(4, 20, 8), Ink::yellow);
    data.add(2110, 48, 32, {{0, 5, 20}, {43, 48, 20}}, Ink::yellow);
    std::vector<std::string> sources;
    const std::string text = data.cook(sources);

    // Baselines 16, 17, 18, 19 of the matched labels: the thin font's is 18.
    EXPECT_TRUE(has_line(text, "(font thin (baseline 18) (space 9))\n")) << text;
    // E from "CONTROL TYPE" (its 11th letter, run 10).
    EXPECT_TRUE(has_line(text, "(glyph thin 69 1600 81 88 16 24)\n")) << text;
    // A from "VIEW CHANGE TYPE".
    EXPECT_TRUE(has_line(text, "(glyph thin 65 1603 ")) << text;
    // "DASH" is skipped: no other label has its S.
    EXPECT_FALSE(has_line(text, "(glyph thin 83 ")) << text;
    // Digit 0 spans both of its runs; its baseline is the reference's first run's bottom.
    EXPECT_TRUE(has_line(text, "(glyph thin 48 3734 0 10 15 20)\n")) << text;
    EXPECT_TRUE(has_line(text, "(glyph thin 49 3735 2 7 15 20)\n")) << text;
    // One run: no "x".
    EXPECT_FALSE(has_line(text, "(glyph thin 120 ")) << text;
    // The EXIT button and its lit pair; the other button has no runs inside its margins.
    EXPECT_TRUE(has_line(text, "(glyph button 69 2108 ")) << text;
    EXPECT_TRUE(has_line(text, "(lit 2108 2109)\n")) << text;
    EXPECT_FALSE(has_line(text, "(lit 2110 ")) << text;
    EXPECT_EQ(text.rfind(kComment, 0), 0u);
    // Every picture loaded is a source, once, sorted.
    const std::vector<std::string> want = {
        "ui/images/1600.png", "ui/images/1603.png", "ui/images/1618.png", "ui/images/1619.png",
        "ui/images/1626.png", "ui/images/2108.png", "ui/images/2110.png", "ui/images/3734.png",
        "ui/images/3735.png", "ui/images/3756.png",
    };
    EXPECT_EQ(sources, want);
}

} // namespace
