#include "frontend/fight/test_drive.h"

#include <gtest/gtest.h>

#include <memory>

#include "frontend/front_end.h"
#include "frontend/garage/garage_status.h"
#include "save/save_snapshot.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

struct Drive {
    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    Ui ui;

    Drive()
    {
        front_end.world = world.get();
        front_end.pending_state = -1;
        front_end.state = 47;
        front_end.schedule.tournaments.assign(56, {});
        front_end.schedule.rules.assign(28, {});
        front_end.schedule.days.assign(60, {});
        front_end.schedule.pools.assign(272, {});
        BattlePilotRow pilot{};
        pilot.identity = 12;
        pilot.team = 5;
        pilot.reaction = 9;
        front_end.roster.pilots = {pilot};
        world->garages = save_default_garages();
        ResolvedBuild machine;
        machine.body = 4;
        machine.body_tune = 3;
        machine.leg = 6;
        machine.chip = 2;
        machine.weapon_rows = {1, -1, -1, 8};
        machine.color = 9;
        garage_put_machine(world->garages, machine, 2);
        machine.body = 7;
        garage_put_machine(world->garages, machine, 5);
        world->garages.selected = 5;
    }
};

TEST(TestDrive, TheHangarGaragesMachineWithPilotRowZeroOnTeamZero)
{
    for (const std::int32_t hangar : {2, 10, -1}) {
        Drive d;
        d.front_end.hangar_garage = hangar;
        d.world->rumble[3].roster[0].level = 44;
        test_drive_enter(d.front_end, d.ui);
        const BattleSlotEntry& entry = d.world->rumble[3].roster[0];
        EXPECT_EQ(entry.body.id, hangar == 2 ? 4 : 7) << hangar << ": else the selected garage's";
        EXPECT_EQ(entry.body.tune, 3);
        EXPECT_EQ(entry.leg.id, 6);
        EXPECT_EQ(entry.chip.id, 2);
        EXPECT_EQ(entry.weapons[0].id, 1);
        EXPECT_EQ(entry.weapons[1].id, -1);
        EXPECT_EQ(entry.weapons[3].id, 8);
        EXPECT_EQ(entry.color, 9);
        EXPECT_EQ(entry.pilot_identity, 12);
        EXPECT_EQ(entry.pilot_team, 0);
        EXPECT_EQ(entry.reaction, 9);
        EXPECT_EQ(entry.level, 0) << "the entry is cleared first";
        EXPECT_EQ(entry.queue, -1);
        EXPECT_EQ(d.front_end.fight_request.chosen_build, -1);
        EXPECT_EQ(d.front_end.fight_request.fight_mode, 0);
    }
}

} // namespace
