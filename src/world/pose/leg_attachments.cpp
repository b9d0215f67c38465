/*
 * Turns the leg class's attachment offsets into world points after the skeleton walk. The walk has
 * noted on which part and slot a point hangs; that pair selects the node frame here, and the
 * offsets are rotated into it. The head entry also sets the fighter's head_height, with a fallback
 * when its node has no frame.
 */
#include "world/pose/leg_attachments.h"

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/frame_math.h"
#include "world/fixed/int_ops.h"

namespace {

constexpr int kHead = 13;
constexpr int kDroppedOnClass1 = 8;
constexpr std::int32_t kHeadFallbackKind = 3;

void rotate(const FixedFrame& n, const std::int32_t (&v)[3], std::int32_t (&out)[3])
{
    for (int i = 0; i < 3; ++i) {
        // Three full-range products can exceed a signed 64-bit sum, so they are added unsigned,
        // where wrapping is defined, and then rounded back to 16.16 with saturation.
        const std::uint64_t s = static_cast<std::uint64_t>(std::int64_t{n.x_axis[i]} * v[0]) +
                                static_cast<std::uint64_t>(std::int64_t{n.y_axis[i]} * v[1]) +
                                static_cast<std::uint64_t>(std::int64_t{n.z_axis[i]} * v[2]);
        out[i] = fixed::round16_sat(static_cast<std::int64_t>(s));
    }
}

bool recorded(const FighterPose& pose, const FighterPose::AttachPoint& e)
{
    // The range test comes first because part and slot index the masks and set the shift.
    if (e.part < 0 || e.part >= FighterPose::kParts || e.slot < 0 || e.slot >= FighterPose::kNodeSlots) {
        return false;
    }
    return (pose.node_masks[e.part] & (1u << e.slot)) != 0;
}

} // namespace

void leg_attachments_update(FighterSlot& f, const BattleData& data, std::int32_t body_class,
                            std::int32_t leg_class)
{
    // A class outside the table uses the nearest end of it rather than reading past the records.
    const std::int32_t c = leg_class < 0                           ? 0
                           : leg_class >= LegClassRecord::kClasses ? LegClassRecord::kClasses - 1
                                                                   : leg_class;
    const LegClassRecord& rec = data.leg_classes[c];
    FighterPose& pose = f.pose;
    bool head_done = false;
    for (int i = 0; i < LegClassRecord::kAttachments; ++i) {
        FighterPose::AttachPoint& e = pose.attach_points[i];
        // A point without a frame gets kind -1 but keeps its position, so if it comes back later
        // that old position becomes its previous one.
        if (!recorded(pose, e) || (body_class == 1 && i == kDroppedOnClass1)) {
            e.kind = -1;
            continue;
        }
        const FixedFrame& n = pose.node_frames[e.part][e.slot];
        const BattleLegAttachment& at = rec.attachments[i];
        e.kind = at.selector;
        std::int32_t p[3];
        rotate(n, at.a, p);
        for (int k = 0; k < 3; ++k) {
            e.previous_position[k] = e.position[k];
            e.position[k] = fixed::wrap_add(p[k], n.origin[k]);
        }
        // Selectors other than 0 and 3 use the second offset b, which both moves the point and
        // gives its direction. For 0 and 3 the stored direction stays as it was.
        const bool offset = at.selector != 0 && at.selector != 3;
        if (offset) {
            std::int32_t v[3];
            rotate(n, at.b, v);
            for (int k = 0; k < 3; ++k) {
                e.position[k] = fixed::wrap_add(e.position[k], v[k]);
            }
            const fixed::Vec3 dir = unit_by_square_sum(v[0], v[1], v[2]);
            e.direction[0] = dir.x;
            e.direction[1] = dir.y;
            e.direction[2] = dir.z;
        }
        if (i == kHead) {
            // Without the second offset the head is stored relative to the fighter, so position[1]
            // is a height above the fighter's own position.
            if (!offset) {
                for (int k = 0; k < 3; ++k) {
                    e.position[k] = fixed::wrap_sub(e.position[k], f.position[k]);
                }
            }
            f.head_height = e.position[1];
            head_done = true;
        }
    }
    if (!head_done) {
        // The fallback uses the same relative form: straight above the fighter's position, at
        // leg_radius.
        FighterPose::AttachPoint& head = pose.attach_points[kHead];
        head.kind = kHeadFallbackKind;
        head.position[0] = 0;
        head.position[1] = f.leg_radius;
        head.position[2] = 0;
        f.head_height = f.leg_radius;
    }
}
