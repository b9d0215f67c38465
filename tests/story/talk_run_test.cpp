/*
 * Plays small talk scripts one update at a time and checks what every step draws, reports and
 * remembers. Builder chains ops into a script, talk_reset starts the player, and the fixture's run
 * makes one update and packs its outcome into an Update that compares as a whole. The player
 * carries its counters from call to call, so the order and number of runs matter, and a new trace
 * has to begin with talk_reset. Later tests take their expected values from a Python random number
 * model or from a rule that random scripts must keep.
 */
#include "story/talk_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "story/font_atlas.h"
#include "story/image_catalogue.h"
#include "story/talk_context.h"
#include "story/talk_player.h"
#include "story/talk_script.h"

namespace {

// Fields other than type and arg keep their defaults. The Builder methods fill in what their op
// needs.
TalkOp op_of(std::uint8_t type, std::int32_t arg = 0)
{
    TalkOp op;
    op.type = type;
    op.arg = arg;
    return op;
}

// Each call appends one op and returns the builder for chaining, so the position in the chain is
// the op index seen later in pc, high_pc and resume_pc.
struct Builder {
    TalkScript script;
    Builder& text(std::size_t chars, std::int32_t speed, std::uint32_t flags = 0)
    {
        TalkOp op = op_of(kTalkOpText);
        op.speed = speed;
        op.flags = flags;
        op.colour = 0xffffffffu;
        // Taken before the text is pushed, so it is the index the new text is about to get.
        op.text_index = static_cast<std::int32_t>(script.texts.size());
        GameText t(chars, 200); // glyphs above 146 move the mouth
        t.push_back(kGameTextEnd);
        script.texts.push_back(t);
        script.ops.push_back(op);
        return *this;
    }
    Builder& op(std::uint8_t type, std::int32_t arg = 0)
    {
        script.ops.push_back(op_of(type, arg));
        return *this;
    }
    Builder& portrait(std::int32_t actor, std::int32_t expression, std::uint32_t flags = 0)
    {
        TalkOp op = op_of(kTalkOpPortrait);
        op.actor = actor;
        op.expression = expression;
        op.flags = flags;
        op.colour = 0xffffffffu;
        script.ops.push_back(op);
        return *this;
    }
    // Appends the end op to the builder's own script and returns a copy. A second call would
    // append another end, so a builder is meant for one script.
    TalkScript done()
    {
        script.ops.push_back(op_of(kTalkOpEnd));
        return script;
    }
};

// Six pictures (slots 10..15) and actor 0's expression 0 showing portrait sprite 0: base 1,
// mouth frames 2..4, blink overlay 5.
ImageCatalogue small_catalogue()
{
    ImageCatalogue cat;
    for (std::int32_t i = 0; i < 6; ++i) {
        SheetImage image;
        // Slots are offset from image indices by 10, so a test can tell the two apart: image 3
        // must be drawn with key 13.
        image.slot = 10 + i;
        image.rect = {0.0f, 0.0f, 10.0f, 10.0f};
        cat.images.push_back(image);
    }
    cat.actors.resize(kPortraitActors);
    PortraitSprite sprite;
    // These are indices into cat.images, not slots. The overlay is drawn as a second quad, and the
    // blink test counts on that.
    sprite.base = 1;
    sprite.phase = {2, 3, 4};
    sprite.overlay = 5;
    cat.sprites.push_back(sprite);
    return cat;
}

// What one update did and where it left the player. Defaulted comparison includes the events and
// the exact alpha, so a trace can be written as a list of these.
struct Update {
    bool running = false;
    std::vector<std::uint32_t> events;
    std::size_t records = 0;
    // In these traces pc is the end op even while an earlier op blocks. high_pc is how far the
    // script has got, and resume_pc moves on when a counted wait is done but not when a text or
    // page wait passes.
    std::int32_t pc = 0, high_pc = 0, resume_pc = 0;
    float alpha = -1.0f; // of the first record, -1 without one

