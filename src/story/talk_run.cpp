/*
 * Plays a compiled talk by replaying its current page on every update. A run walks the ops from
 * resume_pc, drawing as it goes, until one reports that it is not complete; a completed wait moves
 * resume_pc past itself, which starts the next page. high_pc remembers how far the walk has got,
 * so on a replay finished text is drawn whole and finished delays are passed at once. All progress
 * lives in the TalkPlayer, which must be reset before its first run, because a run does nothing
 * for a player that is not running.
 */
#include "story/talk_run.h"

#include <limits>

#include "story/draw_talk_text.h"
#include "story/image_catalogue.h"
#include "story/talk_context.h"
#include "story/talk_player.h"
#include "story/talk_script.h"
#include "story/talk_sprite_add.h"

namespace {

constexpr std::uint32_t kTimer1Armed = 0x2;
constexpr std::uint32_t kTimer2Armed = 0x1;
constexpr std::uint32_t kPortraitFadeIn = 0x1;
constexpr std::uint32_t kPortraitFadeOut = 0x2;
constexpr std::uint32_t kPortraitStill = 0x4;
// A typing budget that no text reaches, used to show the text whole.
constexpr std::int32_t kWholeText = std::numeric_limits<std::int32_t>::max();

const GameText& talk_text_of(const TalkScript& script, const TalkOp& op)
{
    // An (op 1 ...) text op has no text of its own: it draws the empty one.
    static const GameText empty{kGameTextEnd};
    if (op.text_index < 0 || static_cast<std::size_t>(op.text_index) >= script.texts.size())
        return empty;
    return script.texts[static_cast<std::size_t>(op.text_index)];
}

// Advances one text op and draws it, returning true once the text is complete. It shares typed and
// type_clock with the other text ops, so both must be back at 0 before the next one starts typing.
bool talk_text_step(TalkPlayer& p, const TalkScript& script, const TalkContext& context, const TalkOp& op,
                    TalkInput input, bool seen, bool skip, std::vector<SpriteQuad>& draws,
                    std::vector<std::uint32_t>& events)
{
    // With the chord held the text completes without being drawn. A half-typed one still has its
    // counters cleared, or the next text would start with characters already showing.
    if (skip) {
        if (!seen && op.speed > 0) {
            if (p.rush)
                events.push_back(kTalkTextRushed);
            p.typed = 0;
            p.type_clock = 0;
        }
        return true;
    }
    // A text that was completed before, or has no positive speed, is neither typing nor rushed: it
    // is drawn whole and leaves the counters alone.
    const bool typing = !seen && op.speed > 0 && !p.rush;
    const bool rushed = !seen && op.speed > 0 && p.rush;
    std::int32_t budget = kWholeText;
    if (typing) {
        // At speed 3 the clock goes 1, 2, 3 and a character is added on the third run, then again
        // every third run.
        p.type_clock += 1;
        if (p.type_clock >= op.speed) {
            p.typed += 1;
            p.type_clock = 0;
        }
        budget = p.typed;
    }
    std::uint32_t mode = (p.flags & kTalkMetrics) != 0 ? kTalkModeMetrics : 0u;
    // While typing, a clock of 0 means a character was added in this very run.
    if (p.type_clock <= 0 && (p.flags & kTalkSilent) == 0)
        mode |= kTalkModeTyping;
    // The top bit of the op's flags is masked out because it is read here: it stops a press from
    // rushing this text.
    if (draw_talk_text(p, context, talk_text_of(script, op), op.flags & ~kTalkIgnoreChord, op.x, op.y,
                       op.texture, op.colour, budget, mode, input, draws, events)) {
        if (rushed)
            events.push_back(kTalkTextRushed);
        if (rushed || typing) {
            p.typed = 0;
            p.type_clock = 0;
        }
        return true;
    }
    // rush was already read above, so the press shows the whole text on the next run, not this
    // one.
    if (input.press != 0 && (op.flags & kTalkIgnoreChord) == 0)
        p.rush = true;
    return false;
}

void talk_clear_page(TalkPlayer& p)
{
    // Dropping the started bits lets the first fading portrait of the next page begin a fade of
    // full length.
    p.timer_flags &= ~(kTimer1Armed | kTimer2Armed);
    p.flags &= ~(kTalkFadeInStarted | kTalkFadeOutStarted);
    p.wait_count = 0;
    p.timer_1 = 0;
    p.timer_2 = 0;
    p.fade_in_count = 0;
    p.fade_out_count = 0;
    p.blink_left.fill(0);
    p.blink_wait.fill(0);
    p.mouth_hold.fill(0);
    p.mouth_frame.fill(0);
}

// A linear congruential step returning 0 to 32767. The unsigned arithmetic wraps by definition, so
// equal seeds give equal sequences.
std::int32_t talk_random(TalkPlayer& p)
{
    p.seed = p.seed * 214013u + 2531011u;
    return static_cast<std::int32_t>((p.seed >> 16) & 0x7fffu);
}

// The alpha of a portrait run on this page; every fading portrait advances the one fade.
float talk_portrait_alpha(TalkPlayer& p, std::uint32_t op_flags, std::int32_t half)
{
    const bool in = (op_flags & kPortraitFadeIn) != 0;
    const bool out = (op_flags & kPortraitFadeOut) != 0;
    if (!in && !out)
        return 1.0f;
    if (in && out) {
        if ((p.flags & (kTalkFadeInStarted | kTalkFadeOutStarted)) !=
            (kTalkFadeInStarted | kTalkFadeOutStarted)) {
            p.flags |= kTalkFadeInStarted | kTalkFadeOutStarted;
            p.fade_in_count = half;
            p.fade_out_count = half;
        }
        if (p.fade_in_count > 0)
            p.fade_in_count -= 1;
        if (p.fade_out_count > 0)
            p.fade_out_count -= 1;
        if (half <= 0)
            return 0.0f;
        if (p.fade_in_count > 0)
            return 1.0f - static_cast<float>(p.fade_in_count) / static_cast<float>(half);
        return static_cast<float>(p.fade_out_count) / static_cast<float>(half);
    }
    if (in) {
        // With half at 30 the first run gives 1/30 and the 30th gives 1, where it then stays.
        if ((p.flags & kTalkFadeInStarted) == 0) {
            p.flags |= kTalkFadeInStarted;
            p.fade_in_count = half;
        }
        if (p.fade_in_count > 0)
            p.fade_in_count -= 1;
        // Half a second of no updates leaves no fade to show: the portrait stays unseen.
        if (half <= 0)
            return 0.0f;
        return p.fade_in_count > 0 ? 1.0f - static_cast<float>(p.fade_in_count) / static_cast<float>(half)
                                   : 1.0f;
    }
    // Starts one lower since the starting run does not count down: with half at 30 the alpha goes
    // from 29/30 to 0 on the 30th run.
    if ((p.flags & kTalkFadeOutStarted) == 0) {
        p.flags |= kTalkFadeOutStarted;
        p.fade_out_count = half - 1;
    } else if (p.fade_out_count > 0) {
        p.fade_out_count -= 1;
    }
    if (half <= 0)
        return 0.0f;
    return static_cast<float>(p.fade_out_count) / static_cast<float>(half);
}

// Draws a portrait's base and, once it is fully opaque, its blink overlay and mouth. An actor,
// expression or sprite index outside the catalogue draws nothing and advances no fade.
void talk_portrait_step(TalkPlayer& p, const TalkContext& context, const TalkOp& op,
                        std::vector<SpriteQuad>& draws)
{
    if (context.catalogue == nullptr || op.actor < 0 || op.actor >= static_cast<std::int32_t>(kTalkActors) ||
        op.expression < 0 || op.expression >= kPortraitExpressions)
        return;
    const ImageCatalogue& cat = *context.catalogue;
    if (static_cast<std::size_t>(op.actor) >= cat.actors.size())
        return;
    const std::int32_t index =
        cat.actors[static_cast<std::size_t>(op.actor)].expression[std::size_t(op.expression)];
    if (index < 0 || static_cast<std::size_t>(index) >= cat.sprites.size())
        return;
    const PortraitSprite& sprite = cat.sprites[static_cast<std::size_t>(index)];
    const std::int32_t slot = context.actor_slot[static_cast<std::size_t>(op.actor)];
    const bool cast = slot >= 0 && slot < static_cast<std::int32_t>(kTalkCastPositions);
    // An actor with a cast position gets that position's offset and its own animation counters;
    // the others get no offset and share one set.
    const std::int32_t offset = cast ? cat.bias[static_cast<std::size_t>(slot)] : 0;
    const std::int32_t half = static_cast<std::int32_t>(static_cast<double>(context.cadence) * 0.5);
    const float alpha = talk_portrait_alpha(p, op.flags, half);
    const auto fx = static_cast<float>(op.x);
    const auto fy = static_cast<float>(op.y);
    talk_sprite_add(draws, cat.images, sprite.base, op.order, op.colour, offset, fx, fy, alpha);
    // During a fade only the base is drawn, and the blink and mouth counters stand still.
    if (alpha < 1.0f)
        return;

    const std::size_t s = cast ? static_cast<std::size_t>(slot) : 0;
    std::int32_t& blink_left = cast ? p.blink_left[s] : p.outside_blink_left;
    std::int32_t& blink_wait = cast ? p.blink_wait[s] : p.outside_blink_wait;
    std::int32_t& mouth_hold = cast ? p.mouth_hold[s] : p.outside_mouth_hold;
    std::int32_t& mouth_frame = cast ? p.mouth_frame[s] : p.outside_mouth_frame;
    // blink_left is tested before blink_wait, so a newly chosen pair shows the overlay first and
    // then waits out the pause.
    if (blink_left > 0) {
        talk_sprite_add(draws, cat.images, sprite.overlay, op.order + 1, op.colour, offset,
                        fx + static_cast<float>(sprite.overlay_offset[0]),
                        fy + static_cast<float>(sprite.overlay_offset[1]), alpha);
        blink_left -= 1;
    } else if (blink_wait > 0) {
        blink_wait -= 1;
    } else {
        const std::int64_t r1 = talk_random(p);
        const std::int32_t r2 = talk_random(p);
        // The pause is one to just under two cadences: at cadence 60 a draw of 16384 gives 90
        // runs. The product is taken in 64 bits so that a large cadence cannot overflow it.
        blink_wait =
            static_cast<std::int32_t>(context.cadence + (std::int64_t{context.cadence} * r1) / 32768);
        // The top two bits of the 15-bit draw add 0 to 3, so a blink lasts 8 to 11 runs.
        blink_left = 8 + (r2 >> 13);
    }
    // Returns before talking is cleared, so a still portrait leaves the flag for a later one in
    // the walk.
    if ((op.flags & kPortraitStill) != 0)
        return;

    std::int32_t frame = 0;
    // A new frame shows in the run that picks it and in the 5 held runs after it, 6 in all, even
    // if talking stops meanwhile.
    if (mouth_hold > 0) {
        mouth_hold -= 1;
        frame = mouth_frame;
    } else if (p.talking) {
        mouth_frame = (mouth_frame + 1) & 3;
        mouth_hold = 5;
        frame = mouth_frame;
    } else {
        mouth_frame = 0;
    }
    // The portrait uses the flag up, so the mouth goes on moving only if talking is set again.
    p.talking = false;
    // Frames 0, 1, 2, 3 map to phases 0, 1, 2, 1, so the mouth passes through the middle picture
    // both ways. Offsets lie in x, y pairs: phase 2 uses entries 4 and 5.
    const std::size_t phase = frame == 0 ? 0 : (frame == 2 ? 2 : 1);
    talk_sprite_add(draws, cat.images, sprite.phase[phase], op.order + 1, op.colour, offset,
                    fx + static_cast<float>(sprite.phase_offset[2 * phase]),
                    fy + static_cast<float>(sprite.phase_offset[2 * phase + 1]), alpha);
}

// Arms the timer with arg if its bit is clear, otherwise counts it down and clears the bit at 0.
// The result is true either way, so a timer does not hold up the walk.
bool talk_timer_step(std::int32_t& timer, std::uint32_t& timer_flags, std::uint32_t bit, std::int32_t arg)
{
    if ((timer_flags & bit) != 0) {
        timer -= 1;
        if (timer <= 0)
            timer_flags &= ~bit;
    } else {
        timer_flags |= bit;
        timer = arg;
    }
    return true;
}

} // namespace

