#pragma once

#include <cstdint>

struct SceneDraw;

// A scene draw's 16 push bytes as the scene programs read them: four little-endian words.
// The renderer's SceneDraw is the scene's draw command: first and count are the first index
// and index count, after_post, after_focus and grab_before the late, cockpit and copy-first
// passes.
struct DrawPushWords {
    std::uint32_t shader_flags = 0;
    std::uint32_t stage_modes = 0; // one byte per texture stage, stage 0 lowest
    std::int32_t tint = -1;
    std::uint32_t reserved = 0;
};

void draw_push_words_write(SceneDraw& draw, const DrawPushWords& words);
DrawPushWords draw_push_words_read(const SceneDraw& draw);
