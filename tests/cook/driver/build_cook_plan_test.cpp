/*
 * Builds cook plans from small made-up data folders and compares the packs, tables and messages
 * that come out with literal text. Each test writes the five input files into a temporary folder,
 * points the options at it and calls build_cook_plan, which fills a CoreTables and an error
 * string. Plans are flattened to lines of text, so a wrong item, order or flag shows up as a
 * differing line. Most expectations sit in case tables run by one shared loop; the other tests
 * look at manifest rows, texture order, missing files, badly encoded names and refused names. Only
 * the planning step runs here, so no pack is written.
 */
#include "cook/driver/build_cook_plan.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

// The five files of the data folder a plan is built from; empty tables by default.
struct PlanFiles {
    // The order of these fields matters, because the case tables fill them by position: manifest,
    // images, stages, fighters, graphs. Fields left off at the end stay empty.
    std::string manifest = {};
    std::string images = {};
    std::string stages = {};
    std::string fighters = {};
    std::string graphs = {};
};

// Writes all five files even when their text is empty, because an empty file is a valid input
// while a missing one makes build_cook_plan fail, as ReaderFailuresStopThePlan shows.
void write_plan_files(const qt_test::TempDir& dir, const PlanFiles& f)
{
    qt_test::write_file(dir / "manifest.sexp", f.manifest);
    qt_test::write_file(dir / "ui/images.sexp", f.images);
    qt_test::write_file(dir / "tables/stage_scene.sexp", f.stages);
    qt_test::write_file(dir / "tables/fighter_assets.sexp", f.fighters);
    qt_test::write_file(dir / "tables/sv_graphs.sexp", f.graphs);
}

// The data folder is the temporary folder itself. The packs folder is only named here, not
// created, which is enough for planning.
CookOptions plan_options(const qt_test::TempDir& dir)
{
    CookOptions options;
    options.data_folder = dir.path().string();
    options.packs_folder = (dir / "packs").string();
    return options;
}

// "pack NAME" then one "KIND ID 'NAME' FLAGS" line per item, for every pack in order.
std::vector<std::string> plan_dump(const CookPlan& plan)
{
    std::vector<std::string> out;
    for (const PackPlan& pack : plan.packs) {
        out.push_back("pack " + pack.name);
        // Items keep the order the plan holds them in, so the comparison also checks placement
        // within a pack.
        for (const PackPlanItem& item : pack.items) {
            // Kind, id and flags are printed as plain numbers, and the quotes make an empty name
            // visible. In the expected lines, 2 is a model set, 3 a motion set, 4 a collision grid
            // and 5 a table, layout, route graph or text file. An id of -1 marks an item without
            // an asset id, so "2 194 'g/194' 0" is model set 194 with flags 0.
            out.push_back(std::to_string(item.kind) + " " + std::to_string(item.id) + " '" + item.name +
                          "' " + std::to_string(item.flags));
        }
    }
    return out;
}

// Flattens a manifest row to one line. A row without slots prints "slots=-1,0" and one without a
// texture set prints "set=-1", so the defaults are checked too.
std::string row_dump(const ManifestEntry& row)
{
    return row.kind + " " + row.dir + " pack=" + row.pack + " slots=" + std::to_string(row.first_slot) + "," +
           std::to_string(row.slot_count) + " set=" + std::to_string(row.texture_set);
}

// The core pack of a manifest without tables, timelines, font or standard images.
const std::vector<std::string> kBareCore = {"pack core",
                                            "6 -1 '' 0",
                                            "7 -1 '' 0",
                                            "8 -1 '' 0",
                                            "9 -1 '' 0",
                                            "5 -1 'ui/images.sexp' 0",
                                            "10 -1 'gs_art.sexp' 0"};
// These close the battle pack in every expected plan, even for an empty manifest. The "pack
// battle" line is not part of the list, because a case may need to put its own battle items
// between that line and the pictures.
const std::vector<std::string> kBattlePictures = {
    "0 -1 'textures/systemdata/bump_light.png' 0", "0 -1 'textures/systemdata/yurayuraTest.png' 0",
    "0 -1 'textures/systemdata/wave02.png' 0", "0 -1 'textures/systemdata/muteki01.png' 0"};

