/*
 * Follows the sample interface and text data through the cook: the manifest lists the files, the
 * plan places them in packs, and the readers load the font, layouts, image sheets, timeline and
 * talk lines back. Each test takes the folder from shared_sample_data and builds its own manifest,
 * plan or reader state, so none depends on another having run. The expected lists are compared in
 * order, which means that adding or moving a sample file changes them here too. The font picture
 * is also checked outside the program, by a small Python script that compares its pixels with the
 * font map.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/driver/build_cook_plan.h"
#include "cook/readers/cook_manifest_reader.h"
#include "make_sample_data/sample_ui.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "story/font_atlas.h"
#include "story/image_catalogue.h"
#include "story/textures_in_use.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"
#include "ui/layouts/ui_layout_reader.h"
#include "ui/ui.h"

namespace {

// The items of a pack in plan order, as kind, id and name.
std::vector<std::string> sample_ui_items(const CookPlan& plan, const char* pack)
{
    // Each item becomes one string that ends with its flags, such as "5 -1 ui/images.sexp 0", so a
    // mismatch prints readably. A pack that isn't in the plan gives an empty list rather than an
    // error.
    std::vector<std::string> out;
    if (const PackPlan* found = find_pack_plan(plan, pack)) {
        for (const PackPlanItem& item : found->items) {
            out.push_back(std::to_string(item.kind) + " " + std::to_string(item.id) + " " + item.name + " " +
                          std::to_string(item.flags));
        }
    }
    return out;
}

// True when the run appears as neighbours in the same order; an item planned between two of them
// makes it false.
bool sample_ui_has_run(const std::vector<std::string>& items, const std::vector<std::string>& run)
{
    return std::search(items.begin(), items.end(), run.begin(), run.end()) != items.end();
}

TEST(SampleUiText, ManifestListsTheUiAndTextFiles)
{
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    CookOptions options;
    options.data_folder = data.string();
    CookManifest manifest;
    ASSERT_TRUE(read_cook_manifest(options, manifest, error)) << error;
    // The whole list is compared, so a missing, extra or reordered layout fails here.
    EXPECT_EQ(
        manifest.ui_layouts,
        (std::vector<std::string>{
            "ui/layouts/title.sexp",       "ui/layouts/wild_machines.sexp", "ui/layouts/hud.sexp",
            "ui/layouts/battle.sexp",      "ui/layouts/garage.sexp",        "ui/layouts/stock_module.sexp",
            "ui/layouts/name_entry.sexp",  "ui/layouts/club_wired.sexp",    "ui/layouts/schedule.sexp",
            "ui/layouts/area_select.sexp", "ui/layouts/job.sexp",           "ui/layouts/result.sexp",
            "ui/layouts/replay.sexp",      "ui/layouts/hangar.sexp",        "ui/layouts/save.sexp",
            "ui/layouts/system.sexp",      "ui/layouts/model_viewer.sexp",  "ui/layouts/attract.sexp",
            "ui/layouts/pause.sexp",       "ui/layouts/font.sexp"}));
    EXPECT_EQ(manifest.ui_timelines, (std::vector<std::string>{"ui/timelines/level_meter_a.sexp",
                                                               "ui/timelines/level_meter_b.sexp"}));
    EXPECT_EQ(manifest.font_file, "text/font.png");
    EXPECT_EQ(manifest.font_map, "text/font.sexp");
    EXPECT_EQ(manifest.texts,
              (std::vector<std::string>{"text/talk.sexp", "text/bark.sexp", "text/strings.sexp",
                                        "scripts/talk_30.sexp", "scripts/bark.sexp"}));
    // One file of each sort is looked up on disk, as a sample of the lists above; the names are
    // relative to the data folder.
    for (const std::string& file : {manifest.ui_layouts[0], manifest.ui_timelines[0], manifest.font_file,
                                    manifest.font_map, manifest.texts[0]}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(data / file)) << file;
    }
}

TEST(SampleUiText, CookPlanPlacesThem)
{
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    CookOptions options;
    options.data_folder = data.string();
    CoreTables tables;
    ASSERT_TRUE(build_cook_plan(options, tables, error)) << error;
    // The core pack holds more than the items checked here, so the test looks for a run in it
    // instead of comparing the whole pack.
    const std::vector<std::string> core = sample_ui_items(tables, "core");
    // The timelines come after the UI image list and the art list, then the font and its map.
    EXPECT_TRUE(sample_ui_has_run(
        core, {"5 -1 ui/images.sexp 0", "10 -1 gs_art.sexp 0", "5 -1 ui/timelines/level_meter_a.sexp 0",
               "5 -1 ui/timelines/level_meter_b.sexp 0", "1 -1 text/font.png 0", "5 -1 text/font.sexp 0"}));
    const std::vector<std::string> screen = sample_ui_items(tables, "screen_title");
    ASSERT_FALSE(screen.empty());
    // Only the first item is fixed: the screen's layout leads its pack, whatever follows it.
    EXPECT_EQ(screen[0], "5 -1 ui/layouts/title.sexp 0");
    // The text pack holds the manifest's texts in the same order and nothing else.
    EXPECT_EQ(sample_ui_items(tables, "text"),
              (std::vector<std::string>{"5 -1 text/talk.sexp 0", "5 -1 text/bark.sexp 0",
                                        "5 -1 text/strings.sexp 0", "5 -1 scripts/talk_30.sexp 0",
                                        "5 -1 scripts/bark.sexp 0"}));
}

TEST(SampleUiText, FontAndLayoutReadBack)
{
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    Ui ui;
    ASSERT_TRUE(read_font_atlas(ui.font, data.string(), error)) << error;
    EXPECT_EQ(ui.font.width, 512);
    EXPECT_EQ(ui.font.height, 2048); // the sheet size glyphs are cut by
    EXPECT_EQ(ui.font.cell, 18);
    EXPECT_EQ(ui.font.per_row, 28);
    // The 37 entries fit one space, ten digits and 26 letters. The size is asserted because
    // left[36] is read below.
    ASSERT_EQ(ui.font.left.size(), 37u);
    EXPECT_EQ(ui.font.glyphs.size(), 37u);
    // The map is keyed by character code and gives the glyph's number, which in turn indexes left
    // and advance.
    EXPECT_EQ(ui.font.glyphs.at(0x3000), 0);  // the ideographic space
    EXPECT_EQ(ui.font.glyphs.at(0xFF10), 1);  // full-width 0
    EXPECT_EQ(ui.font.glyphs.at(0xFF3A), 36); // full-width Z
    // The space has no ink but still moves the pen, by 9, which is half of the 18-pixel cell.
    EXPECT_EQ(ui.font.advance[0], 9);
    EXPECT_EQ(ui.font.left[36], 1);
    EXPECT_EQ(ui.font.advance[36], 16);

    bsexp::SexpDocument doc;
    ASSERT_TRUE(bsexp::read_sexp_file((data / "ui/layouts/title.sexp").string(), doc, error)) << error;
    std::vector<LayoutTable> layout;
    ui_layout_tables(ui, doc, layout);
    // Asserted because the tables are then taken by position, so their order in the file is part
    // of what is tested.
    ASSERT_EQ(layout.size(), std::size_t(kSampleTitleTables));
    EXPECT_EQ(layout[0].name, "title_sprites");
    ASSERT_EQ(layout[0].sprites.size(), 2u);
    EXPECT_EQ(layout[0].sprites[1].sprite, 1);
    EXPECT_EQ(layout[0].sprites[1].color, 0xff80c0ffu);
    EXPECT_EQ(layout[0].sprites[1].flags, 8u);
    // A plain number table is read into values as doubles, whereas the sprite and text tables fill
    // fields of their own.
    EXPECT_EQ(layout[1].values, (std::vector<double>{1, 2, 3}));
    ASSERT_EQ(layout[2].text_layers.size(), 1u);
    // The box's line is written in the font's letters, so it encodes to their glyphs.
    EXPECT_EQ(layout[2].text_layers[0].lines[0], (std::vector<std::uint16_t>{29, 11}));
    EXPECT_EQ(layout[2].text_layers[0].step, 20);
}

// What the menus read when they load: the image sheets with the portraits, and the four start
// texture sets, each of whose files exists and is planned into a pack.
TEST(SampleUiText, ImageSheetsAndStartSetsReadBack)
{
    std::filesystem::path folder;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(folder, error)) << error;
    const std::string data = folder.string();
    ImageCatalogue sheets;
    ASSERT_TRUE(read_image_sheets(sheets, data, error)) << error;
    EXPECT_EQ(sheets.actors.size(), 28u);
    EXPECT_EQ(sheets.sprites.size(), 180u);
    CookOptions options;
    options.data_folder = data;
    CoreTables tables;
    ASSERT_TRUE(build_cook_plan(options, tables, error)) << error;
    // Gathers the item names of every pack, since the test asks only that a texture is planned
    // somewhere, not in which pack.
    std::vector<std::string> planned;
    for (const PackPlan& pack : tables.packs) {
        for (const PackPlanItem& item : pack.items)
            planned.push_back(item.name);
    }
    TexturesInUse in_use;
    // The sets add to the same collection, one after another, and each call must succeed by
    // itself.
    for (const std::int32_t set : {1684, 1685, 1636, 1637}) {
        SCOPED_TRACE(set);
        EXPECT_TRUE(texture_set_use(in_use, sheets, set, -1));
    }
    // Four sets give four entries, so each set brings exactly one texture and no two share a key.
    ASSERT_EQ(in_use.size(), 4u);
    EXPECT_EQ(in_use.begin()->first, kSampleFontKey);
    EXPECT_EQ(in_use.begin()->second, data + "/textures/1684_menu_font/00.png");
    for (const auto& [key, file] : in_use) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        // Cuts the data folder and the slash after it, because the plan holds relative names: what
        // is left has the form "textures/1684_menu_font/00.png".
        const std::string name = file.substr(data.size() + 1);
        EXPECT_NE(std::find(planned.begin(), planned.end(), name), planned.end());
    }
}

// Each glyph's ink stays inside its cell, from its left offset to its advance, as the map
// says; checked by Pillow against the picture.
TEST(SampleUiText, FontPictureMatchesItsMap)
{
    // The interpreter's path is fixed when the tests are built, and an empty one skips the test
    // before any folder is made.
    if (std::string(QT_PIL_PYTHON).empty()) {
        GTEST_SKIP() << "no Python with Pillow";
    }
    qt_test::TempDir dir;
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    // For each glyph form in the map, the script collects the columns of its 18 by 18 cell that
    // hold a pixel with non-zero alpha. Glyph 0 must have none. For the others the first column
    // must equal left and the last left + advance - 2: glyph 36, with left 1 and advance 16, has
    // its ink from column 1 to 15. It prints "ok", or the columns found, so a failure shows where
    // the ink really lies. The pattern needs cell, left and advance on one line in that order.
    const std::string script =
        "import re, sys\nfrom PIL import Image\n"
        "im = Image.open(sys.argv[1]); a = im.getchannel('A').load()\n"
        "for m in re.finditer(r'\\(glyph (\\d+) .*\\(cell (\\d+) (\\d+)\\) \\(left (\\d+)\\) \\(advance "
        "(\\d+)\\)',"
        " open(sys.argv[2]).read()):\n"
        "    g, cx, cy, l, adv = map(int, m.groups())\n"
        "    cols = [x for x in range(18) if any(a[cx + x, cy + y] for y in range(18))]\n"
        "    ok = cols == [] if g == 0 else (cols[0] == l and cols[-1] == l + adv - 2)\n"
        "    print(g, 'ok' if ok else cols)\n"
        "print(im.mode, im.size)\n";
    const std::string script_file = (dir / "font_check.py").string();
    qt_test::write_file(script_file, script);
    const std::string log = (dir / "font_check.txt").string();
    // The paths are quoted for the shell, and the script's output goes to a log inside the
    // temporary folder.
    const std::string command = std::string("'") + QT_PIL_PYTHON + "' '" + script_file + "' '" +
                                (data / "text/font.png").string() + "' '" +
                                (data / "text/font.sexp").string() + "' > '" + log + "'";
    // The script exits with zero even when a glyph is wrong; this catches a script that couldn't
    // run or stopped on an error, and the log comparison catches the glyphs.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string expected;
    // The map must list glyphs 0 to 36 once each and in order, as a missing or repeated one would
    // change the log as a whole.
    for (int g = 0; g < 37; ++g) {
        expected += std::to_string(g) + " ok\n";
    }
    EXPECT_EQ(qt_test::read_file(log), expected + "RGBA (512, 2048)\n");
}

TEST(SampleUiText, TimelineAndTextLinesParse)
{
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    bsexp::SexpDocument timeline;
    ASSERT_TRUE(bsexp::read_sexp_file((data / "ui/timelines/level_meter_a.sexp").string(), timeline, error))
        << error;
    // The file holds a single form, whose first child is the symbol that names its kind.
    ASSERT_EQ(bsexp::sexp_top_form_count(timeline), 1u);
    EXPECT_TRUE(
        bsexp::sexp_symbol_equals(bsexp::sexp_first_child(bsexp::sexp_top_form(timeline, 0)), "timeline"));
    bsexp::SexpDocument talk;
    ASSERT_TRUE(bsexp::read_sexp_file((data / "text/talk.sexp").string(), talk, error)) << error;
    // Two main lines and one furigana line before the first, then talk_30's two pages.
    ASSERT_EQ(bsexp::sexp_top_form_count(talk), 5u);
    int furigana = 0;
    for (std::uint32_t i = 0; i < 5; ++i) {
        const bsexp::SexpRef form = bsexp::sexp_top_form(talk, i);
        EXPECT_TRUE(bsexp::sexp_symbol_equals(bsexp::sexp_first_child(form), "text"));
        // sexp_find_list gives an invalid node when a form has no such list, so the sum counts the
        // forms that carry furigana.
        furigana += bsexp::sexp_node_valid(bsexp::sexp_find_list(form, "furigana")) ? 1 : 0;
    }
    EXPECT_EQ(furigana, 1);
}

} // namespace
