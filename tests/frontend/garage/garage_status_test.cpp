/*
 * Checks how garages are judged, filled, repaired and turned into loadout rows, against a tiny
 * catalogue with flat curves. A build holds slot numbers into the owned array shared by the
 * garages, and the slot in turn names the part's kind, catalogue row and garage. Tests therefore
 * place a part first and store the slot number that comes back. Expected marks and slots are
 * written as literals, so a change in bit values or in the order of placing shows up here.
 */
#include "frontend/garage/garage_status.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "frontend/garage/garage_build_loadout.h"
#include "save/save_snapshot.h"

namespace {

TuneCurve flat(double value)
{
    TuneCurve curve;
    curve.mode = 2;
    curve.base = value;
    return curve;
}

// Body 0 weighs 10, leg 0 weighs 5 and carries 20, the arm weapon 5 and the chip 0; leg 1
// carries 5 less than such a machine weighs.
PartCatalogue status_catalogue()
{
    PartCatalogue c;
    c.bodies.resize(1);
    c.bodies[0].weight = flat(10);
    // TheClassOfABuild expects this 3 back once the body is in place.
    c.bodies[0].body_class = 3;
    c.legs.resize(2);
    c.legs[0].weight = flat(5);
    c.legs[0].capacity = flat(20);
    c.legs[1].weight = flat(5);
    c.legs[1].capacity = flat(15);
    c.arm_weapons.resize(1);
    c.arm_weapons[0].weight = flat(5);
    c.back_weapons.resize(1);
    c.chips.resize(1);
    c.options.resize(1);
    return c;
}

// Writes the part into the first free slot and returns that slot for the build to refer to. The
// stock must have room: stock_free_slot gives -1 on a full one, which is no index. Writing a part
// row other than -1 is what marks the slot as used, so the next call gets another slot.
std::int16_t own(Garages& g, std::int32_t garage, std::int32_t kind, std::int32_t part)
{
    const std::int32_t slot = stock_free_slot(g.owned);
    g.owned[std::size_t(slot)] = {std::int8_t(garage), 0, std::int16_t(kind), std::int16_t(part), {}};
    return std::int16_t(slot);
}

Garages empty_garages()
{
    Garages g = save_default_garages();
    // Ten set bits, one for each of garages 0 to 9.
    g.unlocked = 0x3ff;
    return g;
}

TEST(GarageStatus, TheStatusBitsAsADecisionTable)
{
    struct Case {
        const char* name;
        bool body, leg, chip, arm, colour, overweight, selected;
        std::int16_t stray; // a reference written into back A, -1 none
        std::int32_t expected;
    };
    // Read across the rows, 0x02 goes with nothing set at all and a colour is enough to clear it,
    // 0x10 with a missing core part, 0x04 with body, leg and chip present, 0x40 with no weapon,
    // 0x20 with armed and within capacity, 0x80 with overweight, and 0x08 with being selected.
    // Overweight takes the place of 0x20 and is not added to it.
    const Case cases[] = {
        {"empty", false, false, false, false, false, false, false, -1, 0x02 | 0x10 | 0x40},
        {"empty and selected", false, false, false, false, false, false, true, -1, 0x02 | 0x10 | 0x40 | 0x08},
        {"a colour only", false, false, false, false, true, false, false, -1, 0x10 | 0x40},
        {"complete, unarmed", true, true, true, false, false, false, false, -1, 0x04 | 0x40},
        {"complete, armed: ready", true, true, true, true, false, false, true, -1, 0x04 | 0x20 | 0x08},
        {"armed, no chip", true, true, false, true, false, false, false, -1, 0x10},
        {"ready but over", true, true, true, true, false, true, false, -1, 0x04 | 0x80},
        {"a -2 reference is none", false, false, false, false, false, false, false, -2, 0x02 | 0x10 | 0x40},
        {"a 255 reference is none", true, true, true, false, false, false, false, 255, 0x04 | 0x40},
    };
    const PartCatalogue catalogue = status_catalogue();
    for (const Case& c : cases) {
        Garages g = empty_garages();
        GarageBuild& b = g.builds[4];
        if (c.body)
            b.body = own(g, 4, kPartBody, 0);
        // Armed, the machine weighs 10 + 5 + 5 = 20. Leg 0 carries exactly 20, which is not over;
        // leg 1 carries 15, so the machine is 5 over.
        if (c.leg)
            b.leg = own(g, 4, kPartLeg, c.overweight ? 1 : 0);
        if (c.chip)
            b.chip = own(g, 4, kPartChip, 0);
        if (c.arm)
            b.arm[0] = own(g, 4, kPartArmWeapon, 0);
        if (c.colour)
            b.color = 3;
        // The last slot is 254, so 255 lies one past the end. Like -2 it must count as no weapon,
        // and must not be used as an index.
        b.back[0] = c.stray;
        // Selecting garage 0 in the other cases keeps 0x08 out of garage 4's mark.
        g.selected = c.selected ? 4 : 0;
        EXPECT_EQ(garage_status_mark(catalogue, g, 4), c.expected) << c.name;
    }
    // Unarmed and over: the leg carries less than body and leg weigh.
    PartCatalogue light = status_catalogue();
    // Body and leg weigh 10 + 5 = 15, so 14.95 puts the machine 0.05 over without a weapon. The
    // catalogue's own 15 would only equal the weight.
    light.legs[1].capacity = flat(14.95);
    Garages g = empty_garages();
    GarageBuild& b = g.builds[2];
    b.body = own(g, 2, kPartBody, 0);
    b.leg = own(g, 2, kPartLeg, 1);
    b.chip = own(g, 2, kPartChip, 0);
    EXPECT_EQ(garage_status_mark(light, g, 2), 0x04 | 0x40 | 0x80);

    // Exactly 0.05 over is overweight, 0.04 over is not.
    for (const double over : {0.05, 0.04}) {
        // With the other weights and the capacity at 0, the body's weight is the whole excess.
        PartCatalogue exact = status_catalogue();
        exact.bodies[0].weight = flat(over);
        exact.legs[0].weight = flat(0);
        exact.legs[0].capacity = flat(0);
        exact.arm_weapons[0].weight = flat(0);
        Garages armed = empty_garages();
        GarageBuild& m = armed.builds[0];
        m.body = own(armed, 0, kPartBody, 0);
        m.leg = own(armed, 0, kPartLeg, 0);
        m.chip = own(armed, 0, kPartChip, 0);
        m.arm[0] = own(armed, 0, kPartArmWeapon, 0);
        // Garage 0 is the one tested here, so a selection of 0 would add 0x08 to the mark.
        armed.selected = -1;
        EXPECT_EQ(garage_status_mark(exact, armed, 0), over == 0.05 ? 0x04 | 0x80 : 0x04 | 0x20) << over;
    }
}

TEST(GarageStatus, TheMarkOfAGarageOutsideOrNotOwned)
{
    const PartCatalogue catalogue = status_catalogue();
    Garages g = empty_garages();
    g.unlocked = 0x1;
    // Three kinds of answer: 0 for a number outside 0 to 9, 1 for a garage in range but locked,
    // and the status bits for an owned one.
    EXPECT_EQ(garage_mark_if_owned(catalogue, g, 10), 0);
    EXPECT_EQ(garage_mark_if_owned(catalogue, g, 1), 1);
    EXPECT_EQ(garage_mark_if_owned(catalogue, g, 0), 0x02 | 0x10 | 0x40);
    EXPECT_FALSE(garage_owned(g, -1));
    EXPECT_FALSE(garage_owned(g, 10));
}

// A build given as catalogue rows and tunes, not slots. The gaps and the too large values are
// deliberate: -1 weapon rows, a sticker of 300 and a name of ten glyphs exercise the skipping and
// cutting in garage_put_machine.
ResolvedBuild machine()
{
    ResolvedBuild m;
    m.body = 0;
    m.body_tune = 5;
    m.leg = 1;
    m.leg_tune = -3;
    m.chip = 0;
    m.weapon_rows = {0, -1, 0, -1};
    m.weapon_tunes = {7, 0, 8, 0};
    m.option_rows[2] = 0;
    m.color = 12;
    m.sticker = 300;
    m.name_glyphs = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -1};
    return m;
}

