/*
 * Checks that picking a part through the garage keeps the editor, the stored garages, the cues and
 * the screen's step in agreement. The rig holds a made-up catalogue and inventory; a test opens
 * the editor on a garage, points kind, top and row at a list entry and calls garage_pick_part. One
 * test follows a fixed story of picks, the other compares long random sequences with
 * inventory_pick_part and with the fixture's rule checks.
 */
#include "frontend/garage/garage_pick.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "frontend/garage/inventory_fixture.h"
#include "frontend/garage/part_inventory.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

struct GaragePickRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();
    BuildEditor editor;
    // Passed by reference to garage_pick_part, which changes it when a pick drops options.
    std::int32_t step = 2;

    explicit GaragePickRig(std::uint32_t seed, int parts)
    {
        front_end.world = world.get();
        *front_end.catalogue = inventory_test::synthetic_catalogue(seed);
        // The inventory gets its own seed, so it doesn't repeat the catalogue's random sequence.
        world->garages = inventory_test::fresh_garages(seed + 1, parts);
    }
    std::vector<int> cues() const
    {
        std::vector<int> out;
        for (const UiCue& c : ui.cues)
            out.push_back(c.cue);
        return out;
    }
};

TEST(GaragePick, SoundsStepAndTheGarageCopy)
{
    GaragePickRig rig(3, 0);
    Garages& g = rig.world->garages;
    PartCatalogue& c = *rig.front_end.catalogue;
    // Body 0 has three sockets and body 1 none, while option 0 takes one. The option therefore
    // fits the first body and has to come off with the second.
    c.bodies[0].body_class = 7;
    c.bodies[0].sockets = inventory_test::flat_curve(3);
    c.bodies[1].body_class = 7;
    c.bodies[1].sockets = inventory_test::flat_curve(0);
    c.options[0].sockets = 1;
    c.options[0].style = 7;
    g.owned[0] = {-1, 0, kPartBody, 0, {}};
    g.owned[1] = {-1, 0, kPartBody, 1, {}};
    g.owned[2] = {-1, 0, kPartOption, 0, {}};
    inventory_test::open_editor(c, g, rig.editor, 4);
    const auto pick = [&](int kind, int slot) {
        rig.ui.cues.clear();
        rig.editor.kind = kind;
        rig.editor.top = 0;
        // Stays -1 if no entry has the slot, which points before the list. With top at 0 the row
        // is also the index of the entry.
        rig.editor.row = -1;
        const auto& entries = rig.editor.lists[std::size_t(kind)].entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].slot == slot)
                rig.editor.row = int(i);
        }
        garage_pick_part(rig.front_end, rig.ui, rig.editor, rig.step);
    };
    pick(kPartOption, 2); // no body: no sockets
    EXPECT_EQ(rig.cues(), (std::vector<int>{8}));
    pick(kPartBody, 0);
    EXPECT_EQ(rig.cues(), (std::vector<int>{29, 5}));
    EXPECT_EQ(g.builds[4].body, 0);
    EXPECT_EQ(g.owned[0].garage, 4);
    EXPECT_EQ(rig.editor.status, garage_mark_if_owned(c, g, 4));
    pick(kPartOption, 2);
    // Builds store the owned slot, here 2, and not the part's catalogue row, which is 0.
    EXPECT_EQ(g.builds[4].option[0], 2);
    EXPECT_EQ(rig.step, 2);
    pick(kPartBody, 1); // no sockets: the option drops
    // The body swap has to touch three owners: the old body and the option go back to -1 and the
    // new body moves to garage 4.
    EXPECT_EQ(rig.step, kGarageStepOptionsDropped);
    EXPECT_EQ(g.owned[2].garage, -1);
    EXPECT_EQ(g.owned[0].garage, -1);
    EXPECT_EQ(g.owned[1].garage, 4);
    EXPECT_EQ(g.builds[4].option[0], -1);
    rig.editor.row = 99;
    rig.ui.cues.clear();
    garage_pick_part(rig.front_end, rig.ui, rig.editor, rig.step);
    EXPECT_EQ(rig.cues(), (std::vector<int>{8}));
}

// Random pick sequences on made-up catalogues: after every pick the build mirrors the lists,
// the owners are written back, no side holds two weapons, options sit at distinct positions
// within the body's sockets, and dropped counts what a new body took off.
TEST(GaragePick, RandomPickSequencesKeepTheInvariants)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        GaragePickRig rig(seed, 90);
        // The standard fixes the output of mt19937, so a seed and pick number from a failure
        // message lead back to the same sequence.
        std::mt19937 random(seed * 31);
        const PartCatalogue& c = *rig.front_end.catalogue;
        Garages& g = rig.world->garages;
        inventory_test::open_editor(c, g, rig.editor, int(random() % 10));
        for (int n = 0; n < 300; ++n) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " pick " << n);
            if (random() % 25 == 0) // another garage, from the garages as stored
                inventory_test::open_editor(c, g, rig.editor, int(random() % 10));
            rig.editor.kind = int(random() % 8);
            rig.editor.side = int(random() % 2);
            const int size = int(rig.editor.lists[std::size_t(rig.editor.kind)].entries.size());
            rig.editor.top = int(random() % std::uint32_t(size + 1));
            // top + row runs from -1 to size, one past each end of the list. For size 5 the
            // remainder is 0 to 6 and the sum -1 to 5. The cast to int comes before the
            // subtraction because the remainder is unsigned and the row may be negative.
            rig.editor.row = int(random() % std::uint32_t(size + 2)) - rig.editor.top - 1;
            BuildEditor direct = rig.editor;
            bool changed = false;
            std::int32_t dropped = 0;
            // Gives the expected result on a copy of the editor, before garage_pick_part writes
            // the build and owners back to g.
            inventory_pick_part(c, g, direct, changed, dropped);
            const BuildEditor before = rig.editor;
            // Reset for each pick, since one that drops nothing leaves the step alone and an
            // earlier value would linger.
            rig.step = 2;
            garage_pick_part(rig.front_end, rig.ui, rig.editor, rig.step);
            EXPECT_EQ(rig.step, dropped > 0 ? kGarageStepOptionsDropped : 2);
            EXPECT_EQ(rig.editor.build, direct.build);
            EXPECT_EQ(g.builds[std::size_t(rig.editor.garage)], rig.editor.build);
            EXPECT_EQ(inventory_test::pick_faults(c, g, before, rig.editor, dropped), "");
            EXPECT_EQ(inventory_test::build_faults(c, g, rig.editor), "");
            // Stops at the first failing pick, as the following ones would build on a state that
            // is already wrong.
            if (HasFailure())
                return;
        }
    }
}

} // namespace
