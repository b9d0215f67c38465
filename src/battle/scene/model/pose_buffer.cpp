/*
 * Sets every node, mount and weapon matrix to identity, so a slot nobody writes still holds a
 * usable transform.
 */
#include "battle/scene/model/pose_buffer.h"

PoseBuffer::PoseBuffer()
{
    const Mat4 identity = mat4_identity();
    for (auto& group : nodes)
        for (Mat4& m : group)
            m = identity;
    for (Mat4& m : mounts)
        m = identity;
    for (auto& group : weapon_nodes)
        for (Mat4& m : group)
            m = identity;
}
