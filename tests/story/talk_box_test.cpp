/*
 * Drives a TalkBox one update at a time through opening, talk and closing, and checks its state,
 * its fade and the quads it draws. talk_box_begin sets the box up, talk_box_update moves it one
 * step a call, and talk_box_skip runs the talk to its end at once. With a trigger the box draws a
 * frame and fades in and out; with a null trigger it starts the talk at once and has neither. The
 * scripts hold a single op before the end op, which keeps the updates countable by hand.
 */
#include "story/talk_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "story/font_atlas.h"
#include "story/image_catalogue.h"
#include "story/talk_context.h"
#include "story/talk_run.h"
#include "story/talk_script.h"

namespace {

constexpr std::int32_t kBoxTestBack = 100; // texture key of style 0's background image
// Texture key of the panel image, which is drawn at y 296: with its height of 184 it ends at 480,
// level with the background.
constexpr std::int32_t kBoxTestPanel = 101;

TalkOp box_op(std::uint8_t type, std::int32_t arg = 0)
{
    TalkOp op;
    op.type = type;
    op.arg = arg;
    return op;
}

// A talk that shows one picture on its one update and ends.
TalkScript box_sprite_script()
{
    TalkScript script;
    // Order 5 comes out as blend 5, which is what talk_drew() looks for.
    TalkOp sprite = box_op(kTalkOpSprite);
    sprite.sprite = 22;
    sprite.order = 5;
    sprite.colour = 0xffffffffu;
    script.ops = {sprite, box_op(kTalkOpEnd)};
    return script;
}

// A talk that waits `updates` updates and ends.
TalkScript box_wait_script(std::int32_t updates)
{
    TalkScript script;
    script.name = "talk_30";
    script.ops = {box_op(kTalkOpWait, updates), box_op(kTalkOpEnd)};
    return script;
}

// A talk that waits for a press and ends.
TalkScript box_page_script()
{
    TalkScript script;
    script.ops = {box_op(kTalkOpPageWait), box_op(kTalkOpEnd)};
    return script;
}

struct BoxUpdate {
    std::vector<SpriteQuad> draws;
    std::vector<std::uint32_t> events;

    // True when the background and the panel were both drawn. The key alone would not do:
    // box_sprite_script shows image 22, which has the background's texture, so blend and y are
    // compared too.
    bool frame() const
    {
        int found = 0;
        for (const SpriteQuad& q : draws)
            found += (q.key == kBoxTestBack && q.blend == 0 && q.y == 0.0f) ||
                     (q.key == kBoxTestPanel && q.blend == 257 && q.y == 296.0f);
        return found == 2;
    }
    bool talk_drew() const
    {
        return std::any_of(draws.begin(), draws.end(), [](const SpriteQuad& q) { return q.blend == 5; });
    }
    // The fade quad's alpha byte; -1 without one.
    int fade_alpha() const
    {
        for (const SpriteQuad& q : draws)
            if (q.blend == kTalkFadeOrder && q.key == -1)
                return static_cast<int>(q.color >> 24);
        return -1;
    }
};

class TalkBoxTest : public ::testing::Test {
protected:
    TalkBoxTest()
    {
        // Image ids index this list, and 23 is the highest one used.
        catalogue.images.resize(24);
        for (const auto& [id, slot] : {std::pair{22, kBoxTestBack}, std::pair{23, kBoxTestPanel}}) {
            SheetImage& image = catalogue.images[static_cast<std::size_t>(id)];
            image.slot = slot;
            image.asset = 1602;
            image.rect = {0.0f, 0.0f, 640.0f, id == 22 ? 480.0f : 184.0f};
            image.sheet = {640.0f, id == 22 ? 480.0f : 184.0f};
        }
        // Each set's first slot is its own number, so a key in in_use shows which set it came
        // from, except for portraits, which are placed elsewhere.
        for (const std::int32_t set : {1684, 1680, 1601, 1602, 1700, 1701})
            catalogue.texture_sets[set] = TextureSet{set, {"set_" + std::to_string(set) + ".png"}};
        catalogue.actors.resize(kPortraitActors);
        catalogue.actors[3].texture = 1700;
        catalogue.actors[5].texture = 1701;
        catalogue.bias[0] = 0;
        // Offset for the second cast position: its portrait goes to 534 + 8 = 542.
        catalogue.bias[1] = 8;
        // The context only points at the atlas and the catalogue, so both must live as long as it
        // is used.
        context.atlas = &atlas;
        context.catalogue = &catalogue;
        trigger.background = 0;
        trigger.cast[0] = 3;
        trigger.cast[1] = 5;
        trigger.music = 7;
        trigger.volume = 80;
    }