// Joins the parts in the order given, with no separator, so a case can mix the shared lists with
// its own lines. A part may continue the pack begun by the part before it: lines placed right
// after kBareCore still belong to the core pack.
std::vector<std::string> plan_lines_joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const std::vector<std::string>& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// One row of a case table: the label shown when a check fails, the input files, and the full
// expected plan_dump.
struct PlanCase {
    const char* name;
    PlanFiles files;
    std::vector<std::string> packs;
};

// Runs every case in the half-open range from begin to end. A failed ASSERT_TRUE returns from this
// function, so the cases after it are not run, while a failed EXPECT_EQ lets the loop go on.
void expect_plans(const PlanCase* begin, const PlanCase* end)
{
    for (const PlanCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->name);
        // A new folder for each case, so no file of an earlier case can reach a later plan.
        qt_test::TempDir dir;
        write_plan_files(dir, c->files);
        CoreTables tables;
        std::string error;
        ASSERT_TRUE(build_cook_plan(plan_options(dir), tables, error)) << error;
        // The CoreTables filled by build_cook_plan is passed where a CookPlan is expected, so the
        // dump reads the plan straight out of the tables.
        EXPECT_EQ(plan_dump(tables), c->packs);
        // The input files as the plan records them, relative to the data folder. The order is
        // fixed and differs from the order write_plan_files writes them in.
        const std::vector<std::string> sources = {"manifest.sexp", "tables/stage_scene.sexp",
                                                  "tables/fighter_assets.sexp", "tables/sv_graphs.sexp",
                                                  "ui/images.sexp"};
        // Checked for every case, so all five inputs must be listed even when some of them are
        // empty.
        EXPECT_EQ(tables.inputs, sources);
    }
}

// Inputs at the borders of the rules. When id 300 is given twice, the item comes from the last
// line, 'textures/b/y.png', but the pack is still called cab_a after the first line's source.
// Selectors 8 and -1 fall outside the stage range, and a stage row with just a name has nothing to
// pack, so neither makes a stage pack. A motion set without a source still gets a pack, named
// "cab_" with nothing after it.
TEST(BuildCookPlan, EdgeCases)
{
    // An item is kept once per pack, not once per plan: texture set 400 appears in battle through
    // model set 194 and again in paint_0, yet set 401, reached through model sets 216 and 184, is
    // listed only after the first of them. A standard image tied to screens is planned as kind 0
    // in core and as kind 1 in each screen pack. Layout packs drop the folder and just the last
    // extension, so "a.b.sexp" gives screen_a.b, and the dot in "ui/x.d/lay" is not taken for an
    // extension.
    const PlanCase cases[] = {
        {"only table, timeline and font lines: core and battle",
         {"(table (file \"tables/a.sexp\"))\n(ui-timeline (file \"ui/t.sexp\"))\n"
          "(font (file \"font/f.png\") (map \"font/m.sexp\"))\n",
          "(standard-image (file \"s.png\"))\n"},
         plan_lines_joined(
             {{"pack core", "6 -1 '' 0", "7 -1 '' 0", "8 -1 '' 0", "9 -1 '' 0", "5 -1 'tables/a.sexp' 0",
               "5 -1 'ui/images.sexp' 0", "10 -1 'gs_art.sexp' 0", "5 -1 'ui/t.sexp' 0",
               "1 -1 'font/f.png' 0", "5 -1 'font/m.sexp' 0", "0 -1 'ui/images/s.png' 0", "pack battle"},
              kBattlePictures})},
        {"an id twice: the last line is placed once",
         {"(texture-set (asset 300) (dir \"textures/a\") (source \"A\") (texture (file \"x.png\")))\n"
          "(texture-set (asset 300) (dir \"textures/b\") (source \"B\") (texture (file \"y.png\")))\n"},
         plan_lines_joined(
             {kBareCore, {"pack battle"}, kBattlePictures, {"pack cab_a", "0 300 'textures/b/y.png' 0"}})},
        {"a stage with nothing and route graphs outside 0 to 7: no stage pack",
         {"(nav-graph (file \"nav/n.sexp\") (selectors 8 -1))\n", "", "(stage (selector 2) (name \"x\"))\n"},
         plan_lines_joined({kBareCore, {"pack battle"}, kBattlePictures})},
        {"a battle model set's texture set also in a paint",
         {"(model-set (asset 194) (file \"models/m.gltf\") (texture-set 400))\n"
          "(texture-set (asset 400) (dir \"textures/t\") (texture (file \"p.png\")))\n",
          "", "", "(part-paints (leg 0 400))\n"},
         plan_lines_joined({kBareCore,
                            {"pack battle", "2 194 'models/m.gltf' 0", "0 400 'textures/t/p.png' 0"},
                            kBattlePictures,
                            {"pack paint_0", "0 400 'textures/t/p.png' 0"}})},
        {"a standard image on two screens",
         {"", "(standard-image (file \"s.png\") (screens title garage))\n"},
         plan_lines_joined({kBareCore,
                            {"0 -1 'ui/images/s.png' 0", "pack battle"},
                            kBattlePictures,
                            {"pack screen_title", "1 -1 'ui/images/s.png' 0", "pack screen_garage",
                             "1 -1 'ui/images/s.png' 0"}})},
        {"layout stems: two dots, no dot, a dot in a folder",
         {"(ui-layouts (file \"ui/layouts/a.b.sexp\"))\n(ui-layouts (file \"ui/layouts/plain\"))\n"
          "(ui-layouts (file \"ui/x.d/lay\"))\n"},
         plan_lines_joined({kBareCore,
                            {"pack battle"},
                            kBattlePictures,
                            {"pack screen_a.b", "5 -1 'ui/layouts/a.b.sexp' 0", "pack screen_plain",
                             "5 -1 'ui/layouts/plain' 0", "pack screen_lay", "5 -1 'ui/x.d/lay' 0"}})},
        {"one texture through two model sets is kept once",
         {"(model-set (asset 216) (file \"models/a.gltf\") (texture-set 401))\n"
          "(model-set (asset 184) (file \"models/b.gltf\") (texture-set 401))\n"
          "(texture-set (asset 401) (dir \"textures/u\") (texture (file \"q.png\")))\n"},
         plan_lines_joined({kBareCore,
                            {"pack battle", "2 216 'models/a.gltf' 0", "0 401 'textures/u/q.png' 0",
                             "2 184 'models/b.gltf' 0"},
                            kBattlePictures})},
        {"a leftover line with an empty name",
         {"(motion-set (asset 500) (file \"motions/m.sexp\"))\n"},
         plan_lines_joined(
             {kBareCore, {"pack battle"}, kBattlePictures, {"pack cab_", "3 500 'motions/m.sexp' 0"}})},
    };
    // The table is passed as a pair of pointers, so a new case needs no count to be updated.
    expect_plans(std::begin(cases), std::end(cases));
}

