/*
 * Formats a pose as text, a summary line followed by node and mount positions, and uses a small
 * state object to hand that text out at most once.
 */
#include "battle/scene/pose_dump.h"

#include "base/append_formatted.h"
#include "model/pose_buffer.h"

std::string pose_dump_text(std::size_t items, const PoseBuffer& pose)
{
    std::string out;
    append_formatted<160>(out, "pose: %zu fighter items, %d IK tips with rotation\n", items,
                          int(pose.ik_tip_count));
    for (int set = 0; set < PoseBuffer::kGroups; ++set) {
        for (int i = 0; i < PoseBuffer::kNodeSlots; ++i) {
            if (pose.node_flags[set][i] == 0)
                continue;
            const Mat4& m = pose.nodes[set][i];
            append_formatted<160>(out, "  part %d matrix %d at %.3f %.3f %.3f\n", set, i, double(m[12]),
                                  double(m[13]), double(m[14]));
        }
    }
    for (int mount = 0; mount < PoseBuffer::kMounts; ++mount) {
        // Unlike nodes, mounts are listed even when their flag is 0, marked as unset.
        const Mat4& m = pose.mounts[mount];
        append_formatted<160>(out, "  mount %d %s at %.3f %.3f %.3f\n", mount,
                              pose.mount_flags[mount] != 0 ? "set" : "unset", double(m[12]), double(m[13]),
                              double(m[14]));
    }
    return out;
}

std::string pose_dump_once(PoseDumpOnce& once, bool asked_now, std::size_t items, const PoseBuffer& pose)
{
    // Only the first call looks at asked_now. If it is false then, asked becomes 0 and a later
    // true has no effect.
    if (once.asked < 0)
        once.asked = asked_now ? 1 : 0;
    if (once.asked == 0 || once.printed)
        return {};
    once.printed = true;
    return pose_dump_text(items, pose);
}
