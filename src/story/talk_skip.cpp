/*
 * Turns pad state into the skipping of a talk and draws the on-screen hint for it. talk_skip_input
 * is a small state machine over TalkSkipState, run once per update: it waits for a press, then
 * counts how long the same pad bit stays held. draw_talk_skip_hint widens the hint to full-width
 * characters, lays it out at the origin in a private list, then scales and shifts the result into
 * draws.
 */
#include "story/talk_skip.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "story/draw_talk_text.h"
#include "story/game_text.h"
#include "story/talk_context.h"
#include "story/talk_player.h"
#include "world/flow/seat_pad.h"

namespace {

constexpr std::string_view kSkipHintAll = "Esc/Back: skip   Hold: skip all";
constexpr std::string_view kSkipHint = "Esc/Back: skip";
constexpr std::int32_t kSkipHintTexture = 15;
constexpr std::uint32_t kSkipHintColour = 0xffc0c0c0u;
constexpr float kSkipHintScale = 0.75f;
constexpr float kSkipHintAlpha = 0.7f;
constexpr float kSkipHintRight = 600.0f;
constexpr float kSkipHintTop = 40.0f;

// Covers code points up to 0xffff in one to three bytes: 0xff21 becomes ef bc a1.
void skip_append_utf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// The game font holds the full-width forms of the ASCII characters only.
std::string skip_full_width(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<std::uint32_t>(static_cast<unsigned char>(ch));
        // A space has no place in the 0xff00 block, so it maps to 0x3000; 'A' (0x41) gives 0xff21.
        skip_append_utf8(out, c == ' ' ? 0x3000u : 0xff00u + (c - 0x20u));
    }
    return out;
}

} // namespace

bool talk_skip_input(TalkSkipState& skip, const SeatPad& pad, bool right_click)
{
    if (!skip.active) {
        const bool back = (pad.pressed & kTalkSkipBack) != 0;
        if (!back && !right_click)
            return false;
        skip.active = true;
        skip.held_count = 0;
        skip.mask = back ? kTalkSkipBack : kTalkSkipClickHold;
        skip.skip_all = (pad.held & kTalkSkipAllButton) != 0;
        return true;
    }
    // Counting starts on the update after the press, and one update without the bit zeroes the
    // mask, so a later hold can't resume it.
    if (skip.mask != 0 && (pad.held & skip.mask) != 0) {
        skip.held_count += 1;
        if (skip.held_count >= kTalkSkipAllHold)
            skip.skip_all = true;
    } else {
        skip.mask = 0;
    }
    return false;
}

void draw_talk_skip_hint(const TalkContext& context, bool offer_skip_all, std::vector<SpriteQuad>& draws)
{
    if (context.atlas == nullptr)
        return;
    const GameText text =
        encode_game_text(*context.atlas, skip_full_width(offer_skip_all ? kSkipHintAll : kSkipHint));
    TalkPlayer player;
    player.seed = 1;
    std::vector<SpriteQuad> laid;
    std::vector<std::uint32_t> events;
    draw_talk_text(player, context, text, 0, 0, 0, kSkipHintTexture, kSkipHintColour, 0x7fffffff, 0,
                   TalkInput{}, laid, events);
    // The layout's right edge has to be known before any quad moves: for an edge at 400, x 0 lands
    // at 0.75 * 0 + 600 - 300 = 300 and the edge at 600.
    float right = laid.empty() ? 0.0f : laid.front().x + laid.front().w;
    for (const SpriteQuad& q : laid)
        right = std::max(right, q.x + q.w);
    for (SpriteQuad q : laid) {
        q.x = kSkipHintScale * q.x + kSkipHintRight - kSkipHintScale * right;
        q.y = kSkipHintScale * q.y + kSkipHintTop;
        q.w *= kSkipHintScale;
        q.h *= kSkipHintScale;
        q.alpha *= kSkipHintAlpha;
        q.flags |= kSpriteSmooth;
        draws.push_back(q);
    }
}
