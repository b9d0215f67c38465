/*
 * Feeds the HUD loader small packs made from path-to-text maps and checks the state, the error
 * text and the exact stderr output. Three entry points are covered: identity_tables_read appends
 * the name and profile lists, hud_tables_load reads those and fills the layout, and hud_load runs
 * the table load until it has succeeded once and then resets the HUD for each fight. Helpers mark
 * the layout or seed stale values first, so that a place the loader left alone can be told from
 * one it wrote. Output is compared as a whole string, so the order of messages matters too.
 */
#include "battle/hud/hud_load.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_test_packs.h"
#include "battle/hud/identity_tables_read.h"
#include "world/world.h"

namespace {

// Layout files with the given texts and identity tables that read.
std::map<std::string, std::string> hud_load_files(const std::string& hud_text, const std::string& battle_text)
{
    // A complete set for a successful load, from which tests erase one file to get a failure. It
    // holds no tables/barks.sexp, hence the last line of kHudLoadLines.
    return {
        {"ui/layouts/hud.sexp", hud_text},
        {"ui/layouts/battle.sexp", battle_text},
        {"tables/identities.sexp", "(identity (id 0) (name \"A\"))"},
        {"tables/pilots.sexp", "(pilot (id 0) (identity 0))"},
        {"tables/chips.sexp", "(chip (id 0) (name \"C\"))"},
        {"tables/reaction_profiles.sexp", "(reaction_profile (id 0) (barks 1 2))"},
    };
}

// A table of placed rows whose sprites count from first.
std::string hud_rows_table(const std::string& name, int rows, int first)
{
    // With rows 5 and first 200 the sprites are 200 to 204. Every other field is left out of the
    // row, so it comes out at its default.
    std::string text = "(table " + name + " (layout HudRow)";
    for (int i = 0; i < rows; ++i)
        text += " (row (sprite " + std::to_string(first + i) + "))";
    return text + ")\n";
}

std::string hud_values_table(const std::string& name, const std::string& values)
{
    // The values go in as raw text, so a test can pass odd spellings such as nan, 1e10 or 0x10.
    return "(table " + name + " (layout float) (values " + values + "))\n";
}

// A layout whose places all hold a marker, so what a table leaves alone shows.
hud::HudLayout hud_marked_layout()
{
    // Only the fields set here are marked; others, such as layout_4p, keep their defaults. A test
    // that a place was left alone has to look at one of the marked fields.
    hud::HudLayout layout;
    hud::HudLayoutRow marker;
    marker.sprite = 999;
    layout.layout_1p.fill(marker);
    layout.layout_2p.fill(marker);
    layout.ammo_digits_left.fill(77);
    layout.meter_bar_cells.fill({77, 77});
    layout.cloak_arrows.fill({7.0f, 7.0f, 7.0f});
    layout.vs_empty_view.fill({7.0f, 7.0f});
    layout.view_switch_dx.fill(7.0f);
    for (auto& group : layout.weapon_layouts)
        group.fill(marker);
    return layout;
}

// The state sits on the heap and outlives the packs, which are destroyed when hud_tables_run
// returns; tests read only what the load put into the state.
struct HudTablesRun {
    bool ok = false;
    std::string error;
    std::string printed;
    std::unique_ptr<hud::HudState> hud = std::make_unique<hud::HudState>();
};

HudTablesRun hud_tables_run(const std::map<std::string, std::string>& files)
{
    HudTestPacks packs(files);
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    EXPECT_TRUE(packs.opened()) << packs.error();
    HudTablesRun run;
    // The markers must be in place before the load, or untouched places could not be told from
    // loaded ones.
    run.hud->layout = hud_marked_layout();
    testing::internal::CaptureStderr();
    run.ok = hud::hud_tables_load(*run.hud, packs.ui(), run.error);
    run.printed = testing::internal::GetCapturedStderr();
    return run;
}

// The order is that of the loader's messages, since hud_missing_lines joins these names into the
// exact text expected on stderr. A table added to the loader needs its name here at the same
// position.
constexpr const char* kHudTableNames[] = {
    "hud_layout_1p",
    "hud_layout_2p",
    "hud_layout_4p",
    "hud_weapon_layouts",
    "hud_vs_marks_1view",
    "hud_vs_marks_2view",
    "hud_ammo_digits_1view_left",
    "hud_ammo_digits_1view_right",
    "hud_ammo_digits_left",
    "hud_ammo_digits_4view_right",
    "hud_ammo_digits_2view_right",
    "hud_meter_walk_cells",
    "hud_meter_bar_cells",
    "hud_meter_speed_cells",
    "hud_meter_jump_cells",
    "hud_cloak_arrows",
    "hud_view_switch_dx",
    "hud_view_switch_dworld",
    "battle_sprites",
    "vs_empty_view_x",
    "vs_empty_view_y",
};

// Builds the expected stderr by walking kHudTableNames and leaving out the names in present. The
// order of present does not matter; an empty list gives a line for each of the 21 tables.
std::string hud_missing_lines(std::initializer_list<const char*> present)
{
    std::string lines;
    for (const char* name : kHudTableNames) {
        bool found = false;
        for (const char* p : present)
            found = found || std::string(p) == name;
        if (!found)
            lines += std::string("hud: no table ") + name + "\n";
    }
    return lines;
}

TEST(HudTablesLoad, EveryMissingTableIsNamedAndChangesNothing)
{
    // Both an empty text and one with only a ;; line count as readable files without tables, so
    // the load succeeds and merely reports what it did not find.
    const HudTablesRun run = hud_tables_run(hud_load_files("", ";; none"));
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.printed, hud_missing_lines({}));
    const hud::HudLayout marked = hud_marked_layout();
    EXPECT_EQ(run.hud->layout.layout_1p, marked.layout_1p);
    EXPECT_EQ(run.hud->layout.ammo_digits_left, marked.ammo_digits_left);
    EXPECT_EQ(run.hud->layout.vs_empty_view, marked.vs_empty_view);
    // The identity tables were read all the same.
    EXPECT_EQ(run.hud->identities.identity_names, std::vector<std::string>{"A"});
}

