/*
 * Sets each matrix to the identity; the flags and counts get their zeros from the member
 * initializers.
 */
#include "model/pose_buffer.h"

PoseBuffer::PoseBuffer()
{
    for (auto& group : nodes)
        for (Mat4& m : group)
            mat4_identity(m);
    for (Mat4& m : mounts)
        mat4_identity(m);
    for (auto& group : weapon_nodes)
        for (Mat4& m : group)
            mat4_identity(m);
}