// The main steps of the plan, roughly one case for each. Several inputs are written in an order
// other than the expected one, so the plan's own order is what passes: the battle ids stand
// backwards in the manifest but come out as 194, 216, 184, 185, 1557, 1589. When two font lines
// are given the last wins, and old.png is nowhere in the plan. Route graph selectors 9 5 0 put the
// graph in stage_0 and stage_5, ignore 9, and selector 7 makes a stage pack without any stage row.
TEST(BuildCookPlan, Steps)
{
    // In the parts case the position in a list is the pack number and -1 leaves a gap:
    // "(body-models -1 700)" gives body_1 with the second body motion, 703. The sticker model 701
    // fills body_0 later, after the legs. The leg pack takes the arm motions by position, a before
    // b, so lists 712 713 and 714 come out as 712, 714, 713. Model 700 has flags 1 and so does not
    // bring in its texture set 720, which ends up as a leftover in cab_skin.
    const PlanCase cases[] = {
        {"core: tables in order, timelines, the font, standard images, then ids 213 and 214",
         {"(table (file \"tables/a.sexp\"))\n(table (file \"tables/b.sexp\"))\n(ui-timeline (file "
          "\"ui/t.sexp\"))\n"
          "(font (file \"font/old.png\") (map \"font/old.sexp\"))\n(font (file \"font/f.png\") (map "
          "\"font/m.sexp\"))\n"
          "(model-set (asset 214) (file \"models/214.gltf\") (texture-set 215))\n"
          "(motion-set (asset 213) (file \"motions/213.sexp\"))\n"
          "(texture-set (asset 215) (dir \"textures/215\") (texture (file \"a.png\")) (texture (file "
          "\"b.png\")))\n",
          "(image (file \"free.png\"))\n(standard-image (file \"s1.png\"))\n(standard-image (file "
          "\"s2.png\"))\n"},
         plan_lines_joined({{"pack core", "6 -1 '' 0", "7 -1 '' 0", "8 -1 '' 0", "9 -1 '' 0",
                             "5 -1 'tables/a.sexp' 0", "5 -1 'tables/b.sexp' 0", "5 -1 'ui/images.sexp' 0",
                             "10 -1 'gs_art.sexp' 0", "5 -1 'ui/t.sexp' 0", "1 -1 'font/f.png' 0",
                             "5 -1 'font/m.sexp' 0", "0 -1 'ui/images/s1.png' 0", "0 -1 'ui/images/s2.png' 0",
                             "3 213 'motions/213.sexp' 0", "2 214 'models/214.gltf' 0",
                             "0 215 'textures/215/a.png' 0", "0 215 'textures/215/b.png' 0", "pack battle"},
                            kBattlePictures,
                            {"pack ui_free.png", "1 -1 'ui/images/free.png' 0"}})},
        {"battle: the six ids in their order, then the four pictures",
         {"(motion-set (asset 1589) (file \"m/1589\"))\n(motion-set (asset 1557) (file \"m/1557\"))\n"
          "(collision-grid (asset 185) (file \"c/185\"))\n(motion-set (asset 184) (file \"m/184\"))\n"
          "(motion-set (asset 216) (file \"m/216\"))\n(model-set (asset 194) (file \"g/194\"))\n"},
         plan_lines_joined({kBareCore,
                            {"pack battle", "2 194 'g/194' 0", "3 216 'm/216' 0", "3 184 'm/184' 0",
                             "4 185 'c/185' 0", "3 1557 'm/1557' 0", "3 1589 'm/1589' 0"},
                            kBattlePictures})},
        {"stages: model set and collision by selector, route graphs by selector",
         {"(model-set (asset 600) (file \"s/600\"))\n(collision-grid (asset 601) (file \"c/601\"))\n"
          "(collision-grid (asset 602) (file \"c/602\"))\n"
          "(nav-graph (file \"nav/a.sexp\") (selectors 9 5 0))\n(nav-graph (file \"nav/b.sexp\") (selectors "
          "7))\n",
          "", "(stage (selector 0) (model-set 600) (collision 601))\n(stage (selector 5) (collision 602))\n"},
         plan_lines_joined(
             {kBareCore,
              {"pack battle"},
              kBattlePictures,
              {"pack stage_0", "2 600 's/600' 0", "4 601 'c/601' 0", "5 -1 'nav/a.sexp' 0", "pack stage_5",
               "4 602 'c/602' 0", "5 -1 'nav/a.sexp' 0", "pack stage_7", "5 -1 'nav/b.sexp' 0"}})},
        {"parts: gaps, stickers with flags 1, motions, flags 1 bringing no texture set",
         {"(model-set (asset 700) (file \"g/700\") (source \"x/Body.gltf\") (texture-set 720))\n"
          "(model-set (asset 701) (file \"g/701\"))\n(motion-set (asset 702) (file \"m/702\"))\n"
          "(motion-set (asset 703) (file \"m/703\"))\n(model-set (asset 710) (file \"g/710\"))\n"
          "(motion-set (asset 711) (file \"m/711\"))\n(motion-set (asset 712) (file \"m/712\"))\n"
          "(motion-set (asset 713) (file \"m/713\"))\n(motion-set (asset 714) (file \"m/714\"))\n"
          "(texture-set (asset 720) (dir \"t/720\") (source \"Skin\") (texture (file \"a.png\")))\n",
          "", "",
          "(body-models -1 700)\n(body-sticker-models 701)\n(body-motions 702 703)\n(leg-models 710)\n"
          "(leg-motions 711)\n(arm-a-motions 712 713)\n(arm-b-motions 714)\n"},
         plan_lines_joined(
             {kBareCore,
              {"pack battle"},
              kBattlePictures,
              {"pack body_1", "2 700 'g/700' 1", "3 703 'm/703' 0", "pack leg_0", "2 710 'g/710' 1",
               "3 711 'm/711' 0", "3 712 'm/712' 0", "3 714 'm/714' 0", "3 713 'm/713' 0", "pack body_0",
               "2 701 'g/701' 1", "3 702 'm/702' 0", "pack cab_skin", "0 720 't/720/a.png' 0"}})},
        {"arms and backs get part packs in their order; paints with an empty list leave a gap",
         {"(model-set (asset 740) (file \"g/740\"))\n(model-set (asset 741) (file \"g/741\"))\n"
          "(model-set (asset 742) (file \"g/742\"))\n(model-set (asset 743) (file \"g/743\"))\n"
          "(motion-set (asset 730) (file \"m/730\"))\n(motion-set (asset 731) (file \"m/731\"))\n"
          "(motion-set (asset 732) (file \"m/732\"))\n",
          "", "",
          "(back-b-models 743)\n(back-a-models 742)\n(arm-b-models 741)\n(arm-a-models -1 740)\n"
          "(part-paints (leg 0 730 731) (arm 1) (back 2 732))\n"},
         plan_lines_joined(
             {kBareCore,
              {"pack battle"},
              kBattlePictures,
              {"pack arm_a_1", "2 740 'g/740' 1", "pack arm_b_0", "2 741 'g/741' 1", "pack back_a_0",
               "2 742 'g/742' 1", "pack back_b_0", "2 743 'g/743' 1", "pack paint_0", "3 730 'm/730' 0",
               "3 731 'm/731' 0", "pack paint_2", "3 732 'm/732' 0"}})},
        {"screens from layouts then images; free images by first folder",
         {"(ui-layouts (file \"ui/layouts/title.sexp\"))\n",
          "(image (file \"shop/a.png\"))\n(image (file \"b.png\"))\n(image (file \"t/c.png\") (screens "
          "title))\n"
          "(image (file \"shop/d/e.png\") (screens))\n(standard-image (file \"std.png\"))\n"},
         plan_lines_joined(
             {kBareCore,
              {"0 -1 'ui/images/std.png' 0", "pack battle"},
              kBattlePictures,
              {"pack screen_title", "5 -1 'ui/layouts/title.sexp' 0", "1 -1 'ui/images/t/c.png' 0",
               "pack ui_shop", "1 -1 'ui/images/shop/a.png' 0", "1 -1 'ui/images/shop/d/e.png' 0",
               "pack ui_b.png", "1 -1 'ui/images/b.png' 0"}})},
        {"the text pack in manifest order",
         {"(text-lines (file \"text/l.sexp\"))\n(scripts (file \"text/s.sexp\"))\n"
          "(text-strings (file \"text/t.sexp\"))\n"},
         plan_lines_joined(
             {kBareCore,
              {"pack battle"},
              kBattlePictures,
              {"pack text", "5 -1 'text/l.sexp' 0", "5 -1 'text/s.sexp' 0", "5 -1 'text/t.sexp' 0"}})},
        {"leftovers by kind word, a texture set placed by its model set skipped later",
         {"(texture-set (asset 800) (dir \"t/800\") (source \"T\") (texture (file \"a.png\")))\n"
          "(collision-grid (asset 801) (file \"c/801\") (source \"C.x\"))\n"
          "(motion-set (asset 802) (file \"m/802\") (source \"dir/M-1.sexp\"))\n"
          "(model-set (asset 803) (file \"g/803\") (source \"D+1\") (texture-set 800))\n"},
         plan_lines_joined({kBareCore,
                            {"pack battle"},
                            kBattlePictures,
                            {"pack cab_d", "2 803 'g/803' 0", "0 800 't/800/a.png' 0", "pack cab_m_1",
                             "3 802 'm/802' 0", "pack cab_c", "4 801 'c/801' 0"}})},
        {"duplicates: the first (kind, name) of a pack stays, other kinds of one name too",
         {"(ui-layouts (file \"ui/s.sexp\"))\n(ui-layouts (file \"ui/s.sexp\"))\n"
          "(nav-graph (file \"nav/a.sexp\") (selectors 1 1))\n(font (file \"ui/images/x.png\"))\n",
          "(image (file \"x.png\") (screens s s))\n(standard-image (file \"x.png\") (screens s))\n"},
         plan_lines_joined({kBareCore,
                            {"1 -1 'ui/images/x.png' 0", "0 -1 'ui/images/x.png' 0", "pack battle"},
                            kBattlePictures,
                            {"pack stage_1", "5 -1 'nav/a.sexp' 0", "pack screen_s", "5 -1 'ui/s.sexp' 0",
                             "1 -1 'ui/images/x.png' 0"}})},
        {"a model set whose texture sets loop back through model sets ends",
         {"(model-set (asset 194) (file \"g/194\") (texture-set 216))\n"
          "(model-set (asset 216) (file \"g/216\") (texture-set 194))\n"},
         plan_lines_joined(
             {kBareCore, {"pack battle", "2 194 'g/194' 0", "2 216 'g/216' 0"}, kBattlePictures})},
        {"a font without a map plans no map",
         {"(font (file \"font/f.png\"))\n"},
         plan_lines_joined({kBareCore, {"1 -1 'font/f.png' 0", "pack battle"}, kBattlePictures})},
    };
    // Leftovers are grouped by kind, model sets before motion sets before collision grids,
    // whatever their manifest order. Their pack names come from the source: "dir/M-1.sexp" becomes
    // m_1 and "D+1" becomes d. Texture set 800 gets no pack of its own because model set 803 has
    // already placed it. Within a pack, kind and name together decide what is a duplicate, so
    // x.png stays in core both as kind 1 for the font and as kind 0 for the standard image. That
    // rule lets model sets 194 and 216, which point at each other, appear once each.
    expect_plans(std::begin(cases), std::end(cases));
}