TEST(HudTablesLoad, ShortLongAndOddTables)
{
    // Each table hits its own edge: 20 rows for 18 places, 5 rows for 18, 23 rows over groups of
    // 22, ten values for 8 places, five values for pairs, and one value too many in the two view
    // tables taken together.
    std::string text = hud_rows_table("hud_layout_1p", 20, 100) + hud_rows_table("hud_layout_2p", 5, 200) +
                       hud_rows_table("hud_weapon_layouts", 23, 300) +
                       hud_values_table("hud_ammo_digits_left", "3.9 -2.7 1e10 -1e10 nan inf -inf 0x10 9 9") +
                       hud_values_table("hud_meter_bar_cells", "1 2 3.5 -4.5 5") +
                       hud_values_table("hud_cloak_arrows", "1 2 3 4 5 6 7") +
                       hud_values_table("hud_view_switch_dx", "0.1 1e300") +
                       hud_values_table("vs_empty_view_x", "9") +
                       hud_values_table("vs_empty_view_y", "0 1 2 3 4 5 6 7") +
                       "(table battle_sprites (layout SpriteSlot) (row (sprite 4) (x 2)) (row (sprite 5)))\n";
    const HudTablesRun run = hud_tables_run(hud_load_files(text, ""));
    ASSERT_TRUE(run.ok) << run.error;
    // Only the absent tables are reported: neither surplus rows, short tables nor out-of-range
    // numbers print anything.
    EXPECT_EQ(run.printed, hud_missing_lines({"hud_layout_1p", "hud_layout_2p", "hud_weapon_layouts",
                                              "hud_ammo_digits_left", "hud_meter_bar_cells",
                                              "hud_cloak_arrows", "hud_view_switch_dx", "vs_empty_view_x",
                                              "vs_empty_view_y", "battle_sprites"}));
    const hud::HudLayout& layout = run.hud->layout;
    // Rows 118 and 119 have no place and are dropped.
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(layout.layout_1p[std::size_t(i)].sprite, 100 + i) << i;
    // A short table writes its 5 rows and leaves the other 13 places with the marker.
    for (int i = 0; i < 18; ++i)
        EXPECT_EQ(layout.layout_2p[std::size_t(i)].sprite, i < 5 ? 200 + i : 999) << i;
    // The row named only its sprite, so the remaining nine values are the defaults of a row that
    // is read.
    EXPECT_EQ(layout.layout_2p[0],
              (hud::HudLayoutRow{200, 0.0f, 0.0f, 1.0f, 1.0f, 257, 0, 0.0f, 0.0f, 0.0f}));
    for (int i = 0; i < 22; ++i)
        EXPECT_EQ(layout.weapon_layouts[0][std::size_t(i)].sprite, 300 + i) << i;
    // The groups are filled as one run of rows: the 23rd row, sprite 300 + 22 = 322, is the first
    // of group 1, and the marker follows it.
    EXPECT_EQ(layout.weapon_layouts[1][0].sprite, 322);
    EXPECT_EQ(layout.weapon_layouts[1][1].sprite, 999);
    EXPECT_EQ(layout.weapon_layouts[4][21].sprite, 999);
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Numbers are cut towards zero, so 3.9 gives 3 and -2.7 gives -2. Values outside the int32
    // range, infinities included, stop at its ends, nan becomes 0 and 0x10 is read as hex. The two
    // trailing 9s are beyond the eight places.
    EXPECT_EQ(layout.ammo_digits_left, (std::array<std::int32_t, 8>{3, -2, kMax, kMin, 0, kMax, kMin, 16}));
    EXPECT_EQ(layout.meter_bar_cells[0], (hud::CellPair{1, 2}));
    EXPECT_EQ(layout.meter_bar_cells[1], (hud::CellPair{3, -4}));
    // The fifth value has no partner, so the third pair is left whole instead of being half
    // written.
    EXPECT_EQ(layout.meter_bar_cells[2], (hud::CellPair{77, 77}));
    EXPECT_EQ(layout.cloak_arrows[0], (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(layout.cloak_arrows[1], (std::array<float, 3>{4, 5, 6}));
    EXPECT_EQ(layout.cloak_arrows[2], (std::array<float, 3>{7, 7, 7}));
    EXPECT_EQ(layout.view_switch_dx[0], 0.1f);
    // 1e300 is beyond the float range and becomes infinity rather than the largest float.
    EXPECT_EQ(layout.view_switch_dx[1], std::numeric_limits<float>::infinity());
    EXPECT_EQ(layout.view_switch_dx[2], 7.0f);
    // x then y as one sequence, in pairs.
    using View = std::array<float, 2>;
    // The lone x value shifts everything after it: 9 then 0 to 7 makes nine numbers, paired as 9
    // 0, 1 2, 3 4, 5 6, and the last 7 is dropped.
    EXPECT_EQ(layout.vs_empty_view, (std::array<View, 4>{View{9, 0}, View{1, 2}, View{3, 4}, View{5, 6}}));
    // battle_sprites takes its size from the table, unlike the fixed arrays above, so no marker
    // can remain.
    ASSERT_EQ(layout.battle_sprites.size(), 2u);
    EXPECT_EQ(layout.battle_sprites[0].sprite, 4);
    EXPECT_EQ(layout.battle_sprites[0].x, 2.0f);
    EXPECT_EQ(layout.battle_sprites[1].sprite, 5);
}

TEST(HudTablesLoad, OneEmptyViewTableAloneIsNotUsed)
{
    // The y table alone holds enough numbers for all four pairs, yet the field stays marked: both
    // tables must be there before either is used, and only the absent x is reported.
    const HudTablesRun run =
        hud_tables_run(hud_load_files(hud_values_table("vs_empty_view_y", "1 2 3 4 5 6 7 8"), ""));
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.printed, hud_missing_lines({"vs_empty_view_y"}));
    EXPECT_EQ(run.hud->layout.vs_empty_view, hud_marked_layout().vs_empty_view);
}

TEST(HudTablesLoad, TheHudFileComesFirst)
{
    // A table is taken from hud.sexp if it is there and from battle.sexp otherwise: hud_layout_1p
    // gives 10 and not 20, while hud_layout_4p, found only in the second file, gives 30. A table
    // without rows still counts as found.
    const HudTablesRun run = hud_tables_run(
        hud_load_files(hud_rows_table("hud_layout_1p", 1, 10), hud_rows_table("hud_layout_1p", 1, 20) +
                                                                   hud_rows_table("hud_layout_4p", 1, 30) +
                                                                   "(table battle_sprites (layout "
                                                                   "SpriteSlot))"));
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.hud->layout.layout_1p[0].sprite, 10);
    EXPECT_EQ(run.hud->layout.layout_4p[0].sprite, 30);
    EXPECT_TRUE(run.hud->layout.battle_sprites.empty());
}

