/*
 * Runs write_screen_layouts over a small made-up catalogue and checks the files it writes, the
 * manifest lines, the console text and the sprite and set uses it gathers. fill_screen_tables puts
 * values into the UiDisc's executable image at the addresses kScreenRows names, and ui_run then
 * makes the call with both output streams caught. Neither layout test calls open(), so the writer
 * has to work from the executable image alone. The last test stands apart and checks the order of
 * the code's own lists of sprite uses and set loads.
 */
#include "extract/ui/screen_layouts.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/ui/code_asset_uses.h"
#include "game_tables_fixture.h"
#include "support/test_support.h"
#include "ui_family_disc.h"

namespace {

using uifamily_test::UiDisc;

// Fills the columns the tests don't vary. "menu" and "readers" come back in the written table line
// as decomp-file and screen-by.
extract::LayoutCatalogueRow screen_row(const char* screens, const char* name, std::uint32_t address,
                                       const char* type, std::int32_t count)
{
    return {screens, name, address, type, count, "", "menu", "readers", "", ""};
}

// Three first screens out of order, one also-screen, a table not placed yet and a pointer
// into a table that comes later in the catalogue.
const extract::LayoutCatalogueRow kScreenRows[] = {
    screen_row("beta", "b_slots", 0x190000, "SpriteSlot", 1),
    screen_row("beta", "b_missing", 0, "", 0),
    screen_row("alpha save", "a_slots", 0x190100, "SpriteSlot", 2),
    screen_row("beta", "b_refs", 0x190300, "pointer", 1),
    screen_row("gamma", "g_missing", 0, "", 0),
    screen_row("alpha", "a_values", 0x190200, "int", 1),
    screen_row("alpha", "a_later", 0x190400, "int", 1),
};

// The addresses must match kScreenRows: sprite 5 goes to b_slots, 6 and 7 to the two elements of
// a_slots, 42 to a_values.
void fill_screen_tables(UiDisc& u)
{
    tables_test::poke_i32(u.disc.xbe, 0x190000, 5);
    tables_test::poke_i32(u.disc.xbe, 0x190100, 6);
    // The second SpriteSlot starts 28 bytes after the first.
    tables_test::poke_i32(u.disc.xbe, 0x190100 + 28, 7);
    tables_test::poke_i32(u.disc.xbe, 0x190200, 42);
    // Points two bytes into a_later, which starts at 0x190400, so the expected name is
    // a_later+0x2.
    tables_test::poke_u32(u.disc.xbe, 0x190300, 0x190402);
    // UiDisc's constructor only names the data folder in out_dir, so the folder for the screen
    // files is made here.
    std::filesystem::create_directories(u.dir / "data/ui/layouts");
}

// Compared byte for byte with the start of each file, and with the whole of gamma's, so it has to
// follow any change to the writer's header text.
std::string layout_header(const std::string& screen)
{
    return ";; " + screen +
           ": the game's layout tables that this screen's code reads (gs_extract ui family, "
           "docs/ui-assets.md).\n"
           ";; Positions are 640x480 pixels, colours ARGB, sprite ids are render registry rows "
           "(data/ui/images.sexp).\n";
}

} // namespace

