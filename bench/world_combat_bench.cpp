// Whole fight steps with the combat passes busy: the worst case of a full shot table
// beside a typical fight of six fighters and a few dozen shots in the air.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/data/battle_data.h"
#include "world/data/battle_weapon_row.h"
#include "world/fixed/rand_draws.h"
#include "world/fixed/rand_table.h"
#include "world/weapons/shots.h"
#include "world/world.h"

namespace {

// Times World::step on a fight set up by hand, with the shot table topped up to a fixed count
// before each step. make_fight builds the world and the weapon rows its slots point into, and
// run_steps holds both in one Fight while the loop runs. The same world carries on from iteration
// to iteration, so after the first fill keep_shots has only the shots that ended since to replace,
// and it does so with the clock paused.
constexpr std::int32_t kOne = 65536;

// The first weapon slot of each fighter keeps a raw pointer into rows, so rows must not be resized
// once the fighters are set up and must live as long as world is stepped.
struct Fight {
    std::unique_ptr<World> world;
    std::shared_ptr<BattleData> data;
    std::vector<BattleWeaponRow> rows = std::vector<BattleWeaponRow>(2);
    RandTable table;
};

std::unique_ptr<Fight> make_fight()
{
    auto fight = std::make_unique<Fight>();
    for (int i = 0; i < kRandTableSize; ++i) {
        fight->table.values[static_cast<std::size_t>(i)] = (i * 7919) % 32768;
    }
    fight->data = std::make_shared<BattleData>();
    // The table has to be filled before this assignment. The world shares this same BattleData, so
    // the fighter models pushed further down reach it too.
    fight->data->rand_table = fight->table;
    fight->rows[0].impact = 1;
    fight->rows[0].impact_alt = 1;
    fight->rows[1].behavior = 5;
    fight->rows[1].impact = 5;
    fight->world = std::make_unique<World>();
    World& w = *fight->world;
    w.battle_data = fight->data;
    w.story.area_selected = 0;
    for (int i = 0; i < World::kFighters; ++i) {
        FighterModel model;
        model.id = i;
        for (auto& list : model.muzzles) {
            list.push_back(MuzzleEntry{0, 0, 0, 0});
        }
        fight->data->fighter_models.push_back(model);
        w.rumble[0].roster[i].pilot_team = -1;

        FighterSlot& f = w.fighters[i];
        f.in_use = 1;
        f.index = i;
        f.seat = -1;
        f.loadout_id = i;
        // Two rows of three, 20 units apart in x and 30 in z, where kOne is one unit: fighter 4
        // stands at x 20, z 30.
        f.position[0] = (i % 3) * 20 * kOne;
        f.position[2] = (i / 3) * 30 * kOne;
        f.leg_radius = kOne;
        f.move_state = 11;
        f.camo.camo_state = 11;
        f.camera.eye[1] = kOne;
        f.camera.target[1] = kOne;
        f.camera.eye[0] = f.camera.target[0] = static_cast<std::uint32_t>(f.position[0]);
        f.camera.eye[2] = static_cast<std::uint32_t>(f.position[2]);
        f.camera.target[2] = static_cast<std::uint32_t>(f.position[2] + 10 * kOne);
        FighterCombat& c = f.combat;
        c.alive = 1;
        c.durability = c.max_durability = 1 << 30;
        c.hit_radius = kOne;
        // These start at -1 because 0 is itself a valid index.
        c.held_shot = c.locked_target = -1;
        c.single_lock = {-1, 0, -1};
        c.lock_cursor[0] = c.lock_cursor[1] = -1;
        for (auto& l : c.lock_slots) {
            l = {-1, 0, -1};
        }
        c.lock_box_a = c.lock_box_b = {kOne / 2, kOne / 2};
        c.lock_time = 30;
        for (int k = 0; k < 5; ++k) {
            WeaponSlot& s = c.slots[k];
            s.active_shot = -1;
            s.lock_target = -1;
            s.slot_index = k;
        }
        WeaponSlot& gun = c.slots[0];
        gun.row = &fight->rows[0];
        gun.present = gun.ready = 1;
        gun.shot_speed = gun.beam_length = 2 * kOne;
        gun.shot_life = 1 << 12;
        gun.damage = 1;
        for (int k = 0; k < 4; ++k) {
            FixedFrame& node = f.pose.block_frames[k][0];
            node.x_axis[0] = node.y_axis[1] = node.z_axis[2] = kOne;
            node.origin[0] = f.position[0];
            node.origin[1] = kOne;
            node.origin[2] = f.position[2];
            f.pose.block_frame_counts[k] = 1;
        }
    }
    for (ShotRecord& s : w.combat.shots) {
        shot_clear(s);
    }
    return fight;
}

// Keeps count shots of alternating owners flying across the stage.
void keep_shots(World& w, int count)
{
    int live = 0;
    for (const ShotRecord& s : w.combat.shots) {
        live += s.state != 0 ? 1 : 0;
    }
    for (; live < count; ++live) {
        const std::int32_t idx = shot_alloc(w);
        // A negative index means no record could be had, so the table may end up with fewer than
        // count shots.
        if (idx < 0) {
            return;
        }
        // The record index decides owner, direction and height, so a reused record gets the same
        // launch values apart from where its owner now stands. Record 9 belongs to fighter 3,
        // heads 8000 in x against 65336 in z, and starts 5 units up.
        const int owner = idx % World::kFighters;
        const FighterSlot& f = w.fighters[owner];
        MuzzleFrame m;
        m.right = {kOne, 0, 0};
        m.up = {0, kOne, 0};
        m.forward = {(idx % 7) * 4000, 0, kOne - (idx % 7) * 100};
        m.point = {f.position[0], kOne + (idx % 5) * kOne, f.position[2]};
        // With five weapon slots to a fighter, owner * 5 is the number of the owner's first slot
        // counted over all fighters, 15 for fighter 3.
        shot_init(w, f, f.combat.slots[0], owner * 5, w.combat.shots[idx], m);
    }
}

void run_steps(benchmark::State& state, int shots)
{
    auto fight = make_fight();
    World& w = *fight->world;
    StepInput in{};
    for (auto _ : state) {
        state.PauseTiming();
        keep_shots(w, shots);
        state.ResumeTiming();
        w.step(in);
        benchmark::DoNotOptimize(w.combat.event_count);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_StepFullShotTable(benchmark::State& state)
{
    run_steps(state, 1024);
}

void BM_StepTypicalFight(benchmark::State& state)
{
    run_steps(state, 40);
}

double minimum(const std::vector<double>& v)
{
    // Needs at least one value, since the end iterator of an empty list can't be read; the five
    // repetitions supply five.
    return *std::min_element(v.begin(), v.end());
}

BENCHMARK(BM_StepFullShotTable)->Repetitions(5)->ComputeStatistics("min", minimum);
BENCHMARK(BM_StepTypicalFight)->Repetitions(5)->ComputeStatistics("min", minimum);

} // namespace

BENCHMARK_MAIN();
