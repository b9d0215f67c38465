/*
 * Moves the four push words to and from a draw's raw bytes by memcpy, which avoids alignment and
 * aliasing trouble.
 */
#include "battle/scene/draw_push_words.h"

#include <cstring>

#include "render/scene_draw.h"

void draw_push_words_write(SceneDraw& draw, const DrawPushWords& words)
{
    static_assert(sizeof(DrawPushWords) == 16);
    std::memcpy(draw.push.data(), &words, sizeof words);
}

DrawPushWords draw_push_words_read(const SceneDraw& draw)
{
    DrawPushWords words;
    std::memcpy(&words, draw.push.data(), sizeof words);
    return words;
}
