#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/sprite_quad.h"
#include "ui/anchors/anchor_screen.h"

struct Renderer;

// Which call of the dump prints (-1: none) and how many calls were counted.
struct AnchorDump {
    std::int32_t frame = -1;
    std::int32_t calls = 0;
};

// The dump switch's text as a decimal number; -1 for none.
AnchorDump anchor_dump_from_text(const char* text);
// Counts a frame and prints its anchor lookup to out when it is the chosen one.
void anchor_dump_frame(AnchorDump& dump, std::FILE* out, const AnchorScreen* screen, const Renderer& renderer,
                       const std::vector<SpriteQuad>& draw_list);
// The same with the run's dump, read once from GRAVELSTORM_DEV_ANCHORS, printing on standard error.
void ui_dump_anchors(const AnchorScreen* screen, const Renderer& renderer,
                     const std::vector<SpriteQuad>& draw_list);
