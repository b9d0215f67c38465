/*
 * Collects the draw items of the fighters for one frame. Each slot with a model gets a pose, from
 * the snapshot's record or from fallback_pose, and its nodes become items, followed by overlay
 * parts and, where allowed, shadow items. One PoseBuffer and the scenery's draw_records are reused
 * from slot to slot, so both must be refilled or cleared before each use.
 */
#include "battle/scene/scene_fighters_draw.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "battle/scene/dance_pose.h"
#include "battle/scene/draw_record_items.h"
#include "battle/scene/draw_snapshot.h"
#include "battle/scene/fighter_shadow_items.h"
#include "battle/scene/fighter_warp.h"
#include "battle/scene/pose_dump.h"
#include "battle/scene/pose_matrices.h"
#include "battle/scene/scenery.h"
#include "model/fighter_part_draws.h"
#include "model/pose_request.h"

namespace {

constexpr int kFightersBucketSkinned = 4;
constexpr int kFightersBucketWarp = 5;
constexpr int kFightersBucketOverlay = 2;
constexpr int kFightersBucketWarpOverlay = 8;
constexpr std::int32_t kFightersOverlayFlags = 0x400;
constexpr std::int32_t kFightersIdleClip = 28;
constexpr float kFightersIdleTicks = 44.0f;
constexpr float kFightersWarpTicks = 60.0f;
constexpr const char* kPoseVariable = "GRAVELSTORM_POSE";

// The overlay parts' colour during a warp: white, fading in on entry and out on exit.
std::int32_t warp_overlay_colour(const FighterDrawRecord& record)
{
    // At timer 15, states 1 and 2 give 15 / 60 = 0.25, byte 63, while states 5 and 6 give 45 / 60
    // = 0.75, byte 191. Other states stay at 0.
    float alpha = 0.0f;
    if (record.warp_state == 1 || record.warp_state == 2)
        alpha = record.warp_timer / kFightersWarpTicks;
    else if (record.warp_state == 5 || record.warp_state == 6)
        alpha = (kFightersWarpTicks - record.warp_timer) / kFightersWarpTicks;
    // Written as a negated test so that an alpha that is not a number also gives 0 and never
    // reaches the integer conversion.
    const std::uint32_t byte = !(alpha > 0.0f) ? 0u : alpha > 1.0f ? 255u : std::uint32_t(alpha * 255.0f);
    return std::int32_t((byte << 24) | 0x00FFFFFFu);
}

// The pose of a fighter drawn without a record: placed at the scenery's fighter position,
// danced or idling.
void fallback_pose(const Scenery& scenery, const SceneFighter& fighter, float time, PoseBuffer& pose)
{
    Mat4 turn;
    Mat4 move;
    Mat4 base;
    mat4_rotation_y(turn, scenery.fighter_heading);
    mat4_translation(move, scenery.fighter_position[0], scenery.fighter_position[1],
                     scenery.fighter_position[2]);
    // Turn before move: the other way round, the heading would swing the fighter's position around
    // the world origin.
    mat4_multiply(base, turn, move);
    PoseRequest request;
    // The idle clip loops by wrapping time at 44 ticks, so time 100 samples at 12. dance_pose
    // receives the time unwrapped.
    if (scenery.dance != nullptr)
        dance_pose(request, *scenery.dance, fighter, base, time);
    else
        fighter_draw_record_init(request, fighter, kFightersIdleClip, base,
                                 std::fmod(time, kFightersIdleTicks));
    pose_matrices_compute(request, pose);
}

bool pose_trace_asked()
{
    return std::getenv(kPoseVariable) != nullptr;
}

} // namespace

bool scene_fighter_has_model(const Scenery& scenery, int slot)
{
    for (const std::uint8_t present : scenery.fighters[slot].part_present)
        if (present != 0)
            return true;
    return false;
}

void scene_fighters_draw(Scenery& scenery, const DrawSnapshot* snapshot, float time,
                         const SceneCamera& camera, PoseDumpOnce& dump, std::vector<DrawItem>& items)
{
    std::unique_ptr<PoseBuffer> pose = std::make_unique<PoseBuffer>();
    for (int k = 0; k < Scenery::kFighterSlots; ++k) {
        if (!scene_fighter_has_model(scenery, k))
            continue;
        const SceneFighter& fighter = scenery.fighters[k];
        const FighterDrawRecord* record = snapshot != nullptr ? &snapshot->fighters[k] : nullptr;
        const bool present = record != nullptr && record->present != 0;
        const bool danced = k == 0 && scenery.dance != nullptr && !present;
        // Without a present record only slot 0 is drawn, and only when there is no snapshot at all
        // or a dance is set.
        if (!present && !(k == 0 && (snapshot == nullptr || danced)))
            continue;
        float heading = scenery.fighter_heading;
        bool visible = true;
        if (present && !danced) {
            *pose = record->pose;
            heading = record->yaw;
            visible = record->hidden == 0;
        } else {
            // A record that is not present may still exist in the snapshot. Dropping the pointer
            // keeps its warp state out of the steps below.
            record = nullptr;
            fallback_pose(scenery, fighter, time, *pose);
        }

        // Marks where this fighter's items begin, so the heading and warp loops leave earlier
        // fighters' items alone.
        const std::size_t first = items.size();
        scenery.draw_records.clear();
        fighter_nodes_collect(fighter, *pose, camera.eye, scenery.draw_records, visible);
        draw_record_items(scenery.draw_records, camera.view, items);
        const std::size_t collected = items.size() - first;
        for (std::size_t i = first; i < items.size(); ++i)
            items[i].heading = heading;

        // The node records are items by now; without this second clear, the later
        // draw_record_items call would add them again.
        scenery.draw_records.clear();
        // Only skinned items change bucket. The overlay parts are turned into items after this
        // loop, so they keep the bucket passed for them.
        if (record != nullptr && fighter_in_warp(*record)) {
            for (std::size_t i = first; i < items.size(); ++i) {
                if (items[i].bucket != kFightersBucketSkinned)
                    continue;
                items[i].bucket = kFightersBucketWarp;
                items[i].warp_sphere = {record->warp_centre[0], record->warp_centre[1],
                                        record->warp_centre[2], record->warp_radius};
            }
            if (visible)
                fighter_overlay_parts_add(fighter, *pose, kFightersBucketWarpOverlay, 0,
                                          warp_overlay_colour(*record), scenery.draw_records);
        } else if (visible) {
            fighter_overlay_parts_add(fighter, *pose, kFightersBucketOverlay, kFightersOverlayFlags, -1,
                                      scenery.draw_records);
        }
        draw_record_items(scenery.draw_records, camera.view, items);

        // Night stages (odd selectors) and dances cast no shadow volumes.
        if (scenery.dance == nullptr && visible && scenery.stage % 2 == 0)
            fighter_shadow_items_add(scenery.shadow_nodes, fighter, *pose, items);

        // The environment is read only while asked is below 0, and the first call settles it. When
        // no trace is due the text is empty and nothing is printed. The count leaves out overlay
        // and shadow items.
        if (k == 0 && dump.asked != 0 && !dump.printed) {
            const std::string text =
                pose_dump_once(dump, dump.asked < 0 && pose_trace_asked(), collected, *pose);
            std::fputs(text.c_str(), stdout);
        }
    }
}
