#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "base/sprite_quad.h"
#include "story/talk_input.h"
#include "story/talk_player.h"
#include "story/textures_in_use.h"

struct ImageCatalogue;
struct TalkContext;
struct TalkScript;

// Box states: to open, opening, running, closing, finished.
inline constexpr std::uint8_t kTalkBoxToOpen = 0;
inline constexpr std::uint8_t kTalkBoxOpening = 1;
inline constexpr std::uint8_t kTalkBoxRunning = 2;
inline constexpr std::uint8_t kTalkBoxClosing = 3;
inline constexpr std::uint8_t kTalkBoxFinished = 4;
// Fade phases: none, to black, black, from black.
inline constexpr std::int32_t kTalkFadeNone = 0;
inline constexpr std::int32_t kTalkFadeOut = 1;
inline constexpr std::int32_t kTalkFadeBlack = 2;
inline constexpr std::int32_t kTalkFadeIn = 3;
// The box style that draws no frame.
inline constexpr std::int32_t kTalkNoFrame = 6;
// Draw order and placement of the fade quad, which covers the widened screen.
inline constexpr std::int32_t kTalkFadeOrder = 0x7fff;
inline constexpr float kTalkFadeWidth = 672.0f;
inline constexpr float kTalkFadeHeight = 496.0f;

// The four fields of an event-trigger row a box reads; the table readers sit above this
// library, so a caller makes one from its row with talk_box_trigger_of.
struct TalkBoxTrigger {
    std::int8_t background = 6;
    std::int8_t cast[6] = {-1, -1, -1, -1, -1, -1}; // ends at the first actor outside 0..27
    std::int32_t music = -1;
    std::int32_t volume = 100; // percent
};

// The box's fields of an event-trigger row: any row with background, cast, music and volume
// (the table readers sit above this library, so the row's type is the caller's).
template <class Row>
TalkBoxTrigger talk_box_trigger_of(const Row& row)
{
    TalkBoxTrigger trigger;
    trigger.background = row.background;
    for (std::size_t i = 0; i < std::size(trigger.cast); ++i)
        trigger.cast[i] = row.cast[i];
    trigger.music = row.music;
    trigger.volume = row.volume;
    return trigger;
}

// A talk shown in its box: the fades around it, the frame of its style, its song.
struct TalkBox {
    std::uint8_t state = kTalkBoxToOpen;
    std::int32_t counter = 0; // updates left of the opening or closing
    std::int32_t background = kTalkNoFrame;
    std::int32_t song = -1;
    std::int32_t volume = 100;
    bool no_trigger = false; // no frame, no fades, the talk starts at once
    std::uint32_t player_flags = 0;
    TalkPlayer player;
    std::int32_t fade_phase = kTalkFadeBlack;
    std::int32_t fade_count = 0;
    std::int32_t fade_total = 1;
    std::uint32_t fade_colour = 0;
    TexturesInUse in_use;
    std::int32_t clock = 0; // updates since the last accept press
};

// Prepares the box for its trigger row (null: none) and marks the texture sets the talk
// needs; the cast's actors get their positions in the context. The talk is reset when
// the opening ends.
void talk_box_begin(TalkBox& box, const TalkBoxTrigger* trigger, const ImageCatalogue& catalogue,
                    TalkContext& context, std::uint32_t flags, std::uint32_t seed);

// One update: the opening, the talk, the closing and the fade over them. A press during a
// fade is not seen by the talk.
void talk_box_update(TalkBox& box, const TalkScript& script, TalkContext& context, TalkInput input,
                     std::vector<SpriteQuad>& draws, std::vector<std::uint32_t>& events);

// Runs the talk silently to its end and starts the closing, a fade in turning into a fade
// out from the same level; the count of talk_run_to_end, 0 when nothing ran.
std::int32_t talk_box_skip(TalkBox& box, const TalkScript& script, TalkContext& context);
