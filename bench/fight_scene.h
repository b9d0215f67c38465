#pragma once

// A fight for the step benchmarks: six fighters (four seated, two computer pilots) on a
// flat floor 200.0 wide, built from a leg and body row of their own.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/data/battle_data.h"
#include "world/fighter/fighter_locomotion.h"
#include "world/fighter/fighter_mobility.h"
#include "world/fighter/pad_controls.h"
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
    g.loaded = 1;
    return g;
}

// The fight on the given floor (the flat one by default).
inline std::unique_ptr<World> fight_world(BattleCollisionGrid floor = flat_floor())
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

// The seats walk forward for 200 steps, stand for 200, and aim apart.
inline void fight_input(StepInput& in, std::int64_t step)
{
    for (int s = 0; s < 4; ++s) {
        in.pads[s].left_y = static_cast<std::int16_t>((step / 200) % 2 == 0 ? 32767 : 0);
        in.pads[s].right_x = static_cast<std::int16_t>(s * 4000);
    }
}

} // namespace qt_bench
