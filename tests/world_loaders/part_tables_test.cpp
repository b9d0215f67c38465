/*
 * Writes table texts into a pack through CorePackFixture, runs the core part and weapon loaders on
 * it and checks the rows they fill. Each test starts from minimal_core_tables() and replaces just
 * the files it is about, so the remaining tables stay loadable. Fractional settings arrive as
 * 16.16 fixed point, while ids, durability and elevation stay plain integers. The failure test
 * runs both loaders on the same pack, because a bad file can stop one of them and not the other.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "world/data/core_part_tables.h"
#include "world/data/weapon_tables.h"
#include "world_loaders/core_pack_fixture.h"
#include "world_loaders/core_part_tables_loader.h"
#include "world_loaders/weapon_tables_loader.h"

namespace {

TEST(CorePartTables, LoadsRowsAndBuilds)
{
    auto files = minimal_core_tables();
    files["legs.sexp"] =
        "(leg (response_a (curve 1 0 0 0 -1)) (dodge_b 1))\n"
        "(leg (turn_deg (curve 2 0 0 0 -1)) (response_a (curve 3 0 0 0 -1)) (slide_decay 0.5))";
    files["gantreks.sexp"] = "(gantrek (body) (weapon (arm_a 4 10)) (option 3 5) (color 2))\n"
                             "(gantrek (leg 1 -5) (chip 0 9))\n"
                             "(other (body 1 1))";
    CorePackFixture fx;
    std::string error;
    ASSERT_TRUE(fx.write(files, error)) << error;
    CorePartTables t;
    ASSERT_TRUE(load_core_part_tables(t, fx.pack, error)) << error;

    ASSERT_EQ(t.legs.size(), 2u);
    // The first leg has no turn_deg, so its response_a curve supplies it: base 1 becomes 65536.
    // The second leg has both, and turn_deg 2 wins over response_a 3.
    EXPECT_EQ(t.legs[0].turn_deg.base, 65536);
    EXPECT_EQ(t.legs[1].turn_deg.base, 131072);
    EXPECT_EQ(t.legs[1].slide_decay, 32768);
    // options.sexp isn't replaced in this test, so the weight comes from the minimal tables.
    EXPECT_EQ(t.option_weights, std::vector<std::int32_t>{32768});

    ASSERT_EQ(t.builds.size(), 2u);
    const FighterBuildRecord& a = t.builds[0];
    // A part form without numbers still counts as present and reads 0 for id and tune. A part with
    // no form, such as the leg here, gets -1.
    EXPECT_EQ(a.body, 0);
    EXPECT_EQ(a.body_tune, 0);
    EXPECT_EQ(a.leg, -1);
    EXPECT_EQ(a.weapons[0], 4);
    EXPECT_EQ(a.weapon_tunes[0], 10);
    // arm_a fills slot 0; weapon slots without a form get id -1 but tune 0.
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(a.weapons[k], -1);
        EXPECT_EQ(a.weapon_tunes[k], 0);
    }
    EXPECT_EQ(a.options[0], 3);
    EXPECT_EQ(a.options[1], 5);
    // An option form sets the whole list, so the eight entries after 3 and 5 become 0. A build
    // with no option form, like b below, has -1 throughout.
    for (int k = 2; k < 10; ++k) {
        EXPECT_EQ(a.options[k], 0);
    }
    EXPECT_EQ(a.color, 2);
    const FighterBuildRecord& b = t.builds[1];
    EXPECT_EQ(b.body, -1);
    EXPECT_EQ(b.leg_tune, -5);
    EXPECT_EQ(b.chip_tune, 9);
    for (std::int32_t o : b.options) {
        EXPECT_EQ(o, -1);
    }
}

TEST(WeaponTables, LoadsRows)
{
    auto files = minimal_core_tables();
    files["options.sexp"] = "(option (crit_chance 2.5) (durability 300) (camo_frames 600))";
    files["arm_weapons.sexp"] = "(weapon (geometry 7) (behavior 6) (shot_speed 1.25) (elevation_deg 5) "
                                "(damage (curve 100 0 0 0 -1)))";
    CorePackFixture fx;
    std::string error;
    ASSERT_TRUE(fx.write(files, error)) << error;
    WeaponTables t;
    ASSERT_TRUE(load_weapon_tables(t, fx.pack, error)) << error;
    ASSERT_EQ(t.options.size(), 1u);
    EXPECT_EQ(t.options[0].crit_chance, 163840);
    EXPECT_EQ(t.options[0].durability, 300);
    ASSERT_EQ(t.arm_weapons.size(), 1u);
    EXPECT_EQ(t.arm_weapons[0].shot_speed, 81920);
    EXPECT_EQ(t.arm_weapons[0].elevation_deg, 5);
    // The row has no blast radius forms. An absent curve can still be evaluated and gives 0.
    EXPECT_EQ(tune_curve_eval(t.arm_weapons[0].blast_radius_end, 50), 0);
    EXPECT_EQ(t.arm_weapons[0].blast_radius_start, 0);
    ASSERT_EQ(t.body_durability.size(), 1u);
    // In 16.16 this is 196608000, which still fits in int32.
    EXPECT_EQ(t.body_durability[0].base, 3000 * 65536);
}

// Failures of both loaders: which file, what message, what was read before.
TEST(PartTableLoaders, Failures)
{
    struct Case {
        const char* name;
        const char* file;
        const char* text; // nullptr: the entry is missing
        // An empty message means that the loader must succeed on this pack.
        std::string core_error;
        std::string weapon_error;
    };
    const Case cases[] = {
        {"chips missing", "chips.sexp", nullptr, "pack core has no tables/chips.sexp",
         "pack core has no tables/chips.sexp"},
        {"chips unparsable", "chips.sexp", "(chip (weight", "can't parse tables/chips.sexp",
         "can't parse tables/chips.sexp"},
        {"no bodies", "bodies.sexp", "(other)", "part tables empty in the core pack", ""},
        {"no builds", "gantreks.sexp", "", "part tables empty in the core pack", ""},
        {"no back weapons", "back_weapons.sexp", "(gun)", "", "weapon tables missing in the core pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto files = minimal_core_tables();
        if (c.text == nullptr) {
            // Erasing the entry differs from giving it an empty text, as the no builds case does:
            // that table exists and parses but has no rows.
            files.erase(c.file);
        } else {
            files[c.file] = c.text;
        }
        CorePackFixture fx;
        std::string error;
        ASSERT_TRUE(fx.write(files, error)) << error;

        CorePartTables core;
        error.clear();
        EXPECT_EQ(load_core_part_tables(core, fx.pack, error), c.core_error.empty());
        EXPECT_EQ(error, c.core_error);
        // Arm weapon weights are read before chips and stay in place after the failure, so a
        // failed load can leave the tables partly filled.
        if (!c.core_error.empty() && std::string(c.file) == "chips.sexp") {
            EXPECT_EQ(core.arm_weapon_weights.size(), 1u);
            EXPECT_TRUE(core.option_weights.empty());
            EXPECT_TRUE(core.builds.empty());
        }

        WeaponTables weapons;
        error.clear();
        EXPECT_EQ(load_weapon_tables(weapons, fx.pack, error), c.weapon_error.empty());
        EXPECT_EQ(error, c.weapon_error);
        if (!c.weapon_error.empty() && std::string(c.file) == "chips.sexp") {
            EXPECT_TRUE(weapons.options.empty());
            EXPECT_TRUE(weapons.body_durability.empty());
        }
    }
}

} // namespace
