/*
 * Carries a pose scene into the viewer in two stages. Before the stage loads, the scene replaces
 * the stage, day, seed and line-up options; once a fight has been started from those options, its
 * fighters are moved to the scene's places. Still seats and durability skip the options and go
 * straight into the fighter slots in the second stage.
 */
#include "battle/viewer/pose_options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/viewer/pose_scene.h"
#include "pc/settings/launch_options.h"
#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

void apply_pose_options(const PoseScene& scene, LaunchOptions& options)
{
    options.stage = scene.stage;
    options.day = scene.day;
    options.seed = scene.seed;
    // Without a capture the frame count is left alone; with one, 60 steps give 61 frames.
    if (!options.capture_path.empty())
        options.frames = scene.steps + 1;
    options.opponents.clear();
    options.pose_slot_values.clear();
    if (scene.fighters.empty())
        return;
    options.build = std::int32_t(std::strtol(scene.fighters[0].build.c_str(), nullptr, 10));
    // Both negative seats go in as -1, and print_pose later sets the still ones apart again. Entry
    // i belongs to fighter i, while the opponents start at fighter 1 because fighter 0 is the
    // build option.
    for (const PoseFighter& fighter : scene.fighters)
        options.pose_slot_values.push_back(fighter.seat < 0 ? -1 : fighter.seat);
    for (std::size_t i = 1; i < scene.fighters.size(); ++i)
        options.opponents.push_back(scene.fighters[i].build);
}

void print_pose(World& world, const PoseScene& scene)
{
    for (std::size_t i = 0; i < scene.fighters.size() && i < std::size_t(World::kFighters); ++i) {
        FighterSlot& f = world.fighters[i];
        if (f.in_use == 0)
            continue;
        const PoseFighter& entry = scene.fighters[i];
        const std::int32_t x = fixed::table_number_to_fixed(entry.x);
        const std::int32_t z = fixed::table_number_to_fixed(entry.z);
        std::int32_t height = fixed::table_number_to_fixed(entry.y);
        if (!entry.height_given && world.battle_data) {
            std::int32_t ground = 0;
            fixed::Vec3 normal{};
            // The ground counts only when the query reports one; otherwise the height stays at 0,
            // the default of entry.y.
            if (collision_ground_height(world.battle_data->collision, fixed::Vec3{x, height, z}, ground,
                                        normal) != 0)
                height = ground;
        }
        const std::int32_t position[3] = {x, height, z};
        for (int k = 0; k < 3; ++k) {
            f.position[k] = position[k];
            // Previous equals current, so interpolation does not slide the fighter in from its
            // starting place.
            f.previous_position[k] = position[k];
            f.camera.eye[k] = std::uint32_t(position[k]);
            f.camera.target[k] = std::uint32_t(position[k]);
        }
        f.camera.eye[1] = std::uint32_t(height) + std::uint32_t(fixed::kOne);
        f.camera.target[1] = std::uint32_t(height) + std::uint32_t(fixed::kOne);
        // A heading of 90 degrees goes in as 0.25 turns.
        const std::uint32_t heading = fixed::turns_to_angle(double(entry.heading) / 360.0);
        f.heading = heading;
        f.previous_heading = heading;
        f.camera.yaw = heading;
        f.combat.protect_timer = 0;
        if (entry.seat == kPoseStillSeat)
            f.seat = kPoseStillSeat;
        // The default -1 and a written 0 both keep the durability the fight was set up with.
        if (entry.durability > 0)
            f.combat.durability = entry.durability;
        std::printf("pose: slot %zu build %s at %.2f %.2f %.2f heading %.1f seat %d\n", i,
                    entry.build.c_str(), fixed::to_double(x), fixed::to_double(height), fixed::to_double(z),
                    double(entry.heading), entry.seat);
    }
}
