/*
 * Turns the viewer's launch options into filled fighter slots in the World. plan_entries first
 * writes the whole line-up as plain FighterSlotPlan values, with the player at index 0;
 * build_fighter_slots then builds one BattleData from the builds in that plan, resets the battle
 * state and copies the plan into the roster and slots. viewer_battle_start wraps this with a model
 * loader and puts the optional dummy in the slot after the opponents. The order matters:
 * dummy_report places the dummy from fighter 0's position and heading, so it needs the slots reset
 * first.
 */
#include "battle/viewer/viewer_fighter_slots.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/run/battle_run.h"
#include "battle/scene/fight_view.h"
#include "battle/viewer/pose_fighter.h"
#include "packs/pack_library.h"
#include "pc/settings/launch_options.h"
#include "world/data/ai_tables.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_queries.h"
#include "world/fighter/fighter_reset.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/stage/stage_events.h"
#include "world/stage/stage_gates.h"
#include "world/stage/stage_setup.h"
#include "world/world.h"
#include "world_loaders/ai_tables_loader.h"
#include "world_loaders/battle_data_build.h"
#include "world_loaders/stage_props_loader.h"

namespace {

// The player plus up to five opponents; plan_entries ignores opponent texts past that.
constexpr int kMaxPlanEntries = 6;
constexpr std::int32_t kNumberedProfile = 4;

// One slot's settings, worked out before the World is touched. An opponent_row of -1 means the
// build came from a plain number and not from the opponent table, and seat counts only while
// computer is false.
struct FighterSlotPlan {
    std::int32_t build = 0;
    bool computer = false;
    std::int32_t opponent_row = -1;
    std::int32_t opponent_sub = -1;
    std::int32_t level = 0;
    std::int32_t profile = kNumberedProfile;
    std::int32_t team = -1;
    std::int32_t seat = 0;
};

// strtol stops at the first character that isn't part of a number: "12x" gives 12, and text with
// no leading number gives 0.
std::int32_t leading_number(const std::string& text)
{
    return std::int32_t(std::strtol(text.c_str(), nullptr, 10));
}

// 65536 x reach as a 16.16 value; false when the product leaves the int32 range.
bool reach_to_fixed(float reach, std::int32_t& fixed)
{
    // Multiplied as double so the range test sees the true product; a reach of 32768 gives
    // 2147483648 and is refused, while -32768 just fits. Writing the test as a negated "inside"
    // also refuses NaN, for which both comparisons are false.
    const double product = double(reach) * fixed::kOne;
    if (!(product > -2147483648.5 && product < 2147483647.5))
        return false;
    fixed = fixed::table_number_to_fixed(reach);
    return true;
}

bool plan_entries(std::vector<FighterSlotPlan>& plan, const LaunchOptions& options, const AiTables& tables,
                  std::string& error)
{
    FighterSlotPlan player;
    player.build = options.build;
    player.computer = options.demo;
    player.level = options.ai_level;
    plan.push_back(player);
    for (const std::string& text : options.opponents) {
        if (plan.size() >= std::size_t(kMaxPlanEntries))
            break;
        FighterSlotPlan entry;
        entry.computer = true;
        // "o3" picks row 3 of the opponent table, with its build, level, profile and team; a plain
        // "3" is build 3 at the launch options' level.
        if (!text.empty() && text[0] == 'o') {
            char* end = nullptr;
            const long row = std::strtol(text.c_str() + 1, &end, 10);
            if (row < 0 || std::size_t(row) >= tables.opponents.size()) {
                error = "--opponents: no opponent entry " + text;
                return false;
            }
            const BattleOpponentRow& opponent = tables.opponents[std::size_t(row)];
            entry.build = opponent.loadout;
            entry.opponent_row = std::int32_t(row);
            entry.opponent_sub = 0;
            entry.level = opponent.level;
            entry.profile = opponent.ai_profile;
            const bool pilot_ok =
                opponent.pilot >= 0 && std::size_t(opponent.pilot) < tables.pilot_teams.size();
            // A pilot index outside pilot_teams gives team -1 instead of failing the set-up.
            entry.team = pilot_ok ? tables.pilot_teams[std::size_t(opponent.pilot)] : -1;
        } else {
            entry.build = leading_number(text);
            entry.level = options.ai_level;
        }
        plan.push_back(entry);
    }
    // The seat list has the last word on who steers a slot, even over options.demo for slot 0:
    // values 0 and -1 with one opponent give a player on seat 0 and a computer. Surplus values are
    // ignored.
    for (std::size_t i = 0; i < options.pose_slot_values.size() && i < plan.size(); ++i) {
        plan[i].seat = options.pose_slot_values[i];
        plan[i].computer = options.pose_slot_values[i] < 0;
    }
    return true;
}

// An unknown build falls back to row 0, and an empty table to a static blank record, so the
// reference is valid as long as data lives.
const FighterBuildRecord& build_record(const BattleData& data, std::int32_t build)
{
    static const FighterBuildRecord kNone{};
    const std::vector<FighterBuildRecord>& builds = data.core.builds;
    if (builds.empty())
        return kNone;
    return build >= 0 && std::size_t(build) < builds.size() ? builds[std::size_t(build)] : builds[0];
}

// The fighter stands at its start point at once instead of walking in.
void cancel_entry_sequence(BattleSlotState& s)
{
    s.state_timer = 0;
    for (std::int32_t& k : s.target_point)
        k = 0;
    s.target_heading = 0;
    s.walk_heading = 0;
    s.battle_state = 0;
    s.partner = 0;
    s.wait_timer = 0;
    s.sub_phase = 1;
}

void fill_entry(BattleSlotEntry& entry, const FighterSlotPlan& plan)
{
    entry = BattleSlotEntry{};
    entry.player = std::int16_t(plan.computer ? -1 : plan.seat);
    entry.ticket.opponent = plan.opponent_row;
    entry.ticket.kind = plan.opponent_sub;
    entry.ticket.pool_row = -1;
    entry.ticket.column = -1;
    entry.pilot_team = std::int16_t(plan.team);
    entry.level = std::int16_t(plan.level);
    entry.ai_profile = std::int16_t(plan.profile);
}

} // namespace

