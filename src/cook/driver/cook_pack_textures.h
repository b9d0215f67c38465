#pragma once

#include "cook/codec/cooked_texture.h"

#include <string>

struct CookPlanTexture;

// Cooks one picture file into a block-compressed mip chain: BC1 when every alpha is 255,
// BC3 when the disc texture (source) was "DXT1" or "DXT5" at the same size, else BC7.
// Without make_mips only level 0 is made. The block encoders' tables must be built. On
// failure out is left as it was and error says why.
bool cook_pack_textures(const std::string& path, const CookPlanTexture* source, bool make_mips,
                        CookedTexture& out, std::string& error);