void talk_reset(TalkPlayer& player, std::uint32_t flags, std::uint32_t seed)
{
    player = TalkPlayer{};
    player.running = true;
    player.flags = flags;
    player.seed = seed;
}

// The pc must be a valid index into the ops; talk_run checks that before calling. False means the
// op must be tried again on the next run.
bool talk_step(TalkPlayer& p, const TalkScript& script, const TalkContext& context, TalkInput input,
               std::vector<SpriteQuad>& draws, std::vector<std::uint32_t>& events)
{
    const TalkOp& op = script.ops[static_cast<std::size_t>(p.pc)];
    const bool seen = p.pc < p.high_pc;
    const bool skip = input.chord != 0 && (p.flags & kTalkIgnoreChord) == 0;
    switch (op.type) {
    case kTalkOpClear:
        p.type_clock = 0;
        p.wait_count = 0;
        p.delay_count = 0;
        p.page_wait_count = 0;
        p.timer_1 = 0;
        p.timer_2 = 0;
        p.fade_in_count = 0;
        p.fade_out_count = 0;
        p.rush = false;
        return true;
    case kTalkOpText:
        return talk_text_step(p, script, context, op, input, seen, skip, draws, events);
    // Counts the runs that reach it: an arg of 60 passes on the 60th, and 0 or 1 on the first. A
    // negative arg holds the page for good, even with the chord.
    case kTalkOpWait:
        if (op.arg < 0)
            return false;
        if (p.wait_count < std::numeric_limits<std::int32_t>::max())
            p.wait_count += 1;
        if (!skip && p.wait_count < op.arg)
            return false;
        talk_clear_page(p);
        return true;
    case kTalkOpSprite: {
        std::int32_t image = op.sprite;
        // Sprites -1 and -2 stand for the context's two substitutes; if the chosen one is negative
        // too, nothing is drawn.
        if (image == -1)
            image = context.sprite_a;
        else if (image == -2)
            image = context.sprite_b;
        if (image >= 0 && context.catalogue != nullptr)
            talk_sprite_add(draws, context.catalogue->images, image, op.order, op.colour, 0,
                            static_cast<float>(op.x), static_cast<float>(op.y), 1.0f);
        return true;
    }
    case kTalkOpPortrait:
        talk_portrait_step(p, context, op, draws);
        return true;
    case kTalkOpDelay:
        if (seen)
            return true;
        if (op.arg < 0)
            return false;
        // Unlike the wait, a delay of 2 holds for two runs and passes on the third. Once passed it
        // counts as seen, so replays of the page do not hold again.
        p.delay_count = skip ? op.arg + 1 : p.delay_count + 1;
        if (p.delay_count <= op.arg)
            return false;
        p.delay_count = 0;
        return true;
    case kTalkOpPageWait:
        if (seen)
            return true;
        if (p.page_wait_count < std::numeric_limits<std::int32_t>::max())
            p.page_wait_count += 1;
        // At a count of 1 neither press nor chord is looked at, so the input of that run cannot
        // pass the op.
        if (p.page_wait_count <= 1)
            return false;
        if (!skip && input.press == 0)
            return false;
        events.push_back(kTalkPageWaitPassed);
        p.rush = false;
        return true;
    case kTalkOpTimer1:
        return seen || talk_timer_step(p.timer_1, p.timer_flags, kTimer1Armed, op.arg);
    case kTalkOpTimer2:
        return seen || talk_timer_step(p.timer_2, p.timer_flags, kTimer2Armed, op.arg);
    case kTalkOpEnd:
        p.running = false;
        return false;
    default:
        return true;
    }
}

