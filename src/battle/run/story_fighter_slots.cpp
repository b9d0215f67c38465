/*
 * Prepares the world's fighter slots and stage block for a story fight, or for a show-only scene.
 * Values that the battle-state reset would lose are read first, then the slots are filled from the
 * rumble group of the selected area, and the stage events start last. Each occupied slot gets its
 * build, then its model through the loader, then its reset.
 */
#include "battle/run/story_fighter_slots.h"

#include <cstdlib>
#include <limits>

#include "tables/roster_tables.h"
#include "tables/story_operations.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_reset.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/stage/stage_events.h"
#include "world/world.h"
#include "world_loaders/fight_roster_build.h"
#include "world_loaders/stage_props_loader.h"

namespace {

constexpr std::int32_t kEmptySeat = -2;
constexpr std::int32_t kShowFightPhase = 1;
constexpr std::int32_t kEndingState = 10;

} // namespace

std::int32_t dev_durability_value(const char* text)
{
    // Saturated: a number past 32 bits must not wrap to a dead or negative fighter.
    const long value = std::strtol(text, nullptr, 10);
    // Text that is no number reads as 0 and so gives 1; where long has 64 bits, 3000000000 gives
    // 2147483647.
    constexpr long kMost = std::numeric_limits<std::int32_t>::max();
    return value <= 0 ? 1 : std::int32_t(value > kMost ? kMost : value);
}

bool story_fighter_slots_setup(World& world, const FightSetup& setup, const RosterTables& roster,
                               const StagePropTables& stage_record, const FighterLoader& loader,
                               std::string& error)
{
    const std::int32_t selector = world.story.area_selected;
    // The same group index picks the tournament lineup and the rumble roster below, so the two
    // belong to one entry.
    const std::int32_t group = slot_pair_index(selector);
    // The battle-state reset below clears the flag; the slots' builds follow it as it was.
    const bool chosen_build_flag = world.battle_state.result.front_end_flag != 0;

    world.battle_phase = setup.show_only ? kShowFightPhase : setup.fight_mode;
    world.combat = CombatBlock{};
    for (FighterSlot& f : world.fighters)
        f = FighterSlot{};

    // The result is copied before the reset; a show-only scene puts it back whole, while a fight
    // keeps the reset one and only sets half_prize.
    const FightResult kept = world.battle_state.result;
    world_reset_battle_state(world, setup.front_end_state);
    if (setup.show_only) {
        world.battle_state.result = kept;
    } else {
        const std::int32_t tournament = world.story.lineup[group];
        world.battle_state.result.half_prize =
            tournament >= 0 && tournament_won(world.story, tournament) ? 1 : 0;
    }

    // The entrant count is read again after each slot: a reset may change the group.
    for (int j = 0; j < World::kFighters && j < world.rumble[group].entrants; ++j) {
        const BattleSlotEntry& entry = world.rumble[group].roster[j];
        // An empty seat is skipped, not closed up: slot j keeps the blank FighterSlot from above
        // and later entries keep their own numbers.
        if (entry.player == kEmptySeat)
            continue;
        world_store_fighter_build(world, j);
        const std::int32_t build_id = entrant_build_id(chosen_build_flag, entry, setup, roster);
        world.battle_state.slots[j].loadout_id = build_id;
        if (j >= 1 && loader && !loader(j, build_id, error))
            return false;
        world_reset_fighter(world, j);
    }

    // Set after the loop, so that slot 0's reset cannot overwrite the developer's value.
    if (const char* text = std::getenv(kDevDurabilityVariable))
        world.fighters[0].combat.durability = dev_durability_value(text);

    const std::int32_t state = setup.front_end_state;
    // A show-only scene leaves the scatter, craft and crate options at their StageSetup defaults;
    // the options after the branch are set in both cases.
    StageSetup options;
    options.selector = selector;
    if (!setup.show_only) {
        options.no_scatter = state == kFrontEndFreePlay ? 1 : 0;
        options.no_craft = state == kFrontEndFreePlay || state == kFrontEndTestDrive ? 1 : 0;
        options.no_crates = state == kEndingState ? 1 : 0;
    }
    options.no_money_crates = 0;
    options.gates_by_command_only = world_entry_is_special(world) ? 1 : 0;
    options.weights_row = pickup_weights_row_for_day(stage_record.day_tournaments, selector, world.story.day);
    stage_events_init(world.stage, &stage_record, options, world_rand_table(world), world.random);
    return true;
}