// Checks the table of manifest rows by id rather than the packs. Id 9 is given twice: the later
// row replaces file and slots as a whole, so the first line's slot 1 is gone, but the pack stays
// "cab_" from the first line, which had no source, and not one named after "Nine".
TEST(BuildCookPlan, ManifestTableRows)
{
    qt_test::TempDir dir;
    PlanFiles files;
    files.manifest = "(model-set (asset 194) (file \"g/194\") (slots 4 2) (texture-set 400))\n"
                     "(texture-set (asset 400) (dir \"t/400\") (texture (file \"a.png\")))\n"
                     "(motion-set (asset 9) (file \"m/9\") (slots 1))\n"
                     "(motion-set (asset 9) (file \"m/9b\") (source \"Nine\"))\n"
                     "(collision-grid (asset 10) (file \"c/10\") (source \"Ten\"))\n";
    // Puts texture set 400 in paint_0 as well. Its row must still say battle, the first pack that
    // placed it.
    files.fighters = "(part-paints (leg 0 400))\n";
    write_plan_files(dir, files);
    CoreTables tables;
    std::string error;
    ASSERT_TRUE(build_cook_plan(plan_options(dir), tables, error)) << error;
    std::vector<std::string> rows;
    // The rows come out in ascending id order, not in manifest order, and the expected list relies
    // on that.
    for (const auto& [id, row] : tables.manifest) {
        rows.push_back(std::to_string(id) + " " + row_dump(row));
    }
    const std::vector<std::string> expected = {
        "9 motion-set m/9b pack=cab_ slots=-1,0 set=-1",
        "10 collision-grid c/10 pack=cab_ten slots=-1,0 set=-1",
        "194 model-set g/194 pack=battle slots=4,2 set=400",
        "400 texture-set t/400 pack=battle slots=-1,0 set=-1",
    };
    EXPECT_EQ(rows, expected);
}