    friend bool operator==(const Update&, const Update&) = default;
};

class TalkRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Gives every glyph the same metrics, with enough entries to cover glyph 200 used by the
        // texts.
        font.left.assign(388, 0);
        font.advance.assign(388, 18);
        catalogue = small_catalogue();
        // The context points at the fixture's own members, so a test may change the catalogue or
        // font in place and the next update sees it.
        context.atlas = &font;
        context.catalogue = &catalogue;
    }
    Update run(const TalkScript& script, TalkInput input = {})
    {
        // A new list for each update, so records counts the quads of this update and not a running
        // total.
        std::vector<SpriteQuad> draws;
        Update u;
        u.running = talk_run(player, script, context, input, draws, u.events);
        u.records = draws.size();
        u.pc = player.pc;
        u.high_pc = player.high_pc;
        u.resume_pc = player.resume_pc;
        if (!draws.empty())
            u.alpha = draws.front().alpha;
        return u;
    }
    FontAtlas font;
    ImageCatalogue catalogue;
    TalkContext context;
    TalkPlayer player;
};

TEST_F(TalkRun, OnlyTheEndOp)
{
    const TalkScript script = Builder{}.done();
    talk_reset(player, 0, 1);
    EXPECT_FALSE(run(script).running);
    EXPECT_FALSE(run(script).running); // a stopped player stays stopped
    // A player that was never reset does not run either.
    TalkPlayer zeroed;
    std::vector<SpriteQuad> draws;
    std::vector<std::uint32_t> events;
    EXPECT_FALSE(talk_run(zeroed, script, context, {}, draws, events));
}

TEST_F(TalkRun, TypingTrace)
{
    // At speed 3 a character appears on every third update: 3, 6 and 9. On update 9 the last one
    // appears and the text passes at once, which takes high_pc to 1.
    const TalkScript script = Builder{}.text(3, 3).op(kTalkOpWait, -1).done();
    // The silent flag must change nothing in the trace except to drop the typing events and leave
    // talking unset.
    for (const std::uint32_t flags : {0u, kTalkSilent}) {
        talk_reset(player, flags, 1);
        const std::vector<std::uint32_t> typed =
            flags == 0 ? std::vector<std::uint32_t>{kTalkCharacterTyped} : std::vector<std::uint32_t>{};
        const std::vector<Update> want = {
            {true, {}, 0, 2, 0, 0, -1}, {true, {}, 0, 2, 0, 0, -1}, {true, typed, 1, 2, 0, 0, 1},
            {true, {}, 1, 2, 0, 0, 1},  {true, {}, 1, 2, 0, 0, 1},  {true, typed, 2, 2, 0, 0, 1},
            {true, {}, 2, 2, 0, 0, 1},  {true, {}, 2, 2, 0, 0, 1},  {true, typed, 3, 2, 1, 0, 1},
            {true, {}, 3, 2, 1, 0, 1}, // seen: shown whole, the wait blocks for good
        };
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(run(script), want[i]) << "flags " << flags << " update " << i + 1;
        EXPECT_EQ(player.talking, flags == 0); // nothing runs a portrait to take it back
    }
}

TEST_F(TalkRun, PressRushesTheText)
{
    const TalkScript script = Builder{}.text(3, 3).op(kTalkOpWait, -1).done();
    talk_reset(player, 0, 1);
    for (int i = 0; i < 3; ++i)
        run(script);
    // The press itself shows no more text: still one character, with rush set. The next update
    // shows the remaining two together and reports one rushed event in place of typing events.
    EXPECT_EQ(run(script, {1, 0}), (Update{true, {}, 1, 2, 0, 0, 1}));
    EXPECT_TRUE(player.rush);
    EXPECT_EQ(run(script), (Update{true, {kTalkTextRushed}, 3, 2, 1, 0, 1}));
    EXPECT_TRUE(player.rush); // a text passed keeps the rush for the rest of its page
}

TEST_F(TalkRun, PressOnAFlaggedTextDoesNotRush)
{
    const TalkScript script = Builder{}.text(3, 3, kTalkIgnoreChord).op(kTalkOpWait, -1).done();
    talk_reset(player, 0, 1);
    // The press is held through all three updates, yet one character is typed, the same pace as
    // without a press.
    for (int i = 0; i < 3; ++i)
        run(script, {1, 0});
    EXPECT_FALSE(player.rush);
    EXPECT_EQ(player.typed, 1);
}

TEST_F(TalkRun, PageWaitBlocksOnceThenTakesAPress)
{
    const TalkScript script = Builder{}.op(kTalkOpPageWait).done();
    talk_reset(player, 0, 1);
    // A press on the update that first reaches the page wait doesn't count, so one press can't
    // both finish a text and turn its page. The wait passes on a press in a later update, and here
    // the script ends in that same update.
    EXPECT_EQ(run(script, {1, 0}), (Update{true, {}, 0, 1, 0, 0, -1}));
    EXPECT_EQ(run(script), (Update{true, {}, 0, 1, 0, 0, -1}));
    EXPECT_EQ(run(script, {1, 0}), (Update{false, {kTalkPageWaitPassed}, 0, 1, 1, 0, -1}));
}