    BoxUpdate update(const TalkScript& script, TalkInput input = {})
    {
        // A new BoxUpdate for each call keeps the draws of one update apart from the last; box and
        // context carry the state on.
        BoxUpdate u;
        talk_box_update(box, script, context, input, u.draws, u.events);
        return u;
    }

    FontAtlas atlas;
    ImageCatalogue catalogue;
    TalkContext context;
    TalkBoxTrigger trigger;
    TalkBox box;
};

TEST_F(TalkBoxTest, BeginMarksTheSetsAndPlacesTheCast)
{
    // Filled with 0 so that the -1 expected for unplaced actors has to come from talk_box_begin.
    context.actor_slot.fill(0);
    trigger.cast[2] = 28; // ends the list: the actors after it are not placed
    trigger.cast[3] = 4;
    talk_box_begin(box, &trigger, catalogue, context, 0x2, 9);
    EXPECT_EQ(box.state, kTalkBoxToOpen);
    EXPECT_EQ(box.background, 0);
    EXPECT_EQ(box.song, 7);
    EXPECT_EQ(box.volume, 80);
    EXPECT_EQ(box.fade_phase, kTalkFadeBlack);
    EXPECT_FALSE(box.player.running);
    EXPECT_EQ(box.player.seed, 9u);
    // With a trigger the talk is not running yet and the flags are kept in the box; without one
    // they are in the player straight after begin.
    EXPECT_EQ(box.player_flags, 0x2u);
    EXPECT_EQ(context.actor_slot[3], 0);
    EXPECT_EQ(context.actor_slot[5], 1);
    EXPECT_EQ(context.actor_slot[4], -1);
    EXPECT_EQ(context.actor_slot[0], -1);
    // Each set at its own first slot, the portraits at 534 plus their position's offset.
    const TexturesInUse expected = {{534, "set_1700.png"},  {542, "set_1701.png"},  {1601, "set_1601.png"},
                                    {1602, "set_1602.png"}, {1680, "set_1680.png"}, {1684, "set_1684.png"}};
    EXPECT_EQ(box.in_use, expected);
}

// The opening, the talk and the closing at cadence 60 (half 30), update by update.
TEST_F(TalkBoxTest, HalfThirtyTrace)
{
    const TalkScript script = box_sprite_script();
    talk_box_begin(box, &trigger, catalogue, context, 0, 1);
    // Alpha is the fade's level times 255, cut to a whole number. Opening update n shows level (31
    // - n) / 30: update 2 gives 29 / 30, or 246, and update 16 gives 15 / 30, or 127. The closing
    // starts from 0 on update 33 and shows 1 / 30, or 8, on 34. On update 64 the box is finished
    // but the frame is still drawn; on 65 the black quad is left without it.
    struct Row {
        int update;
        std::uint8_t state;
        std::int32_t fade_phase;
        int alpha; // -1: no quad
        bool frame;
        bool talk; // the talk drew this update
    };
    // The talk runs (and its end op) on update 32; 32 closing updates follow, the fade
    // over 30 of them.
    const Row rows[] = {
        {1, kTalkBoxOpening, kTalkFadeIn, 255, false, false},
        {2, kTalkBoxOpening, kTalkFadeIn, 246, true, false},
        {16, kTalkBoxOpening, kTalkFadeIn, 127, true, false},
        {30, kTalkBoxOpening, kTalkFadeIn, 8, true, false},
        {31, kTalkBoxOpening, kTalkFadeNone, 0, true, false},
        {32, kTalkBoxRunning, kTalkFadeNone, -1, true, true},
        {33, kTalkBoxClosing, kTalkFadeOut, 0, true, false},
        {34, kTalkBoxClosing, kTalkFadeOut, 8, true, false},
        {62, kTalkBoxClosing, kTalkFadeOut, 246, true, false},
        {63, kTalkBoxClosing, kTalkFadeBlack, 255, true, false},
        {64, kTalkBoxFinished, kTalkFadeBlack, 255, true, false},
        {65, kTalkBoxFinished, kTalkFadeBlack, 255, false, false},
        {90, kTalkBoxFinished, kTalkFadeBlack, 255, false, false},
    };
    int n = 0;
    // n runs on from row to row, so the rows must be in rising order. After the inner loop, u
    // holds the output of the row's own update.
    for (const Row& row : rows) {
        BoxUpdate u;
        while (n < row.update) {
            u = update(script);
            ++n;
            EXPECT_TRUE(u.events.empty());
        }
        SCOPED_TRACE(row.update);
        EXPECT_EQ(box.state, row.state);
        EXPECT_EQ(box.fade_phase, row.fade_phase);
        EXPECT_EQ(u.fade_alpha(), row.alpha);
        EXPECT_EQ(u.frame(), row.frame);
        EXPECT_EQ(u.talk_drew(), row.talk);
        EXPECT_FALSE(box.player.running && row.update > 32);
    }
}

TEST_F(TalkBoxTest, TriggerlessTalkStartsAtOnceWithoutFrameOrFade)
{
    const TalkScript script = box_sprite_script();
    talk_box_begin(box, nullptr, catalogue, context, 1, 1);
    EXPECT_TRUE(box.no_trigger);
    EXPECT_EQ(box.state, kTalkBoxRunning);
    EXPECT_TRUE(box.player.running);
    EXPECT_EQ(box.player.flags, 1u);
    EXPECT_EQ(box.background, kTalkNoFrame);
    // The frame's set 1602 and the portrait sets are not entered without a trigger.
    const TexturesInUse expected = {{1601, "set_1601.png"}, {1680, "set_1680.png"}, {1684, "set_1684.png"}};
    EXPECT_EQ(box.in_use, expected);
    // The end op runs on the first update, which draws only what the talk drew.
    BoxUpdate u = update(script);
    ASSERT_EQ(u.draws.size(), 1u);
    EXPECT_TRUE(u.talk_drew());
    // The box notices the end of the talk one update later, so it still counts as running here.
    EXPECT_EQ(box.state, kTalkBoxRunning);
    EXPECT_FALSE(box.player.running);
    u = update(script);
    EXPECT_TRUE(u.draws.empty());
    EXPECT_EQ(box.state, kTalkBoxFinished);
}

// The talk never sees a press while a fade runs, and the box's clock counts on through it.
TEST_F(TalkBoxTest, PressesDuringFadesAreUnseen)
{
    const TalkScript script = box_page_script();
    talk_box_begin(box, &trigger, catalogue, context, 0, 1);
    // These 31 updates are the whole opening. A press that reached the talk would set the clock to
    // 0, as the one after the fade does.
    for (int n = 1; n <= 31; ++n)
        update(script, TalkInput{1, 0});
    EXPECT_EQ(box.clock, 31);
    update(script); // the talk starts and waits for its page
    EXPECT_TRUE(box.player.running);
    EXPECT_EQ(box.clock, 32);
    // This press ends the page, and the end op follows in the same update.
    update(script, TalkInput{1, 0});
    EXPECT_EQ(box.clock, 0);
    EXPECT_FALSE(box.player.running);
    update(script);
    EXPECT_EQ(box.state, kTalkBoxClosing);
    for (int n = 0; n < 10; ++n)
        update(script, TalkInput{1, 0});
    // One closing update without a press and ten with one make 11, so none of the presses reset
    // the clock.
    EXPECT_EQ(box.clock, 11);
}

// A skip while the screen fades in turns the fade around at the level it had reached.
TEST_F(TalkBoxTest, SkipDuringTheFadeInGoesOnFromItsLevel)
{
    const TalkScript script = box_wait_script(5);
    talk_box_begin(box, &trigger, catalogue, context, 0, 1);
    for (int n = 0; n < 18; ++n)
        update(script);
    ASSERT_EQ(box.fade_phase, kTalkFadeIn);
    ASSERT_EQ(box.fade_count, 12); // the next update shows level 0.4
    // The copy takes the update that would have come next, while box stays at the point where it
    // is to be skipped. 12 of 30 steps are left, and 0.4 * 255 = 102.
    TalkBox unskipped = box;
    std::vector<SpriteQuad> draws;
    std::vector<std::uint32_t> events;
    talk_box_update(unskipped, script, context, {}, draws, events);
    const int level_without_skip = BoxUpdate{draws, events}.fade_alpha();
    EXPECT_EQ(level_without_skip, 102);

    // The talk had not started: it is run from its start to its end.
    EXPECT_EQ(talk_box_skip(box, script, context), talk_skip_count(script, context, 0));
    EXPECT_FALSE(box.player.running);
    EXPECT_EQ(box.state, kTalkBoxClosing);
    EXPECT_EQ(box.fade_phase, kTalkFadeOut);
    // The fade out starts with 30 - 12 = 18 steps to go, so its level is 1 - 18 / 30 = 0.4, where
    // the fade in stood. counter is not shortened with it.
    EXPECT_EQ(box.fade_count, 18);
    EXPECT_EQ(box.fade_total, 30);
    EXPECT_EQ(box.fade_colour, 0xff000000u);
    EXPECT_EQ(box.counter, 30);
    const int level = update(script).fade_alpha();
    // The level is worked out from the other end now, so cutting it to a whole number may differ
    // by 1.
    EXPECT_NEAR(level, level_without_skip, 1);
    int previous = level;
    while (box.state != kTalkBoxFinished) {
        const int next = update(script).fade_alpha();
        EXPECT_GE(next, previous);
        previous = next;
    }
    EXPECT_EQ(previous, 255);
}

TEST_F(TalkBoxTest, SkipWhileRunningStartsTheClosing)
{
    const TalkScript script = box_wait_script(50);
    talk_box_begin(box, &trigger, catalogue, context, 0, 1);
    // The talk starts on update 32, so after 40 updates it is still inside its wait of 50.
    for (int n = 0; n < 40; ++n)
        update(script);
    ASSERT_EQ(box.state, kTalkBoxRunning);
    ASSERT_EQ(box.fade_phase, kTalkFadeNone);
    EXPECT_GT(talk_box_skip(box, script, context), 0);
    EXPECT_EQ(box.state, kTalkBoxClosing);
    EXPECT_EQ(box.fade_phase, kTalkFadeOut);
    // From a clear screen the fade out has its full length.
    EXPECT_EQ(box.fade_count, 30);
    int n = 0;
    // The limit keeps the test from hanging if the box does not finish.
    while (box.state != kTalkBoxFinished && n < 100) {
        update(script);
        ++n;
    }
    // One less than the 32 closing updates of the trace: the skip itself enters the closing, as
    // update 33 does there, and 64 - 33 = 31.
    EXPECT_EQ(n, 31);
    EXPECT_EQ(box.fade_phase, kTalkFadeBlack);
}

TEST_F(TalkBoxTest, SkipInClosingOrFinishedDoesNothing)
{
    const TalkScript script = box_wait_script(1);
    talk_box_begin(box, &trigger, catalogue, context, 0, 1);
    while (box.state != kTalkBoxClosing)
        update(script);
    // The order matters: the box moves on from closing to finished, so the inner loop can reach
    // the second state from the first but not the other way round.
    for (const std::uint8_t state : {kTalkBoxClosing, kTalkBoxFinished}) {
        SCOPED_TRACE(int(state));
        while (box.state != state)
            update(script);
        const TalkBox before = box;
        EXPECT_EQ(talk_box_skip(box, script, context), 0);
        EXPECT_EQ(box.state, before.state);
        EXPECT_EQ(box.fade_phase, before.fade_phase);
        EXPECT_EQ(box.fade_count, before.fade_count);
        EXPECT_EQ(box.counter, before.counter);
    }
}

TEST_F(TalkBoxTest, TriggerlessSkipFinishesAtOnce)
{
    const TalkScript script = box_wait_script(3);
    talk_box_begin(box, nullptr, catalogue, context, 0, 1);
    EXPECT_EQ(talk_box_skip(box, script, context), talk_skip_count(script, context, 0));
    // With no frame or fade to close, the skip passes over the closing state.
    EXPECT_EQ(box.state, kTalkBoxFinished);
    EXPECT_TRUE(update(script).draws.empty());
}

} // namespace