float viewer_angle_degrees(std::int64_t angle)
{
    // A full turn is 2^32 units: a quarter turn, 1073741824, times 45 / 8192 is 5898240, which is
    // 90.0 in 16.16.
    return float(fixed::to_double(std::llround(double(angle) * 45.0 / 8192.0)));
}

bool build_fighter_slots(World& world, const LaunchOptions& options, PackLibrary& packs,
                         const FighterLoader& loader, std::string& error)
{
    std::int32_t reach = 0;
    // Options, tables and stage are checked before the World is written, so a failure in them
    // leaves it as it was; a loader failure further down leaves the slots reached so far filled.
    if (!reach_to_fixed(options.ai_reach, reach)) {
        error = "--ai-reach: " + std::to_string(options.ai_reach) + " is out of range";
        return false;
    }
    AiTables tables;
    if (!load_ai_tables(tables, packs.core(), packs, options.stage, error))
        return false;
    std::vector<FighterSlotPlan> plan;
    if (!plan_entries(plan, options, tables, error))
        return false;

    std::vector<std::int32_t> builds;
    for (const FighterSlotPlan& entry : plan)
        builds.push_back(entry.build);
    // The dummy's slot is set up later, but its build must join now because the BattleData is
    // built once, from this list.
    if (options.dummy_build >= 0)
        builds.push_back(options.dummy_build);
    auto data = std::make_shared<BattleData>();
    // A stage that builds but has no entry points can leave error empty, hence the text set here.
    if (!build_stage(*data, packs, options.stage, builds, error, {}) || data->entry_points.empty()) {
        if (error.empty())
            error = "no entry points";
        return false;
    }

    world.battle_data = data;
    world.story.area_selected = options.stage;
    world.battle_phase = options.demo ? kPhaseDemo : 0;
    world.ai_reach = reach;
    world_reset_battle_state(world, kFrontEndBattle);
    RumbleContext& group = world.rumble[world.battle_state.rumble_group];
    group.entrants = std::int32_t(plan.size());

    for (std::size_t i = 0; i < plan.size(); ++i) {
        const FighterSlotPlan& entry = plan[i];
        const int slot = int(i);
        // world_reset_fighter is told just the slot number, so the entry and build go into the
        // World before it runs.
        fill_entry(group.roster[i], entry);
        world.battle_state.slots[i].build = build_record(*data, entry.build);
        world.battle_state.slots[i].loadout_id = entry.build;
        world_reset_fighter(world, slot);
        if (!options.intro)
            cancel_entry_sequence(world.battle_state.slots[i]);
        const FighterSlot& f = world.fighters[i];
        std::printf(
            "slot %d: build %d %s level %d profile %d team %d at %.2f %.2f %.2f, leg class %d radius %.3f "
            "turn %.3f deg\n",
            slot, entry.build, entry.computer ? "AI" : "player", entry.level, entry.profile, entry.team,
            fixed::to_double(f.position[0]), fixed::to_double(f.position[1]), fixed::to_double(f.position[2]),
            f.leg_class, fixed::to_double(f.leg_radius), double(viewer_angle_degrees(f.turn_rate)));
        // Loads the next slot's fighter before the loop reaches it: with three entries the calls
        // are for slots 1 and 2. Slot 0 isn't loaded here.
        if (i + 1 < plan.size() && loader && !loader(slot + 1, plan[i + 1].build, error))
            return false;
    }
    return true;
}