TEST(GarageStatus, AMachineGoesIntoTheFirstFreeSlots)
{
    Garages g = empty_garages();
    // A part row other than -1 makes slot 0 used, so the machine has to start at slot 1.
    g.owned[0].part = 3; // used by someone else
    g.owned[0].garage = 1;
    const std::int32_t chip = garage_put_machine(g, machine(), 6);
    const GarageBuild& b = g.builds[6];
    EXPECT_EQ(b.body, 1);
    EXPECT_EQ(b.leg, 2);
    EXPECT_EQ(b.arm[0], 3);
    EXPECT_EQ(b.arm[1], -1);
    // The empty second arm takes no slot, so the back weapon follows the first arm directly, in
    // slot 4 and not 5.
    EXPECT_EQ(b.back[0], 4);
    EXPECT_EQ(b.chip, 5);
    EXPECT_EQ(chip, 5);
    EXPECT_EQ(b.option[2], 6);
    EXPECT_EQ(g.owned[2].kind, kPartLeg);
    EXPECT_EQ(g.owned[2].tune, -3);
    EXPECT_EQ(g.owned[4].kind, kPartBackWeapon);
    EXPECT_EQ(g.owned[6].kind, kPartOption);
    EXPECT_EQ(g.owned[6].garage, 6);
    EXPECT_EQ(b.color, 12);
    EXPECT_EQ(g.colors_owned[12] & 1, 1);
    // The 300 becomes the no-sticker value 255, not 44, its low byte.
    EXPECT_EQ(b.sticker, 255) << "no sticker";
    // Glyphs 5 to 14 are cut to 5 to 12, and the ninth entry keeps the closing -1.
    const std::array<std::int16_t, 9> name = {5, 6, 7, 8, 9, 10, 11, 12, -1};
    EXPECT_EQ(b.name, name) << "eight letters at most";
    EXPECT_EQ(g.unlocked, 0x3ffu) << "the caller opens the garage";

    // The return value is the chip's slot, so -1 here means no chip and not that nothing was
    // placed: the body still goes into slot 7, the first after the earlier machine's 1 to 6.
    ResolvedBuild no_chip = machine();
    no_chip.chip = -1;
    EXPECT_EQ(garage_put_machine(g, no_chip, 7), -1);
    EXPECT_EQ(g.builds[7].body, 7);
}

