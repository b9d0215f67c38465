#pragma once

#include <cstdint>

struct Ui;

// The global texture the fade quad is drawn with.
inline constexpr std::int32_t kFadeTexture = 3708;

// The phases of Ui::fade_phase.
inline constexpr std::int32_t kFadeNone = 0;
inline constexpr std::int32_t kFadeOut = 1;
inline constexpr std::int32_t kFadeCovered = 2;
inline constexpr std::int32_t kFadeIn = 3;

// Starts fading out to colour (0xRRGGBB) over time ticks; false, changing nothing, while a
// fade is under way. A time of 0 or not a number is taken as 1.
bool ui_begin_fade(Ui& ui, std::uint32_t colour, float time);
// From the covered screen, starts fading back in; false in any other phase.
bool ui_fade_second_half(Ui& ui, float time);
// Advances the fade by one front-end tick and queues its quad.
void ui_fade_step(Ui& ui);
