#pragma once

#include <array>
#include <cstdint>

// One model part the menus queued for the 3D pass over the screen this frame: what its
// mesh, textures, transform, view and light are.
struct ModelDrawEntry {
    static constexpr int kLightValues = 15;

    std::int32_t object = 0; // the part's object in its model set
    std::int32_t mesh = -1;  // -1: the object has no mesh
    std::int32_t texture_base = 0;
    std::array<float, 16> transform{}; // model matrix, column-major
    std::int32_t draw_flags = 0;
    // The view: eye, yaw and pitch (radians), aspect, field of view (degrees) and roll.
    std::array<float, 3> eye{};
    float yaw = 0.0f;
    float pitch = 0.0f;
    float aspect = 1.0f;
    float fov = 52.0f;
    float roll = 0.0f;
    // Light direction, diffuse, ambient and the constant term, in that order.
    std::array<float, kLightValues> light{};
    std::uint8_t closing = 0; // the entry's closing flag byte
};