bool viewer_battle_start(BattleRun& battle, World& world, const LaunchOptions& options, std::string& error)
{
    PackLibrary& packs = *battle.services.packs;
    const FighterLoader loader = [&](int slot, std::int32_t build, std::string& message) {
        return battle_run_start_load_fighter(battle, slot, build, message);
    };
    if (!build_fighter_slots(world, options, packs, loader, error))
        return false;

    const std::size_t opponents = options.opponents.size();
    // Two opponents put the dummy in slot 3; five already fill slots 1 to 5, so the dummy is left
    // out.
    if (opponents < 5 && options.dummy_build >= 0) {
        const int slot = int(opponents) + 1;
        if (!battle_run_start_load_fighter(battle, slot, options.dummy_build, error))
            return false;
        world.battle_state.slots[slot].build = build_record(*world.battle_data, options.dummy_build);
        world.battle_state.slots[slot].loadout_id = options.dummy_build;
        dummy_report(world, options, slot);
    }
    battle.services.fight_view->follow_slot = options.follow;
    return true;
}

void dummy_report(World& world, const LaunchOptions& options, std::int32_t slot)
{
    if (!world.battle_data || slot < 0 || slot >= World::kFighters)
        return;
    const FighterSlot& lead = world.fighters[0];
    const std::int32_t distance = fixed::table_number_to_fixed(options.dummy_distance);
    std::int32_t ahead_x = 0;
    std::int32_t ahead_z = 0;
    // Turns a unit vector pointing along z by fighter 0's heading. Each product below is two 16.16
    // values in 64 bits, and round16_sat takes it back to 16.16: 65536 x 655360 (10.0) becomes
    // 655360.
    fixed::rotate_xz_fixed(0, fixed::kOne, lead.heading, ahead_x, ahead_z);
    StartPlace place;
    place.x = fixed::wrap_add(lead.position[0], fixed::round16_sat(std::int64_t(ahead_x) * distance));
    place.y = lead.position[1];
    place.z = fixed::wrap_add(lead.position[2], fixed::round16_sat(std::int64_t(ahead_z) * distance));
    // It faces fighter 0 unless it is asked to look the same way.
    place.heading = options.dummy_away ? lead.heading : lead.heading + fixed::kHalfTurn;
    if (BattleSlotEntry* entry = battle_slot_entry(world, slot)) {
        entry->player = -1;
        entry->pilot_team = -1;
    }
    FighterSlot& dummy = world.fighters[slot];
    fighter_reset_from_table(dummy, *world.battle_data, slot, kPoseStillSeat, options.dummy_build, place);
    std::printf("dummy: slot %d build %d at %.2f %.2f %.2f durability %d\n", slot, options.dummy_build,
                fixed::to_double(dummy.position[0]), fixed::to_double(dummy.position[1]),
                fixed::to_double(dummy.position[2]), dummy.combat.durability);
}

std::uint8_t seat0_fighter_force_state(World& world)
{
    return fighter_start_stagger(world.stage, 0);
}

void viewer_stage_events_init(World& world, const LaunchOptions& options, const StagePropTables& stage_record)
{
    StageSetup setup;
    setup.selector = options.stage;
    setup.weights_row = pickup_weights_row_for_day(stage_record.day_tournaments, options.stage, options.day);
    // The stage block gets the record's address and holds a prop-table pointer, so stage_record
    // has to outlive the World's use of it.
    stage_events_init(world.stage, &stage_record, setup, world_rand_table(world), world.random);
}