TEST_F(TalkRun, WaitCounts)
{
    // A wait of 0 takes one update just like a wait of 1. The update that completes a wait moves
    // high_pc and resume_pc past it but still stops there. So the first wait uses update 1, the
    // wait of 3 uses updates 2 to 4, and update 5 reaches the end.
    for (const std::int32_t n : {0, 1}) {
        const TalkScript script = Builder{}.op(kTalkOpWait, n).op(kTalkOpWait, 3).done();
        talk_reset(player, 0, 1);
        EXPECT_EQ(run(script), (Update{true, {}, 0, 2, 1, 1, -1})) << n;
        EXPECT_EQ(run(script), (Update{true, {}, 0, 2, 1, 1, -1})) << n;
        EXPECT_EQ(run(script), (Update{true, {}, 0, 2, 1, 1, -1})) << n;
        EXPECT_EQ(run(script), (Update{true, {}, 0, 2, 2, 2, -1})) << n;
        EXPECT_EQ(run(script), (Update{false, {}, 0, 2, 2, 2, -1})) << n;
    }
    const TalkScript endless = Builder{}.op(kTalkOpWait, -1).done();
    talk_reset(player, 0, 1);
    // A wait of -1 has no end, so the run to the end gives up with -1 and leaves the player
    // running.
    EXPECT_EQ(talk_run_to_end(player, endless, context), -1);
    EXPECT_TRUE(player.running);
}

TEST_F(TalkRun, DelayBlocksThenPasses)
{
    // Unlike a wait, a delay lets the script go on in the update that passes it: two updates
    // block, and the third already stands at the next op. Its counter returns to 0, ready for
    // another delay.
    const TalkScript script = Builder{}.op(kTalkOpDelay, 2).op(kTalkOpWait, -1).done();
    talk_reset(player, 0, 1);
    EXPECT_EQ(run(script).high_pc, 0);
    EXPECT_EQ(run(script).high_pc, 0);
    EXPECT_EQ(run(script).high_pc, 1);
    EXPECT_EQ(player.delay_count, 0);
}

TEST_F(TalkRun, SubstituteSprites)
{
    struct Case {
        std::int32_t image, sprite_a, sprite_b;
        std::int32_t key; // -1: nothing drawn
    };
    // Image -1 stands for sprite_a and -2 for sprite_b, each holding an image index: -2 with
    // sprite_b = 4 draws slot 14. A substitute that is itself -1 draws nothing, and neither does
    // index 6, one past the last image.
    const Case cases[] = {{-2, 3, 4, 14}, {-1, 3, 4, 13}, {-2, 3, -1, -1}, {2, -1, -1, 12}, {6, -1, -1, -1}};
    for (const Case& c : cases) {
        TalkScript script = Builder{}.op(kTalkOpSprite).done();
        script.ops[0].sprite = c.image;
        context.sprite_a = c.sprite_a;
        context.sprite_b = c.sprite_b;
        talk_reset(player, 0, 1);
        std::vector<SpriteQuad> draws;
        std::vector<std::uint32_t> events;
        // The script ends within its first update, but what it drew on the way must still be in
        // the list.
        EXPECT_FALSE(talk_run(player, script, context, {}, draws, events));
        ASSERT_EQ(draws.size(), c.key < 0 ? 0u : 1u) << c.image;
        if (c.key >= 0) {
            EXPECT_EQ(draws[0].key, c.key) << c.image;
        }
    }
}

TEST_F(TalkRun, OutOfRangePortraitsDrawNothing)
{
    // Too large an actor, too large an expression and a negative actor. The op is skipped without
    // blocking, so high_pc still reaches the wait.
    for (const auto& [actor, expression] : {std::pair{28, 0}, std::pair{0, 9}, std::pair{-1, 0}}) {
        const TalkScript script = Builder{}.portrait(actor, expression).op(kTalkOpWait, -1).done();
        talk_reset(player, 0, 1);
        EXPECT_EQ(run(script), (Update{true, {}, 0, 2, 1, 0, -1})) << actor << " " << expression;
    }
}

