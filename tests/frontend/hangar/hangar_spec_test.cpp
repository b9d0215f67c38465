/*
 * Checks how hangar_spec_machine_set turns a garage number into the machine on the spec sheet. A
 * garage build names its parts by slot in the owned list, and the sheet gets the part number and
 * tune found in those slots, the build's name and the chip's own name. Each test starts from the
 * same small world with one furnished garage, number 4.
 */
#include "frontend/hangar/hangar_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "frontend/front_end.h"
#include "world/world.h"

namespace {

OwnedPart hangar_owned(std::int16_t kind, std::int16_t part, std::int8_t garage, std::int8_t tune)
{
    // Starts from the empty part, so fields not set here keep their empty values.
    OwnedPart p = empty_owned_part();
    p.kind = kind;
    p.part = part;
    p.garage = garage;
    p.tune = tune;
    p.name[0] = 1; // a slot without a name holds nothing
    p.name[1] = -1;
    return p;
}

// The front end holds a plain pointer to the world, which the rig owns, so the rig has to outlive
// every use of front_end.
struct HangarSpecRig {
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();

    HangarSpecRig()
    {
        front_end.world = world.get();
        Garages& g = world->garages;
        // Slots and builds are emptied first, so whatever the sheet shows comes from the entries
        // set below.
        g.owned.fill(empty_owned_part());
        g.builds.fill(empty_garage_build());
        g.owned[3] = hangar_owned(0, 7, 4, 12);
        g.owned[5] = hangar_owned(1, 2, 4, -5);
        g.owned[9] = hangar_owned(4, 1, 4, 30);
        g.owned[9].name = {20, 21, 22, -1, -1, -1, -1, -1, -1};
        GarageBuild& b = g.builds[4];
        // These are slots in owned and not part numbers: body 3 leads to owned[3], which holds
        // part 7 with tune 12.
        b.body = 3;
        b.leg = 5;
        b.chip = 9;
        b.name = {1, 2, 3, 4, -1, -1, -1, -1, -1};
    }
};

TEST(HangarSpec, TheSheetShowsTheGaragesMachineWithItsChipsName)
{
    HangarSpecRig rig;
    hangar_spec_machine_set(rig.front_end, 4);
    const SpecMachine& spec = rig.front_end.spec_machine;
    EXPECT_EQ(spec.build.body, 7);
    EXPECT_EQ(spec.build.body_tune, 12);
    EXPECT_EQ(spec.build.leg, 2);
    EXPECT_EQ(spec.build.leg_tune, -5);
    EXPECT_EQ(spec.build.chip, 1);
    EXPECT_EQ(spec.build.chip_tune, 30);
    EXPECT_EQ(spec.name, (std::array<std::int16_t, 9>{1, 2, 3, 4, -1, -1, -1, -1, -1}));
    EXPECT_EQ(spec.chip_name, (std::array<std::int16_t, 9>{20, 21, 22, -1, -1, -1, -1, -1, -1}));
}

TEST(HangarSpec, NoChipNoChipNameAndOtherGaragesChangeNothing)
{
    HangarSpecRig rig;
    // Filled with a value the call must overwrite, so a chip name left untouched can't pass for a
    // cleared one.
    rig.front_end.spec_machine.chip_name.fill(7);
    rig.world->garages.builds[4].chip = -1;
    hangar_spec_machine_set(rig.front_end, 4);
    EXPECT_EQ(rig.front_end.spec_machine.chip_name,
              (std::array<std::int16_t, 9>{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(rig.front_end.spec_machine.build.chip, -1);
    const SpecMachine before = rig.front_end.spec_machine;
    // These numbers must leave the sheet as garage 4's call set it, not blank it.
    for (const std::int32_t garage : {-1, 10, 99}) {
        hangar_spec_machine_set(rig.front_end, garage);
        EXPECT_EQ(rig.front_end.spec_machine.name, before.name) << garage;
        EXPECT_EQ(rig.front_end.spec_machine.build.body, before.build.body) << garage;
    }
}

} // namespace