TEST(HudTablesLoad, AnUnreadableLayoutFileChangesNothing)
{
    std::map<std::string, std::string> files = hud_load_files(hud_rows_table("hud_layout_1p", 3, 10), "");
    // The first file stays readable and has rows to give. They must not reach the layout, so both
    // files have to be read before anything is filled, and the identity files come after them.
    files.erase("ui/layouts/battle.sexp");
    const HudTablesRun run = hud_tables_run(files);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.error, "no pack holds ui/layouts/battle.sexp");
    EXPECT_EQ(run.hud->layout.layout_1p, hud_marked_layout().layout_1p);
    EXPECT_TRUE(run.hud->identities.identity_names.empty());
}

// Reads into the caller's state without clearing it, so a test can read twice and see the lists
// grow. Success comes back through ok and the error text as the result.
std::string hud_identity_read(const std::map<std::string, std::string>& files, hud::HudState& hud, bool& ok)
{
    HudTestPacks packs(files);
    EXPECT_TRUE(packs.opened()) << packs.error();
    std::string error;
    ok = hud::identity_tables_read(hud, packs.ui(), error);
    return error;
}

TEST(HudIdentityTablesRead, ListsByIdWithTheirDefaults)
{
    // The numbers 1 to 40 cover all kBarkTriggers places of profile 0, so place k must hold k + 1.
    std::string forty;
    for (int i = 1; i <= 40; ++i)
        forty += " " + std::to_string(i);
    const std::map<std::string, std::string> files = {
        {"tables/identities.sexp", "(identity (id 2) (name_en \"Two\") (name Foo) (sprite 7))\n"
                                   "(identity (id 0) (name \"Foo\"))"},
        {"tables/pilots.sexp", "(pilot (id 1) (identity 3) (gantrek_identity 4) (reaction 2)) (pilot (id 0))"
                               "(pilot (id 3) (identity 5)) (pilot (id 3) (identity 6) (reaction 0x1))"},
        {"tables/chips.sexp",
         "(chip (id 0) (bark_profile 3) (family 2) (name \"Chip\")) (chip (id 1) (name 12))"},
        {"tables/reaction_profiles.sexp", "(reaction_profile (id 0) (barks" + forty +
                                              "))\n"
                                              "(reaction_profile (id 1) (barks 0x1a nil 010 -1 \"7\"))\n"
                                              "(reaction_profile (id 2))\n"},
    };
    auto hud = std::make_unique<hud::HudState>();
    bool ok = false;
    const std::string error = hud_identity_read(files, *hud, ok);
    ASSERT_TRUE(ok) << error;
    const hud::HudIdentityTables& t = hud->identities;
    // Places follow the id, not the order in the file. No identity has id 1, and that place
    // repeats the record of the next higher id, 2, so two records make three places.
    EXPECT_EQ(t.identity_names_en, (std::vector<std::string>{"", "Two", "Two"}));
    // A name counts only when it is quoted: the bare Foo of id 2 and the bare 12 of chip 1 both
    // read as empty.
    EXPECT_EQ(t.identity_names, (std::vector<std::string>{"Foo", "", ""}));
    EXPECT_EQ(t.identity_sprites, (std::vector<std::int32_t>{-1, 7, 7}));
    // Pilot id 3 is given twice and id 2 not at all: the empty place 2 takes the first record's 5,
    // and place 3 holds the later record's 6.
    EXPECT_EQ(t.pilot_identities, (std::vector<std::int32_t>{-1, 3, 5, 6}));
    EXPECT_EQ(t.pilot_gantrek_identities, (std::vector<std::int32_t>{-1, 4, -1, -1}));
    // The 0x1 of the last pilot comes out as 0, although 0x1a in a bark list gives 26: this field
    // does not take hex.
    EXPECT_EQ(t.pilot_reactions, (std::vector<std::int32_t>{0, 2, 0, 0}));
    EXPECT_EQ(t.chip_bark_profiles, (std::vector<std::int32_t>{3, 0}));
    EXPECT_EQ(t.chip_families, (std::vector<std::int32_t>{2, -1}));
    EXPECT_EQ(t.chip_names, (std::vector<std::string>{"Chip", ""}));
    ASSERT_EQ(t.reaction_profiles.size(), 3u);
    for (int k = 0; k < hud::kBarkTriggers; ++k)
        EXPECT_EQ(t.reaction_profiles[0].barks[std::size_t(k)], k + 1) << k;
    // The list 0x1a nil 010 -1 "7" mixes spellings: hex gives 26, 010 is octal 8, a quoted 7 still
    // counts as 7, and nil leaves place 1 as in an empty profile.
    hud::ReactionProfile five;
    five.barks[0] = 26;
    five.barks[2] = 8;
    five.barks[3] = -1;
    five.barks[4] = 7;
    EXPECT_EQ(t.reaction_profiles[1], five);
    EXPECT_EQ(t.reaction_profiles[2], hud::ReactionProfile{});

    // A second read appends behind the first.
    ASSERT_EQ(hud_identity_read(files, *hud, ok), "");
    EXPECT_TRUE(ok);
    // Three places from each read. The second copy of id 0 sits at place 3, so places 0 to 2 still
    // answer to their ids.
    EXPECT_EQ(hud->identities.identity_names.size(), 6u);
    EXPECT_EQ(hud->identities.reaction_profiles.size(), 6u);
}

