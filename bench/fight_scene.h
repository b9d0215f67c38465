#pragma once

// A fight for the step benchmarks: six fighters (four seated, two computer pilots) on a
// dense floor 200.0 wide, built from a leg and body row of their own; and its worst case,
// with every shot record flying and every prop slot of the stage filled.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/collision/face_run_bounds.h"
#include "world/data/battle_data.h"
#include "world/data/battle_weapon_row.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/fighter_mobility.h"
#include "world/fighter/pad_controls.h"
#include "world/stage/stage_events.h"
#include "world/stage/stage_prop_tables.h"
#include "world/weapons/shots.h"
#include "world/world.h"

namespace qt_bench {

inline BattleCollisionGrid flat_floor()
{
    constexpr std::int32_t kOne = 65536;
    constexpr std::int32_t kHalf = 100 * kOne;
    BattleCollisionGrid g;
    g.cell = {10 * kOne, 10 * kOne, 10 * kOne};
    const fixed::Vec3 up{0, kOne, 0};
    g.triangles.push_back({{-kHalf, 0, -kHalf}, {kHalf, 0, -kHalf}, {-kHalf, 0, kHalf}, up, 1});
    g.triangles.push_back({{kHalf, 0, -kHalf}, {kHalf, 0, kHalf}, {-kHalf, 0, kHalf}, up, 1});
    g.floor_triangles = g.triangles;
    g.surface_bits[1] = 0x2000;
    const auto every = [](std::size_t lists, std::vector<std::int32_t>& starts,
                          std::vector<std::int32_t>& refs) {
        for (std::size_t i = 0; i < lists; ++i) {
            starts.push_back(static_cast<std::int32_t>(refs.size()));
            refs.insert(refs.end(), {0, 1, -1});
        }
    };
    every(BattleCollisionGrid::kCellCount, g.cells, g.refs);
    every(BattleCollisionGrid::kColumnCount, g.floor_cells, g.floor_refs);
    collision_grid_bound_runs(g);
    g.loaded = 1;
    return g;
}

// A floor as dense as a real stage's: 100 x 100 squares 2.0 wide (20,000 triangles),
// each bucketed by the cell its centre falls in.
inline BattleCollisionGrid dense_floor()
{
    constexpr std::int32_t kOne = 65536;
    BattleCollisionGrid g;
    g.cell = {10 * kOne, 10 * kOne, 10 * kOne};
    const fixed::Vec3 up{0, kOne, 0};
    constexpr int n = 100;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k) {
            const std::int32_t x0 = (i - n / 2) * 2 * kOne;
            const std::int32_t z0 = (k - n / 2) * 2 * kOne;
            const std::int32_t w = 2 * kOne;
            g.triangles.push_back({{x0, 0, z0}, {x0 + w, 0, z0}, {x0, 0, z0 + w}, up, 1});
            g.triangles.push_back({{x0 + w, 0, z0}, {x0 + w, 0, z0 + w}, {x0, 0, z0 + w}, up, 1});
        }
    }
    g.floor_triangles = g.triangles;
    g.surface_bits[1] = 0x2000;
    std::vector<std::vector<std::int32_t>> cells(BattleCollisionGrid::kCellCount);
    std::vector<std::vector<std::int32_t>> columns(BattleCollisionGrid::kColumnCount);
    for (std::size_t t = 0; t < g.triangles.size(); ++t) {
        const auto& tr = g.triangles[t];
        const fixed::Vec3 c{(tr.v0.x + tr.v1.x + tr.v2.x) / 3, 0, (tr.v0.z + tr.v1.z + tr.v2.z) / 3};
        const int ix = (16 * g.cell.x + c.x) / g.cell.x;
        const int iz = (16 * g.cell.z - c.z) / g.cell.z;
        for (int iy = 0; iy < 4; ++iy) {
            cells[static_cast<std::size_t>((ix * 4 + iy) * 32 + iz)].push_back(static_cast<std::int32_t>(t));
        }
        columns[static_cast<std::size_t>(ix * 32 + iz)].push_back(static_cast<std::int32_t>(t));
    }
    const auto flatten = [](const auto& lists, std::vector<std::int32_t>& starts,
                            std::vector<std::int32_t>& refs) {
        for (const auto& list : lists) {
            starts.push_back(list.empty() ? -1 : static_cast<std::int32_t>(refs.size()));
            refs.insert(refs.end(), list.begin(), list.end());
            refs.push_back(-1);
        }
    };
    flatten(cells, g.cells, g.refs);
    flatten(columns, g.floor_cells, g.floor_refs);
    collision_grid_bound_runs(g);
    g.loaded = 1;
    return g;
}