bool talk_run(TalkPlayer& p, const TalkScript& script, const TalkContext& context, TalkInput input,
              std::vector<SpriteQuad>& draws, std::vector<std::uint32_t>& events)
{
    if (!p.running)
        return false;
    p.pc = p.resume_pc;
    bool go = true;
    const auto count = static_cast<std::int32_t>(script.ops.size());
    for (;;) {
        // The compiler always ends the ops with an end op; a list without one ends here.
        if (p.pc < 0 || p.pc >= count) {
            p.running = false;
            return false;
        }
        p.op_type = script.ops[static_cast<std::size_t>(p.pc)].type;
        if (p.op_type == kTalkOpEnd)
            break;
        // After an op holds, the rest are stepped over without running, so pc still finishes on
        // the end op.
        if (!go) {
            p.pc += 1;
            continue;
        }
        const std::int32_t type = p.op_type;
        go = talk_step(p, script, context, input, draws, events);
        p.pc += 1;
        if (go) {
            // rush survives from one text to the next and is dropped when any other op completes
            // for the first time, so directly following texts are rushed together.
            if (p.pc > p.high_pc) {
                p.high_pc = p.pc;
                if (type != kTalkOpText)
                    p.rush = false;
            }
            // Stopping here leaves the next page to the next run, so two pages are not drawn in
            // one update.
            if (type == kTalkOpWait) {
                p.resume_pc = p.pc;
                go = false;
            }
        }
    }
    // The end op runs only if nothing held the walk; this is what clears running.
    if (go)
        talk_step(p, script, context, input, draws, events);
    return p.running;
}

// The count includes the run that ends the talk: a text, a wait of 60 and an end op take 2 runs,
// one for the page and one for the end. If the player's flags ignore the chord, waits and delays
// take their full length and only the press helps.
std::int32_t talk_run_to_end(TalkPlayer& player, const TalkScript& script, const TalkContext& context)
{
    std::vector<SpriteQuad> draws;
    std::vector<std::uint32_t> events;
    const TalkInput held{1, 1};
    for (std::int32_t runs = 1; runs <= kTalkRunLimit; ++runs) {
        draws.clear();
        events.clear();
        if (!talk_run(player, script, context, held, draws, events))
            return runs;
    }
    return -1;
}

// Works on a local player, so a talk in progress is not disturbed.
std::int32_t talk_skip_count(const TalkScript& script, const TalkContext& context, std::uint32_t flags)
{
    TalkPlayer player;
    talk_reset(player, flags, 1);
    return talk_run_to_end(player, script, context);
}