TEST(GarageStatus, AFullStockLeavesTheRestEmpty)
{
    Garages g = empty_garages();
    // Fills slots 0 to 252 and leaves 253 and 254, room for the body and the leg only.
    for (std::size_t i = 0; i + 2 < g.owned.size(); ++i)
        g.owned[i].part = 1;
    EXPECT_EQ(stock_free_slot(g.owned), 253);
    EXPECT_EQ(garage_put_machine(g, machine(), 0), -1);
    EXPECT_EQ(g.builds[0].body, 253);
    EXPECT_EQ(g.builds[0].leg, 254);
    EXPECT_EQ(g.builds[0].arm[0], -1);
    EXPECT_EQ(g.builds[0].chip, -1);
    EXPECT_EQ(stock_free_slot(g.owned), -1);
}

TEST(GarageStatus, TheClassOfABuild)
{
    PartCatalogue c = status_catalogue();
    c.legs[0].maker = 5;
    Garages g = empty_garages();
    GarageBuild& b = g.builds[0];
    EXPECT_EQ(garage_build_class(c, g.owned, b), 7) << "nothing";
    b.leg = own(g, 0, kPartLeg, 0);
    const std::int32_t leg_class = garage_build_class(c, g.owned, b);
    EXPECT_NE(leg_class, 7) << "the leg's class stands in for the missing body";
    b.body = own(g, 0, kPartBody, 0);
    EXPECT_EQ(garage_build_class(c, g.owned, b), 3);
    // Row 9 does not exist in a table of one body, so the class falls back to the leg's just as it
    // does with no body.
    GarageBuild missing = b;
    missing.body = own(g, 0, kPartBody, 9); // no such row
    EXPECT_EQ(garage_build_class(c, g.owned, missing), leg_class);
}

TEST(GarageStatus, CorePartsHeld)
{
    Garages g = empty_garages();
    GarageBuild& b = g.builds[2];
    b.body = own(g, 2, kPartBody, 0);
    b.leg = own(g, 2, kPartLeg, 0);
    EXPECT_FALSE(garage_core_held(g, 2));
    b.chip = own(g, 3, kPartChip, 0);
    EXPECT_FALSE(garage_core_held(g, 2)) << "the chip is garage 3's";
    // The reference in the build was right already; the part's own garage number has to agree
    // before the core counts as held.
    g.owned[std::size_t(b.chip)].garage = 2;
    EXPECT_TRUE(garage_core_held(g, 2));
    EXPECT_FALSE(garage_core_held(g, 10));
}

