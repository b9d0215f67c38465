#pragma once

#include <array>
#include <cstdint>

#include "model/mat4.h"
#include "model/scene_camera.h"
#include "model/scene_texture_cache.h"
#include "model/texture_name_map.h"

struct Renderer;

// The stand's light as the scene's lighting record takes it.
struct StandLight {
    std::array<float, 3> direction{};
    std::array<std::array<float, 4>, 3> colours{};
    std::array<std::array<float, 5>, 6> lamps{};
    const float* light_table = nullptr;
    const float* lamp_table = nullptr;
    std::int32_t count = 0;
};

// What the scene's command builders read for the stand's machines: the renderer, the
// stand's textures, its light and camera, and the pass being built.
struct StandView {
    Renderer* renderer = nullptr;
    SceneTextureCache* textures = nullptr;
    const TextureNameMap* texture_names = nullptr;
    StandLight light;
    SceneCamera camera;
    Mat4 view_projection = kMat4Identity; // the view applied first, then the projection
    std::array<float, 4> viewport = {0.0f, 0.0f, 640.0f, 480.0f};
    std::int32_t pass = 4;
};
