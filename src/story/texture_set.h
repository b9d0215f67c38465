#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One texture set: the texture index of its texture 0 and the picture file of each of
// its textures (an empty path where the set names none).
struct TextureSet {
    std::int32_t first_slot = 0;
    std::vector<std::string> files;
};

// Texture sets by set id.
using TextureSets = std::map<std::int32_t, TextureSet>;
