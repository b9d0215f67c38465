/*
 * Turns a dance's stored channels into a pose request. A time is wrapped into the dance's frames,
 * the root channels are interpolated there and summed by component, and the sums become a matrix
 * placed in front of the caller's base. The node motion isn't evaluated here: the request only
 * points at the dance's clips.
 */
#include "battle/scene/dance_pose.h"

#include <cmath>

#include "battle/scene/dance_motion.h"
#include "battle/scene/pose_matrices.h"
#include "model/pose_request.h"
#include "model/scene_fighter.h"

namespace {

constexpr std::int32_t kDancePoseClip = 28;
constexpr std::int32_t kDancePoseRoot = 3;

} // namespace

float dance_frame_position(const DanceMotion& dance, float time)
{
    if (dance.ticks < 1)
        return 0.0f;
    const float ticks = float(dance.ticks);
    // The second fmod brings negative times into range: with 30 ticks, -5 gives -5, then 25, and
    // 65 gives 5, then 35, then 5.
    const float f = std::fmod(std::fmod(time, ticks) + ticks, ticks);
    // A time that is not a number stays at the first frame.
    return f >= 0.0f && f < ticks ? f : 0.0f;
}

void dance_root_sums(const DanceMotion& dance, float time, float (&sums)[6])
{
    for (float& sum : sums)
        sum = 0.0f;
    const std::size_t count = dance.channels.size();
    // Frames 0 to ticks are stored, hence ticks + 1 rows; a table of any other size leaves all
    // sums zero.
    if (dance.ticks < 1 || dance.values.size() != (std::size_t(dance.ticks) + 1) * count)
        return;
    const float f = dance_frame_position(dance, time);
    const std::int32_t m = std::int32_t(f);
    const std::int32_t n = m < dance.ticks ? m + 1 : dance.ticks;
    for (std::size_t c = 0; c < count; ++c) {
        const DanceChannel& channel = dance.channels[c];
        if (channel.part != kDancePoseRoot || channel.component < 0 || channel.component > 5)
            continue;
        const float vm = dance.values[std::size_t(m) * count + c];
        const float vn = dance.values[std::size_t(n) * count + c];
        // Adding lets several channels drive one component. At f = 2.25, values 4 and 8 contribute
        // 5.
        sums[channel.component] += vm + (vn - vm) * (f - float(m));
    }
}

void dance_pose(PoseRequest& out, const DanceMotion& dance, const SceneFighter& fighter, const Mat4& base,
                float time)
{
    float sums[6];
    dance_root_sums(dance, time, sums);
    Mat4 ry;
    Mat4 rx;
    Mat4 rz;
    Mat4 move;
    mat4_rotation_y(ry, sums[1]);
    mat4_rotation_x(rx, sums[0]);
    mat4_rotation_z(rz, sums[2]);
    mat4_translation(move, sums[3], sums[4], sums[5]);
    Mat4 root;
    mat4_multiply(root, ry, rx);
    mat4_multiply(root, root, rz);
    // The left factor applies first, so the translation isn't turned by the dance's own rotation,
    // but base still acts on it.
    mat4_multiply(root, root, move);
    mat4_multiply(root, root, base);
    fighter_draw_record_init(out, fighter, kDancePoseClip, root, dance_frame_position(dance, time));
    // These replace the clips after the record is initialised. They point into dance, which must
    // outlive the request.
    out.leg_clip = &dance.leg_clip;
    out.arm_a_clip = fighter.arm_a_graph != -1 ? &dance.arm_a_clip : nullptr;
    out.arm_b_clip = fighter.arm_b_graph != -1 ? &dance.arm_b_clip : nullptr;
}