TEST(HudIdentityTablesRead, StopsAtTheFirstFileThatFails)
{
    std::map<std::string, std::string> files = hud_load_files("", "");
    files.erase("tables/pilots.sexp");
    auto hud = std::make_unique<hud::HudState>();
    // Starts as true so that the failure itself has to clear it.
    bool ok = true;
    testing::internal::CaptureStderr();
    const std::string error = hud_identity_read(files, *hud, ok);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "no pack holds tables/pilots.sexp");
    // The files are read in the order identities, pilots, chips. What was read before the failure
    // stays in the lists, and nothing after it is read.
    EXPECT_EQ(hud->identities.identity_names, std::vector<std::string>{"A"});
    EXPECT_TRUE(hud->identities.pilot_identities.empty());
    EXPECT_TRUE(hud->identities.chip_names.empty());
}

// The texture-set, bark and table lines every successful load prints with this Ui.
constexpr const char* kHudLoadLines =
    "ui: no texture set 1649\nui: no texture set 1650\nui: no texture set 1651\n"
    "hud: pack core has no tables/barks.sexp (run gs_extract --only scenes)\n";

struct HudLoadRun {
    bool ok = false;
    std::string error;
    std::string printed;
};

// Takes the state by reference, so tests can seed stale values and run several loads on one HUD,
// as successive fights do.
HudLoadRun hud_load_run(HudTestPacks& packs, hud::HudState& hud, const World& world)
{
    HudLoadRun run;
    testing::internal::CaptureStderr();
    run.ok = hud::hud_load(hud, packs.ui(), world, run.error);
    run.printed = testing::internal::GetCapturedStderr();
    return run;
}

