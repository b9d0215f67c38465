#pragma once

#include <cstdint>

// One item of the cook's texture pass: texture `texture` of job `job`.
struct TextureJob {
    std::int32_t job = 0;
    std::int32_t texture = 0;
};
