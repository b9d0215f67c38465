#pragma once

#include "battle/effects/fx_identity.h"
#include "model/mat4.h"
#include "model/vec3f.h"

// One falling piece: a debris piece or an ejected shell.
struct FxShell {
    Mat4 matrix = kFxIdentity; // its translation is the position
    Vec3f velocity;            // units per simulation step
    Vec3f previous_position;
    float life = 0.0f; // simulation steps; 0 free

    friend bool operator==(const FxShell&, const FxShell&) = default;
};
