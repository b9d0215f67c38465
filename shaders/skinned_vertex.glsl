// Vertex layout 1: the mesh vertex and one float an instance from binding 1, which picks the
// bone matrix of the whole draw (a value outside 0..17 picks bone 0).
#include "mesh_vertex.glsl"

layout(location = 4) in float in_instance;

const int kBoneMatrices = 18;

// The bone matrix the draw uses, its four rows starting at first_bone.
mat4 bone_matrix(int first_bone)
{
    const int bone = in_instance >= 0.0 && in_instance < float(kBoneMatrices) ? int(in_instance) : 0;
    return block_mat4(first_bone + 4 * bone);
}
