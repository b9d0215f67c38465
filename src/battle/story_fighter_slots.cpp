/*
 * Prepares the world for a story fight. Setup clears the combat, fighter and battle state, fills a
 * slot for each seated entrant of the selected group, and finally starts the stage events with
 * options chosen from the front-end state. The order matters, because each later stage reads what
 * an earlier one stored in the world.
 */
#include "battle/story_fighter_slots.h"

#include <cstdlib>

#include "tables/roster_tables.h"
#include "tables/story_operations.h"
#include "world/data/battle_data.h"
#include "world/fighter/unit_reset.h"
#include "world/stage/stage_events.h"
#include "world/world.h"
#include "world_loaders/fight_roster_build.h"
#include "world_loaders/stage_props.h"

namespace {

constexpr std::int32_t kEmptySeat = -2;
constexpr std::int32_t kShowFightPhase = 1;
constexpr std::int32_t kFreePlayState = 42;
constexpr std::int32_t kTestDriveState = 47;
constexpr std::int32_t kEndingState = 10;

// The fight-ready fighter of slot j from its entry point and build.
void place_fighter(World& world, int j, const BattleSlotEntry& entry, std::int32_t build_id)
{
    FighterSlot& f = world.fighters[j];
    f = FighterSlot{};
    f.in_use = 1;
    f.index = j;
    f.seat = entry.player;
    f.loadout_id = build_id;
    const FighterBuildRecord& build = world.battle_state.slots[j].build;
    // Without battle data the slot keeps only its identity: no position is set and unit_reset
    // isn't run.
    if (!world.battle_data)
        return;
    const BattleData& data = *world.battle_data;
    // An index outside the leg table leaves the default class, and the next check guards the
    // radius lookup in the same way.
    if (build.leg >= 0 && std::size_t(build.leg) < data.core.legs.size())
        f.leg_class = data.core.legs[std::size_t(build.leg)].geometry;
    if (f.leg_class >= 0 && f.leg_class < LegClassRecord::kClasses)
        f.leg_radius = data.leg_classes[f.leg_class].radius;
    if (!data.entry_points.empty()) {
        // Slots share entry points when there are too few: with 4 points, slot 5 takes point 1.
        const BattleEntryPoint& point = data.entry_points[std::size_t(j) % data.entry_points.size()];
        for (int k = 0; k < 3; ++k) {
            f.position[k] = point.position[k];
            // Previous and current start equal, so the fighter doesn't seem to have moved on
            // arrival.
            f.previous_position[k] = point.position[k];
        }
        f.heading = point.heading;
        f.previous_heading = point.heading;
    }
    unit_reset(f, data, build);
}

} // namespace

std::int32_t dev_durability_value(const char* text)
{
    // Text without a leading number reads as 0 and so becomes 1; "250" gives 250.
    const long value = std::strtol(text, nullptr, 10);
    return value <= 0 ? 1 : std::int32_t(value);
}

bool story_fighter_slots_setup(World& world, const FightSetup& setup, const RosterTables& roster,
                               const StagePropTables& stage_record, const FighterLoader& loader,
                               std::string& error)
{
    const std::int32_t selector = world.story.area_selected;
    const std::int32_t group = slot_pair_index(selector);

    world.battle_phase = setup.show_only ? kShowFightPhase : setup.fight_mode;
    world.combat = CombatBlock{};
    for (FighterSlot& f : world.fighters)
        f = FighterSlot{};

    // Saved first because clearing the battle state would wipe the result.
    const FightResult kept = world.battle_state.result;
    world.battle_state = BattleState{};
    world.battle_state.active = 1;
    world.battle_state.front_end_state = setup.front_end_state;
    world.battle_state.rumble_group = group;
    world.battle_state.pending_entrant = -1;
    world.battle_state.result = kept;
    if (!setup.show_only) {
        // A negative lineup entry means no tournament to look up and gives 0. In show-only mode
        // the kept value stays as it was.
        const std::int32_t tournament = world.story.lineup[group];
        world.battle_state.result.half_prize =
            tournament >= 0 && tournament_won(world.story, tournament) ? 1 : 0;
    }

    const RumbleContext& context = world.rumble[group];
    for (int j = 0; j < World::kFighters && j < context.entrants; ++j) {
        const BattleSlotEntry& entry = context.roster[j];
        if (entry.player == kEmptySeat)
            continue;
        // Must be stored before place_fighter, which reads the build back from this slot.
        world.battle_state.slots[j].build = slot_entry_build_record(entry);
        const std::int32_t build_id = entrant_build_id(world, entry, setup, roster);
        world.battle_state.slots[j].loadout_id = build_id;
        // Slot 0 never goes through the loader, and an empty loader is skipped. A failure returns
        // with earlier slots already placed and the stage events not started.
        if (j >= 1 && loader && !loader(j, build_id, error))
            return false;
        place_fighter(world, j, entry, build_id);
    }

    // Applied after the loop, since place_fighter replaces the whole slot and would discard it.
    if (const char* text = std::getenv(kDevDurabilityVariable))
        world.fighters[0].combat.durability = dev_durability_value(text);

    const std::int32_t state = setup.front_end_state;
    StageSetup options;
    options.selector = selector;
    // Show-only fights keep the StageSetup defaults for these three. Otherwise free play turns off
    // scatter and craft, test drive only craft, and the ending only crates.
    if (!setup.show_only) {
        options.no_scatter = state == kFreePlayState ? 1 : 0;
        options.no_craft = state == kFreePlayState || state == kTestDriveState ? 1 : 0;
        options.no_crates = state == kEndingState ? 1 : 0;
    }
    options.no_money_crates = 0;
    options.gates_by_command_only = 0;
    options.weights_row = pickup_weights_row_for_day(stage_record.day_tournaments, selector, world.story.day);
    stage_events_init(world.stage, &stage_record, options, world_rand_table(world), world.random);
    return true;
}