// The first word of a row's screens picks its file: "alpha save" goes to alpha.sexp, and save is
// only listed under also-screens.
TEST(ScreenLayouts, OneFilePerFirstScreenInByteOrder)
{
    UiDisc u;
    fill_screen_tables(u);
    extract::UiAssetUses uses;
    FamilyManifest manifest;
    const auto result = uifamily_test::ui_run(
        [&] { return extract::write_screen_layouts(u.disc, u.context, kScreenRows, uses, manifest); });
    ASSERT_TRUE(result.result) << result.err;
    // Seven rows, less the two with address 0, give 3 + 2 + 0 = 5 tables.
    EXPECT_EQ(result.out, "ui: 5 layout tables in 3 screen files\n");
    EXPECT_EQ(manifest.entries, (std::vector<std::string>{
                                    "(ui-layouts (screen alpha) (file \"ui/layouts/alpha.sexp\") (tables 3))",
                                    "(ui-layouts (screen beta) (file \"ui/layouts/beta.sexp\") (tables 2))",
                                    "(ui-layouts (screen gamma) (file \"ui/layouts/gamma.sexp\") (tables 0))",
                                }));
    const std::filesystem::path layouts = u.dir / "data/ui/layouts";
    const std::string alpha = qt_test::read_file(layouts / "alpha.sexp");
    ASSERT_TRUE(alpha.starts_with(layout_header("alpha") + "(table a_slots (va 0x190100) (layout SpriteSlot) "
                                                           "(count 2) (decomp-file menu) (screen-by readers) "
                                                           "(also-screens save)\n"))
        << alpha;
    EXPECT_LT(alpha.find("(table a_slots"), alpha.find("(table a_values"));
    // a_later follows a_values, so the tables are not sorted by name. Catalogue order and address
    // order agree here.
    EXPECT_LT(alpha.find("(table a_values"), alpha.find("(table a_later"));
    EXPECT_EQ(alpha.find("\n\n"), std::string::npos);
    const std::string beta = qt_test::read_file(layouts / "beta.sexp");
    EXPECT_TRUE(beta.starts_with(layout_header("beta") + "(table b_slots "));
    EXPECT_EQ(beta.find("b_missing"), std::string::npos);
    // Named through the range of a table written after it.
    EXPECT_NE(beta.find("(values a_later+0x2)"), std::string::npos) << beta;
    // A screen whose only table has no address still gets a file, holding just the header.
    EXPECT_EQ(qt_test::read_file(layouts / "gamma.sexp"), layout_header("gamma"));
    EXPECT_FALSE(std::filesystem::exists(layouts / "save.sexp"));

    // The tables' sprites per screen, then the code's own draws; the code's set loads.
    ASSERT_EQ(uses.sprite_uses[5].size(), 1u);
    EXPECT_EQ(uses.sprite_uses[5][0].screen, "beta");
    // A table read by two screens counts as a use for each of them, in the order the row names
    // them.
    ASSERT_EQ(uses.sprite_uses[6].size(), 2u);
    EXPECT_EQ(uses.sprite_uses[6][0].screen, "alpha");
    EXPECT_EQ(uses.sprite_uses[6][1].screen, "save");
    EXPECT_EQ(uses.sprite_uses[6][1].user, "a_slots");
    // No table above holds 857, so both of these uses come from the code's own list.
    ASSERT_EQ(uses.sprite_uses[857].size(), 2u);
    EXPECT_EQ(uses.sprite_uses[857][0].screen, "area_select");
    EXPECT_EQ(uses.sprite_uses[857][0].user, "code:area_select_draw");
    EXPECT_EQ(uses.sprite_uses[857][1].user, "code:job_menu_draw");
    ASSERT_EQ(uses.set_loaders[1557].size(), 2u);
    // A set load may have no screen, unlike a sprite use.
    EXPECT_EQ(uses.set_loaders[1557][0].screen, "");
    EXPECT_EQ(uses.set_loaders[1557][0].user, "battle_task_begin");
    std::size_t loads = 0;
    // Equal totals show that no load from the code's list was dropped or merged on the way into
    // the map.
    for (const auto& [asset, list] : uses.set_loaders)
        loads += list.size();
    EXPECT_EQ(loads, extract::code_set_loads().size());
}

// A screen file that can't be written stops there: earlier files keep their lines, later
// screens and the summary are not written.
TEST(ScreenLayouts, UnwritableScreenStops)
{
    UiDisc u;
    fill_screen_tables(u);
    // A folder under the file's name makes opening it for writing fail.
    std::filesystem::create_directories(u.dir / "data/ui/layouts/beta.sexp");
    extract::UiAssetUses uses;
    FamilyManifest manifest;
    const auto result = uifamily_test::ui_run(
        [&] { return extract::write_screen_layouts(u.disc, u.context, kScreenRows, uses, manifest); });
    EXPECT_FALSE(result.result);
    EXPECT_EQ(result.err, "ui: can't write " + u.context.out_dir + "/ui/layouts/beta.sexp\n");
    EXPECT_EQ(result.out, "");
    // alpha sorts before beta, so its entry is already in the manifest when beta fails.
    ASSERT_EQ(manifest.entries.size(), 1u);
    EXPECT_TRUE(manifest.entries[0].starts_with("(ui-layouts (screen alpha)"));
    EXPECT_FALSE(std::filesystem::exists(u.dir / "data/ui/layouts/gamma.sexp"));
}

// Equal neighbours are allowed because one sprite or set can have several users, as 857 and 1557
// do above.
TEST(CodeAssetUses, SortedWithTheirScreens)
{
    const auto sprites = extract::code_sprite_uses();
    for (std::size_t i = 1; i < sprites.size(); ++i)
        EXPECT_LE(sprites[i - 1].sprite, sprites[i].sprite);
    for (const extract::CodeSpriteUse& use : sprites)
        EXPECT_NE(std::string(use.screen), "") << use.sprite;
    const auto loads = extract::code_set_loads();
    for (std::size_t i = 1; i < loads.size(); ++i)
        EXPECT_LE(loads[i - 1].asset, loads[i].asset);
}
