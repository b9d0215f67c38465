/*
 * Prepares a fight that battle_run_start can stand up without a real device. The constructor fills
 * the World and the services, write_packs must then succeed, and start runs the set-up.
 */
#include "battle/support/fight_fixture.h"

#include <gtest/gtest.h>

#include "ui/sprites/ui_images.h"

namespace {

BattleSlotEntry entrant(std::int16_t player)
{
    BattleSlotEntry entry{};
    entry.player = player;
    entry.ticket.opponent = -1;
    for (BattleSlotEntry::Part& weapon : entry.weapons)
        weapon.id = 0;
    for (std::int16_t& option : entry.options)
        option = -1;
    return entry;
}

} // namespace

FightFixture::FightFixture()
{
    renderer.recorder = &recorder;
    world->story.area_selected = 0;
    for (std::int32_t& tournament : world->story.lineup)
        tournament = -1;
    for (RumbleContext& group : world->rumble) {
        // Every entry is first marked empty with player -2; group 0 then gets its two entrants.
        for (BattleSlotEntry& entry : group.roster)
            entry = entrant(-2);
    }
    world->rumble[0].entrants = 2;
    world->rumble[0].roster[0] = entrant(0);
    world->rumble[0].roster[1] = entrant(-1);
    request.front_end_state = 30;
    // These point at the fixture's own members, so it must stay where it was built.
    run.services = {&renderer, &packs.library, &schedule, &ui, nullptr, nullptr, &roster};
}

bool FightFixture::write_packs()
{
    if (!packs.write(error))
        return false;
    // The HUD reads its files through the Ui.
    ui.packs = &packs.library;
    ui_build_file_index(ui, packs.library);
    return true;
}

bool FightFixture::start(int kind)
{
    request.kind = FightKind(kind);
    error.clear();
    // googletest allows one stdout capture at a time, so callers mustn't hold one.
    testing::internal::CaptureStdout();
    const bool started = battle_run_start(run, *world, request, error);
    testing::internal::GetCapturedStdout();
    return started;
}
