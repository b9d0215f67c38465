#pragma once

#include "model/mat4.h"
#include "model/vec3f.h"

// What camera_view_matrix_build makes of a camera.
struct SceneCamera {
    Mat4 view{};
    Mat4 projection{};
    Vec3f eye;
};