// Feeds random garages to the repair and checks the rules afterwards. The fixed seed repeats the
// same rounds on each run, so a reported round number can be found again.
TEST(GarageStatus, RepairedGaragesReferOnlyToTheirOwnUsedSlots)
{
    std::mt19937 random(94);
    for (int round = 0; round < 300; ++round) {
        Garages g = save_default_garages();
        g.unlocked = std::uint32_t(random()) & 0x3ffu;
        for (OwnedPart& part : g.owned) {
            // Part rows run from -1, an empty slot, to 2; garages from -2 to 11 and kinds from -1
            // to 8, so both sides of the valid ranges turn up.
            part.part = std::int16_t(int(random() % 4) - 1);
            part.garage = std::int8_t(int(random() % 14) - 2);
            part.kind = std::int16_t(int(random() % 10) - 1);
        }
        for (GarageBuild& b : g.builds) {
            std::int16_t* refs[] = {&b.body, &b.leg, &b.arm[0], &b.arm[1], &b.back[0], &b.back[1], &b.chip};
            // References run from -3 to 296, which covers negative values as well as numbers past
            // slot 254.
            for (std::int16_t* r : refs)
                *r = std::int16_t(int(random() % 300) - 3);
            for (std::int16_t& r : b.option)
                r = std::int16_t(int(random() % 300) - 3);
        }
        g.selected = int(random() % 14) - 2;
        garages_repair(g);
        for (int n = 0; n < 10; ++n) {
            if (!garage_owned(g, n))
                continue;
            const GarageBuild& b = g.builds[std::size_t(n)];
            std::vector<std::int16_t> refs = {b.body,    b.leg,     b.arm[0], b.arm[1],
                                              b.back[0], b.back[1], b.chip};
            refs.insert(refs.end(), b.option.begin(), b.option.end());
            for (const std::int16_t r : refs) {
                ASSERT_TRUE(r == -1 || (r >= 0 && r <= 254 && g.owned[std::size_t(r)].part != -1))
                    << "round " << round << " garage " << n << " ref " << r;
            }
        }
        for (const OwnedPart& part : g.owned) {
            if (part.part != -1) {
                ASSERT_GE(part.garage, -1);
                ASSERT_LE(part.garage, 9);
                ASSERT_GE(part.kind, 0);
                ASSERT_LE(part.kind, 5);
            }
        }
        // A selection may survive only on an owned garage with body, leg and chip. Ownership is
        // asserted first because the number then indexes builds.
        if (g.selected != -1) {
            ASSERT_TRUE(garage_owned(g, g.selected)) << round;
            const GarageBuild& b = g.builds[std::size_t(g.selected)];
            ASSERT_TRUE(b.body >= 0 && b.leg >= 0 && b.chip >= 0) << round;
        }
    }
}

TEST(GarageStatus, TheRepairClearsASelectionWithoutAChip)
{
    Garages g = empty_garages();
    GarageBuild& b = g.builds[1];
    b.body = own(g, 1, kPartBody, 0);
    b.leg = own(g, 1, kPartLeg, 0);
    // Garage 1 is unlocked and has body and leg, so the chip is the only thing that can cost it
    // the selection.
    g.selected = 1;
    garages_repair(g);
    EXPECT_EQ(g.selected, -1);
}

TEST(GarageStatus, AGarageAsALoadoutRow)
{
    Garages g = empty_garages();
    garage_put_machine(g, machine(), 3);
    const BattleLoadoutRow row = garage_build_loadout(g, 3);
    EXPECT_EQ(row.body.id, 0);
    EXPECT_EQ(row.body.tune, 5);
    EXPECT_EQ(row.leg.id, 1);
    EXPECT_EQ(row.leg.tune, -3);
    EXPECT_EQ(row.weapons[0].id, 0);
    EXPECT_EQ(row.weapons[0].tune, 7);
    // Weapons 0 and 1 are the arms, 2 and 3 the backs; an empty position keeps its place with id
    // -1.
    EXPECT_EQ(row.weapons[1].id, -1);
    EXPECT_EQ(row.weapons[2].tune, 8);
    EXPECT_EQ(row.options[2], 0);
    EXPECT_EQ(row.options[3], -1);
    EXPECT_EQ(row.color, 12);
    EXPECT_EQ(row.sticker, 255);
    // A garage number out of range gives a row with no parts, and its colour and sticker are 0,
    // not the 255 of a machine without a sticker.
    const BattleLoadoutRow none = garage_build_loadout(g, 10);
    EXPECT_EQ(none.body.id, -1);
    EXPECT_EQ(none.chip.id, -1);
    EXPECT_EQ(none.color, 0);
    EXPECT_EQ(none.sticker, 0);
}

} // namespace
