#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/sprite_quad.h"
#include "story/canvas_picture.h"
#include "story/textures_in_use.h"

// The 640 x 480 screen drawn on the CPU: RGBA rows top to bottom, and every picture file
// it has tried to load, each tried once.
struct TalkCanvas {
    std::int32_t width = 640;
    std::int32_t height = 480;
    std::vector<std::uint8_t> pixels;
    std::map<std::string, CanvasPicture> pictures;
};

// Stable sort by (draw class, order): ties keep their list order.
void talk_sort_draws(std::vector<SpriteQuad>& draws);

// Redraws the whole canvas from the background colour's RGB: sorts draws into draw order,
// then blends each record over what is there.
void talk_canvas_build(TalkCanvas& canvas, const TexturesInUse& in_use, std::vector<SpriteQuad>& draws,
                       std::uint32_t background);

// Writes the built canvas as a PNG, each pixel a scale x scale block (scale at least 1).
bool talk_canvas_save_png(const TalkCanvas& canvas, const std::string& path, std::int32_t scale);