TEST(HudLoad, PrimesTheFightersAndResetsTheFight)
{
    // Every table is present but has no rows, which keeps all the missing-table lines out of the
    // output compared below.
    std::string all_tables;
    for (const char* name : kHudTableNames)
        all_tables += "(table " + std::string(name) + ")\n";
    HudTestPacks packs(hud_load_files(all_tables, ""));
    ASSERT_TRUE(packs.opened()) << packs.error();
    auto world = std::make_unique<World>();
    for (int slot = 0; slot < World::kFighters; ++slot) {
        FighterSlot& f = world->fighters[slot];
        f.in_use = slot < 2 ? 1 : 0; // absent slots are primed too
        f.combat.durability = 1000 + slot;
        f.combat.score = 50 + slot;
        // Ammunition is fixed point with 16 fraction bits, and 32768 adds one half: slot 1, weapon
        // 2 holds 12.5, which must be shown as the float 12.5.
        for (int k = 0; k < 4; ++k)
            f.combat.slots[k].ammo = (10 * slot + k) * 65536 + 32768;
        // This is -3.25 in the same fixed point, the value expected in heading.
        f.pose.tip_origin[1] = -3 * 65536 - 16384;
    }
    auto hud = std::make_unique<hud::HudState>();
    // From here on the fields get values that differ from their reset values, so each one shows
    // whether the load reset it or kept it.
    hud->fighters[1].durability_timer = 5.0f;
    hud->fighters[1].readout_lines[0].id = 4;
    hud->fighters[1].lock_boxes[3].target = 2;
    hud->update_count = 11;
    hud->tick = 12;
    hud->jitter_seed = 13;
    hud->view_layout = 2;
    hud->draw_view = 3;
    hud->countdown = 14;
    hud->fade_mode = 2;
    hud->fade = hud->fade_prev = 15.0f;
    hud->banner_slot = 2;
    hud->banner_timer = 16;
    hud->vs_active = true;
    // The reset value of this array is true and that of quit_box_choice is 1, so both are seeded
    // with the opposite.
    hud->vs_slot_shown.fill(false);
    hud->vs_phase = 2;
    hud->vs_marks_clock = 3.0f;
    hud->vs_mark_index = 4;
    hud->quit_box_open = true;
    hud->quit_box_choice = 0;
    hud->quit_box_built = true;
    hud->quit_box.lines[0] = {1, 2};
    hud->bark.bark_active = true;
    hud->bark.bark_choice.fill(3);
    hud->bark.bark_random = 17;
    hud->bark.barks.loaded = true;
    hud->bark.talk_advance = true;

    const HudLoadRun run = hud_load_run(packs, *hud, *world);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.printed, kHudLoadLines);
    EXPECT_TRUE(hud->tables_loaded);
    for (int slot = 0; slot < World::kFighters; ++slot) {
        const hud::HudFighter& f = hud->fighters[std::size_t(slot)];
        // Shown and target values both start at the fighter's real figures, so a new fight does
        // not begin by counting up from the last one.
        EXPECT_EQ(f.durability_shown, 1000 + slot);
        EXPECT_EQ(f.durability_target, 1000 + slot);
        EXPECT_EQ(f.durability_from, 0);
        EXPECT_EQ(f.points_shown, 50 + slot);
        EXPECT_EQ(f.points_target, 50 + slot);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(f.weapon_shown[std::size_t(k)], float(10 * slot + k) + 0.5f);
        EXPECT_EQ(f.heading, -3.25f);
    }
    EXPECT_EQ(hud->fighters[1].durability_timer, 0.0f);
    EXPECT_EQ(hud->fighters[1].readout_lines[0].id, -1);
    EXPECT_EQ(hud->fighters[1].lock_boxes[3].target, -1);
    // update_count, jitter_seed, view_layout, draw_view and bark_random survive the load, while
    // tick starts again at 0.
    EXPECT_EQ(hud->update_count, 11);
    EXPECT_EQ(hud->tick, 0);
    EXPECT_EQ(hud->jitter_seed, 13u);
    EXPECT_EQ(hud->view_layout, 2);
    EXPECT_EQ(hud->draw_view, 3);
    EXPECT_EQ(hud->countdown, 0);
    EXPECT_EQ(hud->fade_mode, 0);
    EXPECT_EQ(hud->fade, 0.0f);
    EXPECT_EQ(hud->fade_prev, 0.0f);
    EXPECT_EQ(hud->banner_slot, -1);
    EXPECT_EQ(hud->banner_timer, 0);
    EXPECT_FALSE(hud->vs_active);
    EXPECT_EQ(hud->vs_slot_shown, (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_EQ(hud->vs_phase, 0);
    EXPECT_EQ(hud->vs_marks_clock, 0.0f);
    EXPECT_EQ(hud->vs_mark_index, 0);
    EXPECT_FALSE(hud->quit_box_open);
    EXPECT_EQ(hud->quit_box_choice, 1);
    EXPECT_FALSE(hud->quit_box_built);
    EXPECT_TRUE(hud->quit_box.lines[0].empty());
    EXPECT_FALSE(hud->bark.bark_active);
    EXPECT_EQ(hud->bark.bark_choice, (std::array<std::int32_t, 6>{35, 35, 35, 35, 35, 35}));
    EXPECT_EQ(hud->bark.bark_random, 17u);
    // The flag was seeded true, yet the bark table is looked for again and found absent, so a new
    // fight does not keep the last one's barks.
    EXPECT_FALSE(hud->bark.barks.loaded);
    EXPECT_FALSE(hud->bark.talk_advance);
}

TEST(HudLoad, TablesAreReadOnceButTheBarksEveryFight)
{
    auto world = std::make_unique<World>();
    auto hud = std::make_unique<hud::HudState>();
    HudTestPacks first(hud_load_files(hud_rows_table("hud_layout_1p", 1, 10), ""));
    ASSERT_TRUE(first.opened()) << first.error();
    HudLoadRun run = hud_load_run(first, *hud, *world);
    ASSERT_TRUE(run.ok) << run.error;
    // The table messages come first, followed by the texture sets and the barks.
    EXPECT_EQ(run.printed, hud_missing_lines({"hud_layout_1p"}) + kHudLoadLines);

    // A second fight reads no layout or identity file, which this Ui has none of.
    HudTestPacks second({{"tables/other.sexp", ""}});
    ASSERT_TRUE(second.opened()) << second.error();
    run = hud_load_run(second, *hud, *world);
    ASSERT_TRUE(run.ok) << run.error;
    EXPECT_EQ(run.printed, kHudLoadLines);
    EXPECT_EQ(hud->layout.layout_1p[0].sprite, 10);
    // One name, not two: a repeated read would have appended a second copy.
    EXPECT_EQ(hud->identities.identity_names.size(), 1u);
}

TEST(HudLoad, AFailedTableLoadFailsAndIsTriedAgain)
{
    auto world = std::make_unique<World>();
    auto hud = std::make_unique<hud::HudState>();
    // Serves as a witness: the reset sets countdown to 0, so a 5 left after a load shows that the
    // reset was not reached.
    hud->countdown = 5;
    std::map<std::string, std::string> files = hud_load_files(hud_rows_table("hud_layout_1p", 1, 10), "");
    files.erase("ui/layouts/hud.sexp");
    HudTestPacks no_layout(files);
    ASSERT_TRUE(no_layout.opened()) << no_layout.error();
    HudLoadRun run = hud_load_run(no_layout, *hud, *world);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.error, "no pack holds ui/layouts/hud.sexp");
    EXPECT_FALSE(hud->tables_loaded);
    EXPECT_EQ(hud->countdown, 5); // nothing of the HUD changed

    files = hud_load_files(hud_rows_table("hud_layout_1p", 1, 10), "");
    // This failure comes late: the layout and the earlier identity files have been taken in when
    // the last file is found missing. tables_loaded must stay false, or the next fight would run
    // without profiles.
    files.erase("tables/reaction_profiles.sexp");
    HudTestPacks no_profiles(files);
    ASSERT_TRUE(no_profiles.opened()) << no_profiles.error();
    run = hud_load_run(no_profiles, *hud, *world);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.error, "no pack holds tables/reaction_profiles.sexp");
    EXPECT_FALSE(hud->tables_loaded);
    EXPECT_EQ(hud->layout.layout_1p[0].sprite, 10); // the layout was filled all the same
    EXPECT_EQ(hud->countdown, 5);

    // Layout files without tables are enough for success, so the retry completes and the reset
    // finally runs.
    HudTestPacks whole(hud_load_files("", ""));
    ASSERT_TRUE(whole.opened()) << whole.error();
    run = hud_load_run(whole, *hud, *world);
    EXPECT_TRUE(run.ok) << run.error;
    EXPECT_TRUE(hud->tables_loaded);
    EXPECT_EQ(hud->countdown, 0);
    // The retry appended behind what the failed load had read.
    EXPECT_EQ(hud->identities.identity_names.size(), 2u);
}

} // namespace