TEST_F(TalkRun, FadesShareOneCounter)
{
    context.cadence = 8; // half a second: 4 updates
    // Portrait flag 1 fades in and flag 2 fades out, and 3 asks for both. Steps of a quarter are
    // exact in binary, so the alphas can be compared with ==.
    const TalkScript one = Builder{}.portrait(0, 0, 1).op(kTalkOpWait, -1).done();
    const TalkScript two = Builder{}.portrait(0, 0, 1).portrait(0, 0, 1).op(kTalkOpWait, -1).done();
    talk_reset(player, 0, 1);
    std::vector<float> alphas;
    for (int i = 0; i < 5; ++i)
        alphas.push_back(run(one).alpha);
    EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));
    talk_reset(player, 0, 1);
    std::vector<SpriteQuad> draws;
    std::vector<std::uint32_t> events;
    // Each fading portrait advances the shared counter, so two in one update get 0.25 and 0.5. The
    // next update gives 0.75 and 1.0, finishing the fade in half the updates.
    talk_run(player, two, context, {}, draws, events);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].alpha, 0.5f);
    draws.clear();
    talk_run(player, two, context, {}, draws, events);
    EXPECT_EQ(draws.back().alpha, 1.0f);

    const TalkScript out = Builder{}.portrait(0, 0, 2).op(kTalkOpWait, -1).done();
    talk_reset(player, 0, 1);
    alphas.clear();
    for (int i = 0; i < 5; ++i)
        alphas.push_back(run(out).alpha);
    EXPECT_EQ(alphas, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));

    const TalkScript both = Builder{}.portrait(0, 0, 3).op(kTalkOpWait, -1).done();
    talk_reset(player, 0, 1);
    alphas.clear();
    for (int i = 0; i < 5; ++i)
        alphas.push_back(run(both).alpha);
    // With both flags the fade in holds until the counter is full. On the fourth update the fade
    // out takes over, and its value is 1 - 4/4 = 0.
    EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f, 0.0f}));

    // Below cadence 2 there is no half second to fade over.
    context.cadence = 1;
    for (const std::uint32_t flags : {1u, 2u, 3u}) {
        const TalkScript s = Builder{}.portrait(0, 0, flags).op(kTalkOpWait, -1).done();
        talk_reset(player, 0, 1);
        EXPECT_EQ(run(s).alpha, 0.0f) << flags;
        EXPECT_EQ(run(s).alpha, 0.0f) << flags;
    }
}

// (blink_wait, blink_left) pairs from a Python model of the game's LCG.
std::vector<std::pair<int, int>> python_blinks(std::uint32_t seed, int cadence, int count)
{
    // Each pair uses two random numbers, a and b. The wait is from cadence to 2 * cadence - 1
    // updates and the shut time from 8 to 11. Seed 1 gives a = 41 and b = 18467, so at cadence 60
    // the pair is 60 + 0 and 8 + 2. The mask reproduces 32-bit overflow, which Python integers
    // don't have.
    std::ostringstream cmd;
    cmd << QT_SYSTEM_PYTHON3 << " -c \"s=" << seed
        << "\ndef r():\n global s\n s=(s*214013+2531011)&0xffffffff\n return (s>>16)&0x7fff\n"
           "for _ in range("
        << count << "):\n a=r()\n b=r()\n print(" << cadence << "+" << cadence << "*a//32768, 8+(b>>13))\"";
    std::vector<std::pair<int, int>> out;
    FILE* pipe = popen(cmd.str().c_str(), "r");
    // An empty result is caught by the size check in the test.
    if (pipe == nullptr)
        return out;
    int wait = 0, left = 0;
    while (std::fscanf(pipe, "%d %d", &wait, &left) == 2)
        out.emplace_back(wait, left);
    pclose(pipe);
    return out;
}