// The texture list is sorted by full name, and entries with equal names keep the order they had
// before. Both x.png files under "t/b" share one name, so the DXT1 entry of set 1 must stay ahead
// of the DXT5 entry of set 3.
TEST(BuildCookPlan, TexturesSortedStably)
{
    qt_test::TempDir dir;
    PlanFiles files;
    // Folder and file are joined before sorting: set 4 gives "t" plus "b", which is "t/b", and
    // that sorts ahead of "t/b/x.png" because it is a prefix of it.
    files.manifest =
        "(texture-set (asset 1) (dir \"t/b\") (texture (file \"x.png\") (format DXT1) (size 8 4)))\n"
        "(texture-set (asset 2) (dir \"t/a\") (texture (file \"y.png\")) (texture (file \"x.png\")))\n"
        "(texture-set (asset 3) (dir \"t/b\") (texture (file \"x.png\") (format DXT5) (size 2 2)))\n"
        "(texture-set (asset 4) (dir \"t\") (texture (file \"b\")))\n";
    write_plan_files(dir, files);
    CoreTables tables;
    std::string error;
    ASSERT_TRUE(build_cook_plan(plan_options(dir), tables, error)) << error;
    std::vector<std::string> names;
    for (const CookPlanTexture& t : tables.textures) {
        // A texture without a format prints an empty word, seen as two spaces in the expected
        // text, and one without a size prints -1x-1.
        names.push_back(t.name + " " + t.source_format + " " + std::to_string(t.width) + "x" +
                        std::to_string(t.height));
    }
    const std::vector<std::string> expected = {"t/a/x.png  -1x-1", "t/a/y.png  -1x-1", "t/b  -1x-1",
                                               "t/b/x.png DXT1 8x4", "t/b/x.png DXT5 2x2"};
    EXPECT_EQ(names, expected);
    // With two entries of the same name, the lookup must give the first, which is why the stable
    // order matters.
    const CookPlanTexture* first = find_texture_entry(tables.textures, "t/b/x.png");
    // Has to be fatal, since the next line reads through the pointer.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->source_format, "DXT1");
}

