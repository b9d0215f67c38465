/*
 * Steps a talk box through its life, one state machine step per update: to open, opening, running,
 * closing, finished. A fade with its own phase and counter runs beside the states and is drawn
 * last, over the frame and text. talk_box_begin must come first, since it resets the box and
 * claims the textures; talk_box_skip plays the rest of the script at once and jumps to closing. A
 * box without a trigger has no frame and goes from running straight to finished.
 */
#include "story/talk_box.h"

#include <algorithm>

#include "story/image_catalogue.h"
#include "story/talk_context.h"
#include "story/talk_run.h"
#include "story/talk_script.h"
#include "story/talk_sprite_add.h"
#include "story/textures_in_use.h"

namespace {

constexpr std::int32_t kBoxFontSet = 1684;
constexpr std::int32_t kBoxCommonSet = 1680;
constexpr std::int32_t kBoxPortraitSet = 1601;
constexpr std::int32_t kBoxStyleSets = 1602; // + the background
constexpr std::int32_t kBoxPortraitSlots = 534;
constexpr std::int32_t kBoxStyles = 6;
constexpr std::uint32_t kBoxBlack = 0xff000000u;

std::int32_t box_half(const TalkContext& context)
{
    // The cast drops the fraction, so a cadence of 25 gives 12 updates.
    return static_cast<std::int32_t>(static_cast<double>(context.cadence) * 0.5);
}

void box_start_fade_out(TalkBox& box, std::int32_t half)
{
    box.fade_count = half;
    box.fade_colour = kBoxBlack;
    // The total is the divisor when the fade is drawn, so it must be at least 1 even when half is
    // 0.
    box.fade_total = std::max(half, 1);
    box.fade_phase = kTalkFadeOut;
}

void box_draw_frame(const TalkBox& box, const TalkContext& context, std::vector<SpriteQuad>& draws)
{
    if (box.background == kTalkNoFrame || context.catalogue == nullptr)
        return;
    const std::vector<SheetImage>& images = context.catalogue->images;
    // Each background owns two neighbouring images: background 3 draws 29 here and 28 below.
    talk_sprite_add(draws, images, 2 * box.background + 23, 257, 0xffffffffu, 0, 0.0f, 296.0f, 1.0f);
    talk_sprite_add(draws, images, 2 * box.background + 22, 0, 0xffffffffu, 0, 0.0f, 0.0f, 1.0f);
}

void box_run(TalkBox& box, const TalkScript& script, TalkContext& context, TalkInput input,
             std::vector<SpriteQuad>& draws, std::vector<std::uint32_t>& events)
{
    // The context is shared, so it gets this box's clock just before the player runs.
    context.clock = box.clock;
    talk_run(box.player, script, context, input, draws, events);
}

void box_draw_fade(TalkBox& box, std::vector<SpriteQuad>& draws)
{
    float level = 0.0f;
    switch (box.fade_phase) {
    case kTalkFadeOut:
        // The level rises as the count falls: of a total of 30, count 30 gives 0, 15 gives 0.5
        // (alpha 127) and 0 gives full black.
        level = 1.0f - static_cast<float>(box.fade_count) / static_cast<float>(box.fade_total);
        // The phase changes after the level is worked out, so this update still draws the fade's
        // last step.
        if (box.fade_count <= 0)
            box.fade_phase = kTalkFadeBlack;
        break;
    case kTalkFadeBlack:
        level = 1.0f;
        break;
    case kTalkFadeIn:
        level = static_cast<float>(box.fade_count) / static_cast<float>(box.fade_total);
        if (box.fade_count <= 0)
            box.fade_phase = kTalkFadeNone;
        break;
    default:
        return;
    }
    SpriteQuad q;
    q.key = -1;
    q.w = kTalkFadeWidth;
    q.h = kTalkFadeHeight;
    const auto alpha =
        static_cast<std::uint32_t>(static_cast<std::int32_t>(std::clamp(level, 0.0f, 1.0f) * 255.0f));
    // The computed alpha replaces the one in fade_colour.
    q.color = (alpha << 24) | (box.fade_colour & 0xffffffu);
    q.blend = kTalkFadeOrder;
    q.flags = kSpriteFullWindow;
    draws.push_back(q);
}

} // namespace