TEST_F(TalkRun, BlinkIntervalsFollowTheRandomNumbers)
{
    const struct {
        std::uint32_t seed;
        int cadence;
    } cases[] = {{1, 60}, {0x5eed, 30}, {0xffffffffu, 45}, {0, 2}};
    // Portrait flag 4 turns blinking on. An update then has one quad with the eyes open and two
    // with them shut.
    const TalkScript script = Builder{}.portrait(0, 0, 4).op(kTalkOpWait, -1).done();
    for (const auto& c : cases) {
        const auto draws_from_python = python_blinks(c.seed, c.cadence, 6);
        ASSERT_EQ(draws_from_python.size(), 6u) << c.seed;
        // The first update draws the numbers; the eyes then stay shut for `left` updates, then
        // open for `wait` more before the next draw.
        std::vector<int> want_shut;
        int update = 1;
        for (const auto& [wait, left] : draws_from_python) {
            for (int k = 1; k <= left; ++k)
                want_shut.push_back(update + k);
            // For seed 1 at cadence 60 the pair is (60, 10): drawn on update 1, shut on updates 2
            // to 11, open on 12 to 71, and the next pair is drawn on update 72.
            update += left + wait + 1;
        }
        context.cadence = c.cadence;
        // The seed has to reach the player here, since each draw continues from the random state
        // the one before left behind.
        talk_reset(player, 0, c.seed);
        std::vector<int> shut;
        // Up to the next draw, which opens no shut update of its own.
        for (int u = 1; u <= update; ++u) {
            if (run(script).records == 2)
                shut.push_back(u);
        }
        EXPECT_EQ(shut, want_shut) << c.seed << " " << c.cadence;
    }
}

TEST_F(TalkRun, SkipCountOfThreeWaits)
{
    const TalkScript script = Builder{}
                                  .text(4, 2)
                                  .op(kTalkOpWait, 5)
                                  .op(kTalkOpDelay, 7)
                                  .op(kTalkOpWait, 9)
                                  .op(kTalkOpWait, 2)
                                  .done();
    // While skipping, text and delay take no update of their own and a wait takes one whatever its
    // count. Three waits plus the update that reaches the end make 4.
    EXPECT_EQ(talk_skip_count(script, context, 0), 4);
    // With the chord ignored the talk is played at its own pace.
    EXPECT_GT(talk_skip_count(script, context, kTalkIgnoreChord), 4);
}

TEST_F(TalkRun, RandomScriptsEndInWaitsPlusOne)
{
    std::mt19937 random(92);
    for (int n = 0; n < 2000; ++n) {
        // Needs a new builder each time, because done() leaves its end op in the script.
        Builder b;
        int waits = 0;
        const int ops = static_cast<int>(random() % 12);
        for (int i = 0; i < ops; ++i) {
            switch (random() % 3) {
            case 0:
                // Speeds run from -1 to 3 and texts may be empty. The order in which the arguments
                // draw their random numbers is up to the compiler, so scripts may differ between
                // builds, but the rule has to hold for any of them.
                b.text(random() % 6, static_cast<std::int32_t>(random() % 5) - 1,
                       random() % 2 ? kTalkIgnoreChord : 0);
                break;
            case 1:
                b.op(kTalkOpDelay, static_cast<std::int32_t>(random() % 6));
                break;
            default:
                b.op(kTalkOpWait, static_cast<std::int32_t>(random() % 6));
                waits += 1;
            }
        }
        const TalkScript script = b.done();
        talk_reset(player, 0, 1);
        int runs = 0;
        // Runs with the chord held. A text's own kTalkIgnoreChord flag doesn't slow this down; the
        // flag has to be given to talk_reset for the chord to be ignored, as below.
        while (run(script, {0, 1}).running)
            runs += 1;
        // Each wait ends one running update, and the update that reports false is the extra one,
        // so runs equals the number of waits.
        EXPECT_EQ(runs + 1, waits + 1) << n;

        // With bit 31 set the chord changes no trace.
        TalkPlayer plain;
        TalkPlayer chorded;
        talk_reset(plain, kTalkIgnoreChord, 1);
        talk_reset(chorded, kTalkIgnoreChord, 1);
        // Both players take the same steps, one with the chord held. Quads, events and the whole
        // player state are compared after each update, so a hidden counter that drifts is caught
        // before it shows on screen.
        for (int u = 0; u < 40; ++u) {
            std::vector<SpriteQuad> d1, d2;
            std::vector<std::uint32_t> e1, e2;
            const bool r1 = talk_run(plain, script, context, {}, d1, e1);
            const bool r2 = talk_run(chorded, script, context, {0, 1}, d2, e2);
            ASSERT_EQ(r1, r2) << n;
            ASSERT_EQ(d1, d2) << n;
            ASSERT_EQ(e1, e2) << n;
            ASSERT_EQ(plain, chorded) << n;
        }
    }
}

} // namespace
