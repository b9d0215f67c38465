/*
 * Turns a dance's per-tick channel values into linear curves laid over a still copy of the
 * fighter's idle clip, one clip per part. The build step checks the channels' node numbers against
 * the skeleton before it writes a clip, because the per-part step grows its output to whatever
 * node number it meets. Results go into the dance's own clips, while the fighter's motions are
 * only read. Root channels match none of the three parts, so they leave the clips as they are.
 */
#include "battle/viewer/dance_tracks.h"

#include "battle/scene/dance_motion.h"
#include "battle/viewer/dance_file.h"
#include "battle/viewer/graph_node_find.h"
#include "model/fighter_part.h"
#include "model/scene_fighter.h"
#include "packs/fighter_table.h"
#include "world_loaders/motion_set_sampling.h"

namespace {

constexpr std::int32_t kDanceIdleClip = 28;
constexpr std::int32_t kDanceRootPart = 3;
constexpr std::int32_t kDanceParts = 3; // legs, arm A, arm B
constexpr std::uint32_t kDanceRotationFlags = 0x700;
constexpr std::uint32_t kDanceTranslationFlags = 0xE0;

MotionChannel dance_constant(float value)
{
    MotionChannel channel;
    channel.kind = kMotionChannelConstant;
    channel.present = 1;
    channel.values = {value};
    return channel;
}

// An absent channel stays absent and a constant one is already still, so just the moving curves
// are replaced.
void dance_freeze(MotionChannel& channel)
{
    if (channel.present != 0 && channel.kind != kMotionChannelConstant)
        channel = dance_constant(sample_track(channel, 0.0f));
}

} // namespace

void dance_part_tracks(const DanceMotion& dance, std::int32_t part, const std::vector<MotionTrack>* base,
                       const FighterTable* table, std::int32_t graph_root, std::vector<MotionTrack>& out)
{
    out = base != nullptr ? *base : std::vector<MotionTrack>{};
    for (MotionTrack& record : out) {
        for (int axis = 0; axis < 3; ++axis) {
            dance_freeze(record.rotate[axis]);
            dance_freeze(record.translate[axis]);
        }
    }
    // Values lie frame by frame, so count is the stride: 2 ticks and 3 channels need 9 values, and
    // channel 1 reads indexes 1, 4 and 7. On a mismatch out stays the frozen base.
    const std::size_t count = dance.channels.size();
    // Only a dance the file reader accepted has every frame's values.
    if (dance.ticks < 1 || dance.values.size() != (std::size_t(dance.ticks) + 1) * count)
        return;
    for (std::size_t c = 0; c < count; ++c) {
        const DanceChannel& channel = dance.channels[c];
        if (channel.part != part || channel.node < 0)
            continue;
        if (out.size() < std::size_t(channel.node) + 1)
            out.resize(std::size_t(channel.node) + 1);
        // Taken after the resize, which can move the tracks in memory.
        MotionTrack& record = out[std::size_t(channel.node)];
        // Components 0 to 2 rotate and 3 to 5 translate; 5 selects translate with axis 5 % 3 = 2.
        const bool moves = channel.component >= 3;
        const std::uint32_t group_flags = moves ? kDanceTranslationFlags : kDanceRotationFlags;
        MotionChannel* group = moves ? record.translate : record.rotate;
        // All three axes are filled together because the flags set below cover the whole group. A
        // second channel of the group then finds them set and keeps the first one's curve.
        if ((record.flags & group_flags) == 0 || record.null != 0) {
            const GraphNode* node =
                table != nullptr ? graph_node_find(*table, graph_root, channel.node) : nullptr;
            for (int axis = 0; axis < 3; ++axis) {
                const float rest = node == nullptr ? 0.0f
                                   : moves         ? node->translate[axis]
                                                   : node->rotate[axis];
                group[axis] = dance_constant(rest);
            }
            // Clearing null brings the other group into play too, so it is given zeros first.
            if (record.null != 0) {
                MotionChannel* other = moves ? record.rotate : record.translate;
                for (int axis = 0; axis < 3; ++axis)
                    other[axis] = dance_constant(0.0f);
                record.null = 0;
            }
            record.flags |= group_flags;
        }
        MotionChannel& track = group[channel.component % 3];
        // Sampled before the track is overwritten, as the dance's values are offsets from it.
        const float rest = sample_track(track, 0.0f);
        MotionChannel curve;
        curve.kind = kMotionChannelLinear;
        curve.present = 1;
        // There is one time fewer than values, as the value at tick 0 has no time: 3 ticks give
        // times 1, 2, 3 and four values.
        curve.times.reserve(std::size_t(dance.ticks));
        for (std::int32_t tick = 1; tick <= dance.ticks; ++tick)
            curve.times.push_back(std::uint16_t(tick));
        curve.values.reserve(std::size_t(dance.ticks) + 1);
        for (std::int32_t frame = 0; frame <= dance.ticks; ++frame)
            curve.values.push_back(rest + dance.values[std::size_t(frame) * count + c]);
        track = std::move(curve);
    }
}

bool dance_tracks_build(DanceMotion& dance, const SceneFighter& fighter, std::string& error)
{
    const std::size_t nodes = fighter.table != nullptr ? fighter.table->graph_nodes.size() : 0;
    // Runs before the clips are touched, so a refusal leaves them unchanged. A negative node turns
    // huge in the cast and is refused as well; without a table every channel off the root is.
    for (const DanceChannel& channel : dance.channels) {
        if (channel.part != kDanceRootPart && std::size_t(channel.node) >= nodes) {
            error = "bad channel " + dance_channel_name(channel) + ": track " + std::to_string(channel.node) +
                    " is past the fighter's " + std::to_string(nodes) + " skeleton nodes";
            return false;
        }
    }
    struct PartSource {
        FighterMotion motion;
        std::int32_t root;
        std::vector<MotionTrack>* out;
    };
    // The position in this array is the part number the channels carry.
    const PartSource parts[kDanceParts] = {
        {kMotionLeg, fighter.leg_graph, &dance.leg_clip},
        {kMotionArmA, fighter.arm_a_graph, &dance.arm_a_clip},
        {kMotionArmB, fighter.arm_b_graph, &dance.arm_b_clip},
    };
    for (std::int32_t part = 0; part < kDanceParts; ++part) {
        const PartSource& source = parts[part];
        dance_part_tracks(dance, part,
                          motion_set_clip(fighter.motions[std::size_t(source.motion)], kDanceIdleClip),
                          fighter.table, source.root, *source.out);
    }
    return true;
}