void talk_box_begin(TalkBox& box, const TalkBoxTrigger* trigger, const ImageCatalogue& catalogue,
                    TalkContext& context, std::uint32_t flags, std::uint32_t seed)
{
    // This wipes the whole box, so seed and flags are stored after it; they are needed again when
    // the player is reset at the end of the opening.
    box = TalkBox{};
    box.player.seed = seed;
    box.player_flags = flags;
    texture_set_use(box.in_use, catalogue, kBoxFontSet, -1);
    // Clears the cast positions a previous talk left in the shared context.
    context.actor_slot.fill(-1);
    texture_set_use(box.in_use, catalogue, kBoxCommonSet, -1);
    texture_set_use(box.in_use, catalogue, kBoxPortraitSet, -1);
    if (trigger == nullptr) {
        box.no_trigger = true;
        box.fade_phase = kTalkFadeNone;
        // With no opening to wait for, the player is reset here and runs on the next update.
        talk_reset(box.player, flags, seed);
        box.state = kTalkBoxRunning;
        return;
    }
    box.background = trigger->background;
    // Backgrounds 0 to 5 use sets 1602 to 1607; other values claim no style set.
    if (box.background >= 0 && box.background < kBoxStyles)
        texture_set_use(box.in_use, catalogue, kBoxStyleSets + box.background, -1);
    for (std::size_t i = 0; i < kTalkCastPositions; ++i) {
        // The first invalid actor ends the cast, so 0, -1, 1 places actor 0 alone.
        const std::int32_t actor = trigger->cast[i];
        if (actor < 0 || actor >= static_cast<std::int32_t>(kTalkActors))
            break;
        context.actor_slot[static_cast<std::size_t>(actor)] = static_cast<std::int32_t>(i);
        if (static_cast<std::size_t>(actor) < catalogue.actors.size())
            texture_set_use(box.in_use, catalogue, catalogue.actors[static_cast<std::size_t>(actor)].texture,
                            kBoxPortraitSlots + catalogue.bias[i]);
    }
    box.song = trigger->music;
    box.volume = trigger->volume;
    box.state = kTalkBoxToOpen;
}

void talk_box_update(TalkBox& box, const TalkScript& script, TalkContext& context, TalkInput input,
                     std::vector<SpriteQuad>& draws, std::vector<std::uint32_t>& events)
{
    const std::int32_t half = box_half(context);
    if (box.fade_phase != kTalkFadeNone) {
        // During a fade the input is blanked, so no press reaches the player or restarts the
        // clock. Otherwise a press sets the clock back to 0.
        input = TalkInput{};
        box.clock += 1;
    } else if (input.press != 0) {
        box.clock = 0;
    } else {
        box.clock += 1;
    }

    switch (box.state) {
    case kTalkBoxToOpen:
        box.counter = half;
        box.state = kTalkBoxOpening;
        // Fading in makes sense only from a black screen; any other phase is left as it is.
        if (box.fade_phase == kTalkFadeBlack) {
            box.fade_count = half;
            box.fade_total = std::max(half, 1);
            box.fade_phase = kTalkFadeIn;
        }
        break;
    case kTalkBoxOpening:
        box_draw_frame(box, context, draws);
        // The count drops before the test, so opening takes half + 1 updates: from 2 it goes 1, 0,
        // -1, and the player first runs on the third.
        box.counter -= 1;
        if (box.counter < 0) {
            talk_reset(box.player, box.player_flags, box.player.seed);
            box.state = kTalkBoxRunning;
            box_run(box, script, context, input, draws, events);
        }
        break;
    case kTalkBoxRunning:
        if (box.no_trigger) {
            if (box.player.running)
                box_run(box, script, context, input, draws, events);
            else
                box.state = kTalkBoxFinished;
            break;
        }
        box_draw_frame(box, context, draws);
        // The flag is tested before the run, so a player that stops during this update is noticed
        // on the next one.
        if (box.player.running) {
            box_run(box, script, context, input, draws, events);
        } else {
            box.counter = half;
            box.state = kTalkBoxClosing;
            // A fade already under way is not restarted.
            if (box.fade_phase == kTalkFadeNone)
                box_start_fade_out(box, half);
        }
        break;
    case kTalkBoxClosing:
        box_draw_frame(box, context, draws);
        box.counter -= 1;
        // With half 2, the fade is fully black two updates after closing began, and the box
        // finishes on the third.
        if (box.counter < 0)
            box.state = kTalkBoxFinished;
        break;
    default:
        break;
    }

    box_draw_fade(box, draws);
    // Counting down after drawing lets a new fade show its first step: half 2 gives levels 0, 0.5
    // and 1.
    if (box.fade_count > 0)
        box.fade_count -= 1;
}

std::int32_t talk_box_skip(TalkBox& box, const TalkScript& script, TalkContext& context)
{
    if (box.state == kTalkBoxClosing || box.state == kTalkBoxFinished)
        return 0;
    // The player is normally reset when the opening ends, so a skip before that must do it here.
    if (box.state == kTalkBoxToOpen || box.state == kTalkBoxOpening)
        talk_reset(box.player, box.player_flags, box.player.seed);
    std::int32_t count = 0;
    if (box.player.running) {
        count = talk_run_to_end(box.player, script, context);
        box.player.running = false;
    }
    if (box.no_trigger) {
        box.state = kTalkBoxFinished;
        return count;
    }
    const std::int32_t half = box_half(context);
    box.counter = half;
    if (box.fade_phase == kTalkFadeIn) {
        // Turns a fade-in around at the same darkness. With half and total 30 and count 20, the
        // level is 20/30; from becomes 10, and fading out starts at 1 - 10/30, the same level.
        const std::int32_t from = half * (box.fade_total - box.fade_count) / box.fade_total;
        box_start_fade_out(box, half);
        // This must follow box_start_fade_out, which sets the count to half.
        box.fade_count = from;
    } else if (box.fade_phase == kTalkFadeNone) {
        box_start_fade_out(box, half);
    }
    box.state = kTalkBoxClosing;
    return count;
}
