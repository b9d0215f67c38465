#pragma once

// One vertex of the sprite vertex buffer, 48 bytes.
struct SpriteVertex {
    float x = 0.0f; // normalised device coordinates of the batch viewport
    float y = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    float r = 0.0f; // 0..1
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    float mode = 1.0f;
    float param_a = 0.0f; // softness over the texture width
    float param_c = 0.0f; // line value over the texture width
    float param_b = 0.0f; // line period over the texture height
};
static_assert(sizeof(SpriteVertex) == 48);
