/*
 * Measures how far the fixed-point and the float pose calculations drift apart, and prints the
 * figures. A run first checks both two-bone solvers against a solution in doubles, then finds the
 * build's rig, prints counts about its clips and gets from that step the mask of leg-chain slots
 * that the pose comparison needs. Errors are kept as running maxima: translation with a label
 * saying where it occurred, rotation without one. Results per place are merged into one per clip,
 * and those into the build's last line.
 */
#include "battle/viewer/pose_compare.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "battle/scene/pose_matrices.h"
#include "model/ik_solvers.h"
#include "model/mat4_transform.h"
#include "model/scene_fighter.h"
#include "model/scene_matrices.h"
#include "world/data/battle_data.h"
#include "world/fighter/track_sample.h"
#include "world/fixed/fixed_point.h"
#include "world/pose/limb_solvers.h"
#include "world/pose/skeleton_walk.h"

namespace {

// The leg the solvers are measured on, in float and in 16.16.
constexpr double kUpperBone = 1.03096938;
constexpr double kLowerBone = 1.10064769;
// The lengths in steps of 1/65536, rounded to nearest: 1.03096938 * 65536 is about 67565.6, hence
// 67566. A change to a bone length has to be made in all three formats.
constexpr std::int32_t kUpperBoneFixed = 67566;
constexpr std::int32_t kLowerBoneFixed = 72132;
constexpr float kUpperBoneFloat = 1.0309694f;
constexpr float kLowerBoneFloat = 1.1006477f;
constexpr int kReachSamples = 4000;
// 1 plus this span is 2.13161707, the sum of both bones, so the last sample is the straight leg.
constexpr double kReachSpan = 1.13161707;
// Reaches from here up are reported apart: close to straight, a tiny change in reach moves the
// knee a lot, so rounding shows up more there.
constexpr double kReachBin = 2.1;
// A unit vector, so the distance to a target along it equals the reach.
constexpr double kDirection[3] = {0.6 * 0.998, -0.8 * 0.998, 0.06321392251711642};

constexpr int kClipsPerList = 37;
constexpr int kArmAimClips[2] = {21, 22};
constexpr std::uint32_t kTranslationFlags = 0xe0;
constexpr std::uint32_t kRotationFlags = 0x700;
// The translation and rotation bits together.
constexpr std::uint32_t kAimFlags = 0x7e0;
constexpr int kComparedParts = 3;
// Slots are also bit numbers in a 32-bit mask, so this has to stay at 32 or below.
constexpr int kComparedSlots = 20;
constexpr int kComparedMounts = 5;
// A quarter is exact in binary, so the sampled times carry no rounding of their own.
constexpr float kSampleStep = 0.25f;

// first picks the clip and goes to both walks as the motion; second is the move state both are
// given.
struct CompareClip {
    const char* name;
    std::int32_t first;
    std::int32_t second;
};
constexpr CompareClip kClips[] = {{"idle", 28, 11}, {"walk", 0, 0}, {"run", 2, 2}, {"jump", 10, 4}};

// Position in 16.16 and heading as a fixed-point angle. The order matters, as the summary text
// names the three places by index. Places far from the origin show the loss of float precision
// that comes with larger coordinates.
struct ComparePlace {
    std::int32_t position[3];
    std::uint32_t heading;
};
constexpr ComparePlace kPlaces[] = {
    {{0, 0, 0}, 0u},
    {{7284982, 20972, 9983099}, 1367130551u},
    {{-16416768, 1327104, 5292032}, std::uint32_t(-1708913189)},
};

struct CompareAim {
    std::int32_t turn;
    std::int32_t pitch;
    std::int32_t lean; // 16.16
};
// One pose without aim, and one with turn, pitch and a lean of 13107 / 65536, about 0.2.
constexpr CompareAim kAims[] = {{0, 0, 0}, {205069583, -170891319, 13107}};

struct Vec3d {
    double x;
    double y;
    double z;
};

double distance(const Vec3d& a, const Vec3d& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

Vec3d from_fixed(const std::int32_t (&p)[3])
{
    return {double(fixed::to_float(p[0])), double(fixed::to_float(p[1])), double(fixed::to_float(p[2]))};
}

Vec3d from_float(const Vec3f& p)
{
    return {double(p.x), double(p.y), double(p.z)};
}

// The knee and foot of the leg reaching r along the direction, by the law of cosines;
// the knee bends to the side both solvers take with their bend set.
void reference_leg(double r, Vec3d& knee, Vec3d& foot)
{
    const Vec3d u{kDirection[0], kDirection[1], kDirection[2]};
    const double phi = std::atan2(u.y, u.x);
    // Perpendicular to u and of length 1: phi is the angle of u in the xy plane, so the products
    // with u.x and u.y cancel.
    const Vec3d v{-std::sin(phi), std::cos(phi), 0.0};
    const double a = kUpperBone;
    const double b = kLowerBone;
    // Out of reach the leg is straight, and the foot stops at a + b instead of reaching r.
    if (r >= a + b) {
        knee = {a * u.x, a * u.y, a * u.z};
        foot = {(a + b) * u.x, (a + b) * u.y, (a + b) * u.z};
        return;
    }
    // The angle at the hip between the upper bone and the line to the foot. For r = 2 the cosine
    // is about 0.934 and the angle about 0.366 rad. The clamp keeps rounding from pushing the
    // cosine past 1, where acos gives NaN.
    const double alpha = std::acos(std::clamp((a * a + r * r - b * b) / (2.0 * a * r), -1.0, 1.0));
    const double c = std::cos(alpha);
    const double s = std::sin(alpha);
    knee = {a * (c * u.x - s * v.x), a * (c * u.y - s * v.y), a * (c * u.z - s * v.z)};
    foot = {r * u.x, r * u.y, r * u.z};
}

void solvers_against_doubles()
{
    double fixed_error[2] = {};
    double float_error[2] = {};
    // Both solvers start from an identity root at the origin, so their joint positions compare
    // directly with the reference leg.
    const FixedFrame root{{fixed::kOne, 0, 0}, {0, fixed::kOne, 0}, {0, 0, fixed::kOne}, {0, 0, 0}};
    Mat4 float_root;
    mat4_identity(float_root);
    // Both ends are included, which makes 4001 samples.
    for (int i = 0; i <= kReachSamples; ++i) {
        const double r = 1.0 + kReachSpan * double(i) / double(kReachSamples);
        const Vec3d target{r * kDirection[0], r * kDirection[1], r * kDirection[2]};
        Vec3d knee{};
        Vec3d foot{};
        reference_leg(r, knee, foot);
        const int bin = r < kReachBin ? 0 : 1;

        // The target is converted to each solver's own number format, so the measured error
        // includes that rounding.
        const fixed::Vec3 t{fixed::from_double(target.x), fixed::from_double(target.y),
                            fixed::from_double(target.z)};
        FixedFrame k{};
        FixedFrame a{};
        FixedFrame f{};
        two_bone_solve(t, root, kUpperBoneFixed, kLowerBoneFixed, 1, k, a, f);
        // The second and third output frames are compared as knee and foot; the first is not
        // measured. The float solver's j2 and j3 are used the same way.
        fixed_error[bin] = std::max(
            {fixed_error[bin], distance(from_fixed(a.origin), knee), distance(from_fixed(f.origin), foot)});

        Mat4 j1;
        Mat4 j2;
        Mat4 j3;
        ik_two_bone({float(target.x), float(target.y), float(target.z)}, float_root, kUpperBoneFloat,
                    kLowerBoneFloat, true, j1, j2, j3);
        float_error[bin] = std::max({float_error[bin], distance(from_float(mat4_translation_of(j2)), knee),
                                     distance(from_float(mat4_translation_of(j3)), foot)});
    }
    std::printf(
        "pose-compare IK against doubles (Holy legs): reach under 2.1 fixed %.6f float %.6f units; 2.1 to "
        "straight fixed %.6f float %.6f\n",
        fixed_error[0], float_error[0], fixed_error[1], float_error[1]);
}

// Null for a number outside the table. Together with the -1 of rig_first_child this lets lookups
// be nested without a check at each level.
const SkeletonNode* rig_node(const BattleData& data, std::int32_t n)
{
    if (n < 0 || std::size_t(n) >= data.skeleton_nodes.size())
        return nullptr;
    return &data.skeleton_nodes[std::size_t(n)];
}

std::int32_t rig_first_child(const SkeletonNode* node)
{
    return node != nullptr && !node->children.empty() ? node->children.front() : -1;
}

// Null for a missing clip as well as for a track outside it, so callers can pass on the result of
// clip_for unchecked.
const FixedTrack* clip_entry(const FixedClip* clip, std::int32_t track)
{
    if (clip == nullptr || track < 0 || std::size_t(track) >= clip->size())
        return nullptr;
    return &(*clip)[std::size_t(track)];
}

// Depth first from root over the rig graph; visit(node number, node, below a chain start).
// Each node is visited at most once, so bad data with cycles ends.
template <typename Visit>
void rig_walk(const BattleData& data, std::int32_t root, Visit visit)
{
    std::vector<std::pair<std::int32_t, bool>> stack{{root, false}};
    std::vector<std::uint8_t> seen(data.skeleton_nodes.size(), 0);
    while (!stack.empty()) {
        const auto [n, below] = stack.back();
        stack.pop_back();
        const SkeletonNode* node = rig_node(data, n);
        // The null test comes first because it also proves that n is a valid index into seen.
        if (node == nullptr || seen[std::size_t(n)] != 0)
            continue;
        seen[std::size_t(n)] = 1;
        visit(n, *node, below);
        // The flag passes to the children, so a chain's start node is not itself marked as below
        // it. A node with two parents keeps the flag of the visit that came first.
        const bool flag = below || node->type == SkeletonNode::kLegChain;
        for (const std::int32_t child : node->children)
            stack.emplace_back(child, flag);
    }
}

// The rig's counts, and the leg-chain mask of part 0's slots.
std::uint32_t rig_data_counts(const BattleData& data, const FighterModel& rig)
{
    int chain_clips = 0;
    int turning = 0;
    int without = 0;
    rig_walk(data, rig.part_roots[0], [&](std::int32_t, const SkeletonNode& node, bool) {
        if (node.type != SkeletonNode::kLegChain)
            return;
        // Two first-child steps down from the chain start. That node is the tip if it is a short
        // chain end or has no children; otherwise its own first child is.
        const SkeletonNode* grandchild =
            rig_node(data, rig_first_child(rig_node(data, rig_first_child(&node))));
        if (grandchild == nullptr)
            return;
        const SkeletonNode* tip = grandchild;
        if (grandchild->type != SkeletonNode::kShortChainEnd && !grandchild->children.empty()) {
            tip = rig_node(data, grandchild->children.front());
            if (tip == nullptr)
                return;
        }
        // Each pair of chain and existing clip counts once. A tip with translation and rotation
        // flags is turning; one without translation flags, or with no track in the clip, counts as
        // without.
        for (int c = 0; c < kClipsPerList; ++c) {
            const FixedClip* clip = rig.clip_maps[0].clip_for(c);
            if (clip == nullptr)
                continue;
            chain_clips += 1;
            const FixedTrack* entry = clip_entry(clip, tip->track);
            if (entry != nullptr && (entry->flags & kTranslationFlags) != 0) {
                if ((entry->flags & kRotationFlags) != 0)
                    turning += 1;
            } else {
                without += 1;
            }
        }
    });
    int unlike = 0;
    for (int arm = 0; arm < 2; ++arm) {
        const FixedClipMap& list = rig.clip_maps[1 + arm];
        const FixedClip* aim = list.clip_for(kArmAimClips[arm]);
        if (aim == nullptr)
            continue;
        rig_walk(data, rig.part_roots[1 + arm], [&](std::int32_t, const SkeletonNode& node, bool) {
            // Nodes whose track the aim clip lacks are left out, as there is nothing to compare
            // with.
            const FixedTrack* aimed = node.track >= 0 ? clip_entry(aim, node.track) : nullptr;
            if (aimed == nullptr)
                return;
            for (int c = 0; c < kClipsPerList; ++c) {
                const FixedTrack* entry = clip_entry(list.clip_for(c), node.track);
                // The xor leaves the bits that differ: 0x7e0 against 0x0e0 gives 0x700 and is
                // counted. The aim clip is itself in the loop but adds nothing, since it equals
                // itself.
                if (entry != nullptr && ((entry->flags ^ aimed->flags) & kAimFlags) != 0)
                    unlike += 1;
            }
        });
    }
    std::printf(
        "pose-compare data: %d chain-clips, %d tips turning, %d tips without translation; %d arm tracks "
        "with flags unlike the aim clip's\n",
        chain_clips, turning, without, unlike);

    std::uint32_t mask = 0;
    rig_walk(data, rig.part_roots[0], [&](std::int32_t, const SkeletonNode& node, bool below) {
        // The range test also keeps the shift within the mask's width.
        if (below && node.slot >= 0 && node.slot < kComparedSlots)
            mask |= 1u << node.slot;
    });
    return mask;
}

// The largest final key over all curves of the clip. A clip without keys gives 0, and the caller
// then samples time 0 alone.
float clip_length(const FixedClip& clip)
{
    std::uint16_t last = 0;
    for (const FixedTrack& track : clip)
        for (int i = 0; i < 3; ++i) {
            for (const MotionCurve* curve : {&track.rotate[i], &track.translate[i]})
                if (!curve->keys.empty())
                    last = std::max(last, curve->keys.back());
        }
    return float(last);
}

void label_write(PoseCompareResult& result, const char* clip, float time, const char* what, int a, int b)
{
    // snprintf cuts a longer text to this size. A label reads like "walk frame 1.25 node 0.7",
    // with part and slot at the end.
    char text[PoseCompareResult::kLabelLength + 1];
    std::snprintf(text, sizeof text, "%s frame %.2f %s %d.%d", clip, double(time), what, a, b);
    result.label = text;
}

void compare_into(const FixedFrame& fixed, const Mat4& m, PoseCompareResult& result, const char* clip,
                  float time, const char* what, int a, int b)
{
    // The fixed frame's axes correspond to elements 0-2, 4-6 and 8-10 of the matrix, and its
    // origin to 12-14. An axis order changed on one side would show up as a large error.
    const std::int32_t* columns[3] = {fixed.x_axis, fixed.y_axis, fixed.z_axis};
    float rotation = 0.0f;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            rotation =
                std::max(rotation, std::fabs(fixed::to_float(columns[c][r]) - m[std::size_t(c * 4 + r)]));
    // The largest difference of a single matrix entry, not an angle.
    result.rotation = std::max(result.rotation, rotation);
    const float dx = fixed::to_float(fixed.origin[0]) - m[12];
    const float dy = fixed::to_float(fixed.origin[1]) - m[13];
    const float dz = fixed::to_float(fixed.origin[2]) - m[14];
    const float d = std::sqrt((dx * dx + dy * dy) + dz * dz);
    // Strictly greater, so on a tie the label of the first pose stays, and a result with no error
    // at all gets no label.
    if (d > result.translation) {
        result.translation = d;
        label_write(result, clip, time, what, a, b);
    }
}

// The label travels with the translation it describes. Rotation is merged separately and may stem
// from another pose than the label names.
void result_take(PoseCompareResult& into, const PoseCompareResult& from)
{
    if (from.translation > into.translation) {
        into.translation = from.translation;
        into.label = from.label;
    }
    into.rotation = std::max(into.rotation, from.rotation);
}

// Expects the caller to have checked that the fighter has a table. chain_mask describes the slots
// of part 0.
void poses_compare(const SceneFighter& fighter, const BattleData& data, const FighterModel& rig,
                   std::int32_t build, std::uint32_t chain_mask)
{
    PoseCompareResult overall;
    // Allocated once on the heap and reused for every pose.
    auto fixed_pose = std::make_unique<FighterPose>();
    auto float_pose = std::make_unique<PoseBuffer>();
    for (const CompareClip& row : kClips) {
        const FixedClip* clip = rig.clip_maps[0].clip_for(row.first);
        if (clip == nullptr)
            continue;
        std::array<PoseCompareResult, std::size(kPlaces)> places;
        PoseCompareResult off_chain;
        int poses = 0;
        const float length = clip_length(*clip);
        // The end is included: a clip of length 2 is sampled at 9 times, which with 3 places and 2
        // aims makes 54 poses.
        for (int step = 0; float(step) * kSampleStep <= length; ++step) {
            const float t = float(step) * kSampleStep;
            for (std::size_t p = 0; p < std::size(kPlaces); ++p) {
                const ComparePlace& place = kPlaces[p];
                for (const CompareAim& aim : kAims) {
                    PoseSource source;
                    source.data = &data;
                    source.model = &rig;
                    source.motion = row.first;
                    // Time in 16.16; 0.25 becomes 16384.
                    source.motion_time = std::int32_t(std::lround(double(t) * fixed::kOne));
                    source.move_state = row.second;
                    std::copy(place.position, place.position + 3, source.position);
                    source.heading = place.heading;
                    source.torso_yaw = std::uint32_t(aim.turn);
                    source.aim_pitch = aim.pitch;
                    source.body_roll = aim.lean;
                    *fixed_pose = FighterPose{};
                    // The pose was reset just before, so slots stored for the previous pose cannot
                    // pass as stored by this one.
                    pose_unit_from_model(source, *fixed_pose);

                    // The float walk gets heading and position as one base matrix, where the fixed
                    // walk took them as separate fields. Both are converted from the same fixed
                    // values, so the inputs agree up to float rounding.
                    Mat4 turn;
                    mat4_rotation_y(turn, fixed::angle_to_float(std::int32_t(place.heading)));
                    Mat4 move;
                    mat4_translation(move, fixed::to_float(place.position[0]),
                                     fixed::to_float(place.position[1]), fixed::to_float(place.position[2]));
                    Mat4 base;
                    mat4_multiply(base, turn, move);
                    PoseRequest request;
                    fighter_draw_record_init(request, fighter, row.first, base, t);
                    request.state = row.second;
                    // Turn and pitch go to the float walk with the opposite sign, lean with the
                    // same one. Dropping a minus would compare two different poses.
                    request.yaw_offset = -fixed::angle_to_float(aim.turn);
                    request.pitch_offset = -fixed::angle_to_float(aim.pitch);
                    // The clamped pitch is given the full value, so both pitch fields describe the
                    // same aim.
                    request.clamped_pitch_offset = request.pitch_offset;
                    request.roll_offset = fixed::to_float(aim.lean);
                    pose_matrices_compute(request, *float_pose);

                    for (int part = 0; part < kComparedParts; ++part)
                        for (int slot = 0; slot < kComparedSlots; ++slot) {
                            const bool in_fixed = (fixed_pose->node_masks[part] >> slot & 1u) != 0;
                            const bool in_float = float_pose->node_flags[part][slot] != 0;
                            // A slot stored by one walk alone is printed and skipped, as there is
                            // no pair to measure. A slot stored by neither is passed over
                            // silently.
                            if (in_fixed != in_float) {
                                std::printf(
                                    "pose-compare: %s frame %.2f node %d.%d stored by one walk only\n",
                                    row.name, double(t), part, slot);
                                continue;
                            }
                            if (!in_fixed)
                                continue;
                            const FixedFrame& f = fixed_pose->node_frames[part][slot];
                            const Mat4& m = float_pose->nodes[part][slot];
                            pose_compare_node(f, m, places[p], row.name, part, slot, t);
                            // Slots outside part 0 count as off the chain whatever the mask says,
                            // since its bits stand for part 0's slots. This second result
                            // separates the leg solvers' error from that of the rest of the walk.
                            if (part > 0 || (chain_mask >> slot & 1u) == 0)
                                pose_compare_node(f, m, off_chain, row.name, part, slot, t);
                        }
                    for (int mount = 0; mount < kComparedMounts; ++mount) {
                        // Unlike a node, a mount missing on one side is skipped without a message.
                        if (fixed_pose->mount_valid[mount] == 0 || float_pose->mount_flags[mount] == 0)
                            continue;
                        pose_compare_mount(fixed_pose->mount_frames[mount], float_pose->mounts[mount],
                                           places[p], row.name, mount, t);
                        pose_compare_mount(fixed_pose->mount_frames[mount], float_pose->mounts[mount],
                                           off_chain, row.name, mount, t);
                    }
                    poses += 1;
                }
            }
        }
        PoseCompareResult clip_result;
        float rotation = 0.0f;
        std::size_t worst = 0;
        for (std::size_t p = 0; p < places.size(); ++p) {
            // On a tie the later place wins.
            if (places[p].translation >= places[worst].translation)
                worst = p;
            rotation = std::max(rotation, places[p].rotation);
        }
        clip_result = places[worst];
        // Replaces the worst place's own rotation with the maximum over all places, so the printed
        // rotation need not belong to the labelled pose.
        clip_result.rotation = rotation;
        std::printf(
            "pose-compare build %d %-4s: %d poses, largest node error %.5f units (%s), largest rotation "
            "entry error %.6f; by place (origin, 111 out, 265 out) %.5f %.5f %.5f\n",
            build, row.name, poses, double(clip_result.translation), clip_result.label.c_str(),
            double(clip_result.rotation), double(places[0].translation), double(places[1].translation),
            double(places[2].translation));
        std::printf("pose-compare build %d %-4s: off the IK chains %.5f units (%s), rotation %.6f\n", build,
                    row.name, double(off_chain.translation), off_chain.label.c_str(),
                    double(off_chain.rotation));
        result_take(overall, clip_result);
    }
    std::printf("pose-compare build %d: largest %.5f units (%s), rotation %.6f\n", build,
                double(overall.translation), overall.label.c_str(), double(overall.rotation));
}

} // namespace

void pose_compare_node(const FixedFrame& fixed, const Mat4& m, PoseCompareResult& result, const char* clip,
                       int part, int slot, float time)
{
    compare_into(fixed, m, result, clip, time, "node", part, slot);
}

void pose_compare_mount(const FixedFrame& fixed, const Mat4& m, PoseCompareResult& result, const char* clip,
                        int mount, float time)
{
    // Mounts have no part, so 0 fills that position and mount 3 is labelled "mount 0.3".
    compare_into(fixed, m, result, clip, time, "mount", 0, mount);
}

void pose_compare_run(const SceneFighter& fighter, const BattleData& data, std::int32_t build)
{
    // Needs no rig, so its line is printed even when the build has none.
    solvers_against_doubles();
    const FighterModel* rig = build_pose_find(data, build);
    if (rig == nullptr || fighter.table == nullptr) {
        std::printf("pose-compare: no rig for build %d\n", build);
        return;
    }
    // Has to come before the comparison, which uses the mask to tell leg-chain slots from the
    // others.
    const std::uint32_t chain_mask = rig_data_counts(data, *rig);
    poses_compare(fighter, data, *rig, build, chain_mask);
}