// Each of the five inputs is required. Without one, the build returns false with a message giving
// the full path, and for the manifest also a hint on how to get it.
TEST(BuildCookPlan, ReaderFailuresStopThePlan)
{
    struct Case {
        const char* name;
        const char* missing; // the file removed from a complete folder
        const char* error;   // after the folder's path
    };
    const Case cases[] = {
        {"manifest", "manifest.sexp", "can't open DIR/manifest.sexp: run gs_extract first (docs/assets)"},
        {"stage table", "tables/stage_scene.sexp", "can't open DIR/tables/stage_scene.sexp"},
        {"graphs", "tables/sv_graphs.sexp", "can't open DIR/tables/sv_graphs.sexp"},
        {"fighter assets", "tables/fighter_assets.sexp", "can't open DIR/tables/fighter_assets.sexp"},
        {"image list", "ui/images.sexp", "can't open DIR/ui/images.sexp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qt_test::TempDir dir;
        // Starts from a complete folder of empty files, so the one removed next is the only
        // possible cause of the failure.
        write_plan_files(dir, {});
        std::filesystem::remove(dir / c.missing);
        CoreTables tables;
        std::string error;
        EXPECT_FALSE(build_cook_plan(plan_options(dir), tables, error));
        std::string expected = c.error;
        // DIR stands for the temporary path, known only at run time. Each error text must contain
        // it, because replace throws std::out_of_range when find returns npos.
        expected.replace(expected.find("DIR"), 3, dir.path().string());
        EXPECT_EQ(error, expected);
    }
}

// A name that is no UTF-8 text is refused by the index, with its line, before any picture of
// that name is looked for; well-formed text of every length passes.
TEST(BuildCookPlan, AnImageIndexThatIsNotUtf8NamesItsLine)
{
    // The expected line doubles as the expected outcome: 0 means the plan must be built, and any
    // other value is the line the error must name.
    struct Case {
        const char* what;
        std::string name;
        int line; // 0: read
    };
    // A \x escape takes in every hex digit that follows it, so each one here ends at another
    // backslash, at a dot or at the closing quote. A new name that goes on with a letter from a to
    // f or a digit has to be split into two literals.
    const Case cases[] = {
        {"two to four bytes", "\xc3\xa9\xe3\x81\x82\xf0\x9f\x99\x82.png", 0},
        {"bytes no text starts with", "\xff\xfe.png", 2},
        {"a continuation byte alone", "a\x80.png", 2},
        {"an overlong form", "\xc0\xaf.png", 2},
        {"a surrogate", "\xed\xa0\x80.png", 2},
        {"past U+10FFFF", "\xf4\x90\x80\x80.png", 2},
        {"cut at the end", "x\xe3\x81", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qt_test::TempDir dir;
        PlanFiles files;
        // The tested name stands on the second line, after a good one, so a reader that always
        // reported the first line would fail. For the name cut at the end, the closing quote comes
        // where the next byte of the character should be.
        files.images = "(image (id 1) (file \"ok.png\"))\n(image (id 2) (file \"" + c.name + "\"))\n";
        write_plan_files(dir, files);
        CoreTables tables;
        std::string error;
        // Whatever is printed while planning is captured and dropped; only the result and the
        // error string count here.
        testing::internal::CaptureStderr();
        const bool built = build_cook_plan(plan_options(dir), tables, error);
        testing::internal::GetCapturedStderr();
        // One check covers both directions: good text must build and bad text must not.
        EXPECT_EQ(built, c.line == 0) << error;
        if (c.line != 0) {
            EXPECT_EQ(error, "can't parse " + dir.path().string() + "/ui/images.sexp: not UTF-8 at line " +
                                 std::to_string(c.line));
        }
    }
}

// A refused name costs only the item that carries it. The build still succeeds, each refusal
// prints one line to stderr, and everything else is planned as usual.
TEST(BuildCookPlan, NamesThatAreNotPlainAreLeftOut)
{
    qt_test::TempDir dir;
    PlanFiles files;
    // The refused forms are a ".." step at the start, in the middle or alone, a leading slash, an
    // empty name from "(table)", and a doubled slash. Refusal is per name: texture set 216 loses
    // ../x.png but keeps y.png, and the font keeps its picture while its map is dropped.
    files.manifest =
        "(table (file \"../etc/passwd\"))\n(table (file \"tables/ok.sexp\"))\n(table)\n"
        "(model-set (asset 194) (file \"/abs.gltf\"))\n"
        "(texture-set (asset 216) (dir \"t/ok\") (texture (file \"../x.png\")) (texture (file \"y.png\")))\n"
        "(ui-layouts (file \"ui/a//b.sexp\"))\n(scripts (file \"text/../../s\"))\n"
        "(font (file \"font/f.png\") (map \"/m.sexp\"))\n(nav-graph (file \"..\") (selectors 0))\n";
    // The second image asks for two screens. "a/b" can't be part of a pack name, so just that
    // screen is dropped and screen_good still gets the picture.
    files.images = "(image (file \"../z.png\"))\n(image (file \"ok.png\") (screens \"a/b\" good))\n";
    write_plan_files(dir, files);
    CoreTables tables;
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(build_cook_plan(plan_options(dir), tables, error)) << error;
    const std::string printed = testing::internal::GetCapturedStderr();
    const std::string manifest = dir.path().string() + "/manifest.sexp";
    const std::string images = dir.path().string() + "/ui/images.sexp";
    // Begins with the quote that closes the name, so each message below is a prefix, the name and
    // this tail.
    const std::string tail = "\" is not a plain relative name; left out of the plan\n";
    // The messages follow the order of planning, not of the file: the asset rows are reported
    // before the tables that precede them in the manifest. Texture and image names are shown after
    // joining with their folder, as in "t/ok/../x.png". The piece for ".." already carries its
    // closing quote, so the tail is added there without its first character.
    EXPECT_EQ(printed, "cook: " + manifest + ": \"/abs.gltf" + tail + "cook: " + manifest +
                           ": \"t/ok/../x.png" + tail + "cook: " + manifest + ": \"../etc/passwd" + tail +
                           "cook: " + manifest + ": \"" + tail + "cook: " + manifest + ": \"ui/a//b.sexp" +
                           tail + "cook: " + manifest + ": \"text/../../s" + tail + "cook: " + manifest +
                           ": \"/m.sexp" + tail + "cook: " + manifest + ": \"..\"" + tail.substr(1) +
                           "cook: " + images + ": \"ui/images/../z.png" + tail + "cook: " + images +
                           ": \"screen_a/b\" can't name a pack; left out of the plan\n");
    EXPECT_EQ(
        plan_dump(tables),
        plan_lines_joined({{"pack core", "6 -1 '' 0", "7 -1 '' 0", "8 -1 '' 0", "9 -1 '' 0",
                            "5 -1 'tables/ok.sexp' 0", "5 -1 'ui/images.sexp' 0", "10 -1 'gs_art.sexp' 0",
                            "1 -1 'font/f.png' 0", "pack battle", "0 216 't/ok/y.png' 0"},
                           kBattlePictures,
                           {"pack screen_good", "1 -1 'ui/images/ok.png' 0"}}));
    // A refused asset must not enter the table of rows either, or it could still be found by its
    // id.
    EXPECT_FALSE(tables.manifest.contains(194));
    // The font picture and ok.png are planned as items but are not in this list, which leaves the
    // one accepted picture of the texture set. The check is fatal because the next line reads
    // element 0.
    ASSERT_EQ(tables.textures.size(), 1u);
    EXPECT_EQ(tables.textures[0].name, "t/ok/y.png");
}

} // namespace
