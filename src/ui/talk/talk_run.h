#pragma once

#include <cstdint>
#include <vector>

#include "render/sprite_quad.h"

struct TalkPlayer;
struct TalkScript;
struct TalkView;

// Talk sounds: a page-wait was passed.
inline constexpr std::uint32_t kTalkPageWaitPassed = 19;

// Every field cleared, then running with the flags and the serial.
void talk_reset(TalkPlayer& player, std::uint32_t flags, std::uint32_t serial);

// One update of the talk, appending what it draws and the sound ids it asks for; true
// while the talk still runs. Input bit 0 is a press, bit 1 the skip chord.
bool talk_run(TalkPlayer& player, const TalkScript& script, TalkView& view, std::uint8_t input,
              std::vector<SpriteQuad>& draws, std::vector<std::uint32_t>& sounds);
