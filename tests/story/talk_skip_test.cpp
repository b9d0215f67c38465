#include "story/talk_skip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "story/font_atlas.h"
#include "story/talk_context.h"
#include "world/flow/seat_pad.h"

namespace {

// One update of input: the pad's new presses and held buttons, and a right click.
struct SkipStep {
    std::uint16_t pressed = 0;
    std::uint16_t held = 0;
    bool right_click = false;
};

struct SkipCase {
    const char* name;
    std::vector<SkipStep> steps;
    std::vector<bool> starts; // talk_skip_input's result each update
    bool skip_all;
};

std::vector<SkipStep> skip_held_for(SkipStep first, std::uint16_t held, int updates)
{
    std::vector<SkipStep> steps = {first};
    steps.insert(steps.end(), static_cast<std::size_t>(updates), SkipStep{0, held, false});
    return steps;
}

std::vector<bool> skip_started_first(std::size_t updates)
{
    std::vector<bool> starts(updates, false);
    starts[0] = true;
    return starts;
}

TEST(TalkSkipInput, HoldTable)
{
    const SkipStep back{0x20, 0x20, false};
    std::vector<SkipCase> cases = {
        {"nothing pressed", {{0, 0x20, false}, {0, 0, false}}, {false, false}, false},
        {"Back held 23 more", skip_held_for(back, 0x20, 23), skip_started_first(24), false},
        {"Back held 24 more", skip_held_for(back, 0x20, 24), skip_started_first(25), true},
        {"Back with 0x40 held", {{0x20, 0x60, false}}, {true}, true},
        {"right click alone", skip_held_for({0, 0, true}, 0x20, 30), skip_started_first(31), false},
        {"right click, trigger held", skip_held_for({0, 0, true}, 0x4000, 24), skip_started_first(25), true},
        {"a second press starts nothing", {back, {0, 0, false}, back}, {true, false, false}, false},
    };
    // Released before the 24th update and held again: the hold is over for good.
    SkipCase early = {"released early, held again", skip_held_for(back, 0x20, 10), {}, false};
    early.steps.push_back({0, 0, false});
    early.steps.insert(early.steps.end(), 40, SkipStep{0, 0x20, false});
    early.starts = skip_started_first(early.steps.size());
    cases.push_back(early);

    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        TalkSkipState skip;
        std::vector<bool> starts;
        for (const SkipStep& step : c.steps) {
            SeatPad pad;
            pad.pressed = step.pressed;
            pad.held = step.held;
            starts.push_back(talk_skip_input(skip, pad, step.right_click));
        }
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(skip.skip_all, c.skip_all);
    }
}

TEST(TalkSkipInput, MaskFollowsWhatStartedIt)
{
    for (const bool click : {false, true}) {
        TalkSkipState skip;
        SeatPad pad;
        pad.pressed = click ? 0 : 0x20;
        EXPECT_TRUE(talk_skip_input(skip, pad, click));
        EXPECT_TRUE(skip.active);
        EXPECT_EQ(skip.mask, click ? 0x4000 : 0x20);
        EXPECT_EQ(skip.held_count, 0);
    }
}

struct HintBox {
    float left = 1e9f, top = 1e9f, right = -1e9f;
    std::size_t quads = 0;
};

HintBox hint_box(const std::vector<SpriteQuad>& quads)
{
    HintBox box;
    box.quads = quads.size();
    for (const SpriteQuad& q : quads) {
        box.left = std::min(box.left, q.x);
        box.top = std::min(box.top, q.y);
        box.right = std::max(box.right, q.x + q.w);
    }
    return box;
}

TEST(TalkSkipHint, BothEndAtSixHundredFromTheTop)
{
    FontAtlas atlas;
    atlas.glyphs = {{0x3000, 0}, {0xff25, 1}}; // the space and a full-width E
    atlas.left = {0, 1};
    atlas.advance = {9, 16};
    TalkContext context;
    context.atlas = &atlas;
    std::vector<SpriteQuad> with_all, without_all;
    draw_talk_skip_hint(context, true, with_all);
    draw_talk_skip_hint(context, false, without_all);
    // One glyph per character; the spaces are glyphs of their own.
    ASSERT_EQ(with_all.size(), 31u);
    ASSERT_EQ(without_all.size(), 14u);
    const HintBox a = hint_box(with_all);
    const HintBox b = hint_box(without_all);
    EXPECT_FLOAT_EQ(a.right, 600.0f);
    EXPECT_FLOAT_EQ(b.right, 600.0f);
    EXPECT_FLOAT_EQ(a.top, 40.0f);
    EXPECT_FLOAT_EQ(b.top, 40.0f);
    EXPECT_LT(a.left, b.left);
    // "E" is the first character (advance 16); the others lack glyphs and draw glyph 0 (9).
    EXPECT_FLOAT_EQ(b.right - b.left, 0.75f * (16.0f + 13.0f * 9.0f));
    for (const SpriteQuad& q : with_all) {
        EXPECT_EQ(q.blend, 272);
        EXPECT_EQ(q.color, 0xffc0c0c0u);
        EXPECT_FLOAT_EQ(q.alpha, 0.7f);
        EXPECT_NE(q.flags & 0x10u, 0u);
        EXPECT_FLOAT_EQ(q.h, 0.75f * 18.0f); // the atlas cell
    }
}

TEST(TalkSkipHint, NoAtlasDrawsNothing)
{
    TalkContext context;
    std::vector<SpriteQuad> quads;
    draw_talk_skip_hint(context, true, quads);
    EXPECT_TRUE(quads.empty());
}

} // namespace