// The fight on the given floor (the dense one by default).
inline std::unique_ptr<World> fight_world(BattleCollisionGrid floor = dense_floor())
{
    constexpr std::int32_t kOne = 65536;
    auto data = std::make_shared<BattleData>();
    data->collision = std::move(floor);
    data->core.bodies.push_back({1, {20 * kOne, 0, 0, 0, -1}});
    BattleLegRow leg;
    leg.geometry = 3;
    leg.speed = {120 * kOne, 0, 0, 0, -1};
    leg.turn_deg = {3 * kOne, 0, 0, 0, -1};
    leg.weight = {20 * kOne, 0, 0, 0, -1};
    leg.capacity = {100 * kOne, 0, 0, 0, -1};
    data->core.legs.push_back(leg);
    for (auto& row : data->leg_classes[3].timing) {
        row = {0, 8 * kOne, 30 * kOne, 40 * kOne};
    }
    data->leg_classes[3].radius = kOne;
    auto world = std::make_unique<World>();
    world->battle_data = data;
    FighterBuildRecord build{};
    build.chip = -1;
    for (std::int32_t& w : build.weapons) {
        w = -1;
    }
    for (std::int32_t& o : build.options) {
        o = -1;
    }
    const std::int32_t buttons[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < World::kFighters; ++i) {
        FighterSlot& f = world->fighters[i];
        f.in_use = 1;
        f.index = i;
        f.seat = i < 4 ? i : -1;
        init_pad_button_map(buttons, f.button_map);
        fighter_mobility(f, *data, build);
        f.head_height = 3 * kOne;
        f.position[0] = (i - 3) * 10 * kOne;
        f.grounded = 1;
        f.combat.alive = 1;
        f.combat.durability = 1000;
        fighter_set_motion(f, *data, 28, kMoveStand, 0, 0);
    }
    return world;
}

// The seats walk forward for 200 steps, stand for 200, and aim apart (they walk off the
// floor and stay off it).
inline void fight_input(StepInput& in, std::int64_t step)
{
    for (int s = 0; s < 4; ++s) {
        in.pads[s].left_y = static_cast<std::int16_t>((step / 200) % 2 == 0 ? 32767 : 0);
        in.pads[s].right_x = static_cast<std::int16_t>(s * 4000);
    }
}

// The seats walk forward for 40 steps and back for 40, aiming apart: every fighter stays
// on the floor.
inline void fight_input_on_floor(StepInput& in, std::int64_t step)
{
    for (int s = 0; s < 4; ++s) {
        in.pads[s].left_y = static_cast<std::int16_t>((step / 40) % 2 == 0 ? 32767 : -32767);
        in.pads[s].right_x = static_cast<std::int16_t>(s * 4000);
    }
}

// Whether every fighter stands within the floor's 200.0 square.
inline bool all_on_floor(const World& w)
{
    constexpr std::int32_t kEdge = 100 * 65536;
    for (const FighterSlot& f : w.fighters) {
        if (f.position[0] <= -kEdge || f.position[0] >= kEdge || f.position[2] <= -kEdge ||
            f.position[2] >= kEdge) {
            return false;
        }
    }
    return true;
}

// Stage tables whose selector 0 places a prop in every slot, spread over the floor.
inline std::unique_ptr<StagePropTables> every_prop_tables()
{
    constexpr std::int32_t kOne = 65536;
    auto t = std::make_unique<StagePropTables>();
    SelectorProps& s = t->selectors[0];
    s.shapes.resize(1);
    s.types = {0};
    for (int i = 0; i < StageState::kProps; ++i) {
        PropPlacement p;
        p.model = 1;
        p.position[0] = ((i % 10) - 5) * 18 * kOne;
        p.position[2] = ((i / 10) - 5) * 18 * kOne;
        p.cell[0] = p.position[0] / (15 * kOne);
        p.cell[2] = p.position[2] / (15 * kOne);
        s.placements.push_back(p);
    }
    t->route_counts[0] = 1;
    t->routes.push_back({RouteSegment{}});
    t->pickup_weights.push_back({6554, 6554, 6554, 6554, 6554, 6554, 6554, 6554, 6554, 6554});
    return t;
}

// The worst case beside the typical fight: every fighter's gun slot armed, the stage's
// props all standing. keep_every_shot then fills the shot table before each step.
struct WorstFight {
    std::unique_ptr<World> world = fight_world();
    std::unique_ptr<StagePropTables> props = every_prop_tables();
    BattleWeaponRow gun_row{};

    WorstFight()
    {
        constexpr std::int32_t kOne = 65536;
        gun_row.impact = 1;
        gun_row.impact_alt = 1;
        World& w = *world;
        StageSetup setup;
        stage_events_init(w.stage, props.get(), setup, world_rand_table(w), w.random);
        for (ShotRecord& shot : w.combat.shots) {
            shot_clear(shot);
        }
        for (FighterSlot& f : w.fighters) {
            WeaponSlot& gun = f.combat.slots[0];
            gun.row = &gun_row;
            gun.present = gun.ready = 1;
            gun.shot_speed = gun.beam_length = 2 * kOne;
            gun.shot_life = 1 << 12;
            gun.damage = 1;
            gun.active_shot = -1;
            gun.lock_target = -1;
        }
    }

    // Tops the shot table up to all 1,024 records, shots of alternating owners.
    void keep_every_shot()
    {
        constexpr std::int32_t kOne = 65536;
        World& w = *world;
        int live = 0;
        for (const ShotRecord& shot : w.combat.shots) {
            live += shot.state != 0 ? 1 : 0;
        }
        for (; live < CombatBlock::kShots; ++live) {
            const std::int32_t idx = shot_alloc(w);
            if (idx < 0) {
                return;
            }
            const int owner = idx % World::kFighters;
            const FighterSlot& f = w.fighters[owner];
            MuzzleFrame m;
            m.right = {kOne, 0, 0};
            m.up = {0, kOne, 0};
            m.forward = {(idx % 7) * 4000, 0, kOne - (idx % 7) * 100};
            m.point = {f.position[0], kOne + (idx % 5) * kOne, f.position[2]};
            shot_init(w, f, f.combat.slots[0], owner * 5, w.combat.shots[idx], m);
        }
    }
};

} // namespace qt_bench
