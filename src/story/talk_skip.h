#pragma once

#include <cstdint>
#include <vector>

#include "base/sprite_quad.h"

struct SeatPad;
struct TalkContext;

// Pad bits the skipping reads: Back skips, the further button held with it skips the chain
// at once, the left trigger keeps a right click's hold.
inline constexpr std::uint16_t kTalkSkipBack = 0x20;
inline constexpr std::uint16_t kTalkSkipAllButton = 0x40;
inline constexpr std::uint16_t kTalkSkipClickHold = 0x4000;
// Updates the skip button is held after its press before the chain is skipped too.
inline constexpr std::int32_t kTalkSkipAllHold = 24;

// One front end's skipping, cleared when a talk state is entered.
struct TalkSkipState {
    bool active = false;    // a skip has started
    bool skip_all = false;  // the talk states that follow are skipped too
    std::uint16_t mask = 0; // the pad bit that must stay held; 0 once released
    std::int32_t held_count = 0;
};

// True on the update that starts a skip: a new press of Back or a right click. Keeping the
// pressed bit held afterwards for kTalkSkipAllHold updates sets skip_all.
bool talk_skip_input(TalkSkipState& skip, const SeatPad& pad, bool right_click);

// The skip hint in the top right corner at three quarters size, its right edge at x 600.
void draw_talk_skip_hint(const TalkContext& context, bool offer_skip_all, std::vector<SpriteQuad>& draws);
