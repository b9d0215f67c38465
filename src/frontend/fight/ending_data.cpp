/*
 * Plays an ending as a scripted fight followed by a picture that shrinks to black. Set-up prepares
 * the world and asks the shell for the fight; each update then turns the first seat's battle state
 * into fades, frame copies and afterimages. When the world reaches its final phase, the switch-off
 * runs on the interface tick, a black hold follows, and the exit index is set. Leave undoes the
 * changes to the world, the request, the renderer flag and the picture slot.
 */
#include "frontend/fight/ending_data.h"

#include <algorithm>
#include <variant>

#include "frontend/fight/ask_for_fight.h"
#include "frontend/fight/ending_effects.h"
#include "frontend/fight/pause_draw.h"
#include "frontend/fight/pause_textures.h"
#include "frontend/front_end.h"
#include "frontend/scene_text.h"
#include "render/scene_copies.h"
#include "ui/sprites/texture_keys.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/sprites/ui_textures.h"
#include "ui/ui.h"
#include "ui/ui_sound.h"
#include "ui/widgets/ui_fade.h"
#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/flow/fighter_slot_of.h"
#include "world/flow/rumble_entries.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kEdFightArea = 4; // the fight's area, so fighter group 2
constexpr std::int32_t kEdTournament = 0;
constexpr std::int32_t kEdFightKind = 3;
constexpr std::int32_t kEdFightOver = 6; // the World's battle phase once the fight is over
constexpr float kEdFadeOutSpeed = 2.0f;
constexpr std::int32_t kEdSwitchOffMusic = 178;
constexpr std::int32_t kEdTextureSets[] = {1649, 1650, 1680, 1679};
constexpr std::int32_t kEdLastEvent = 18;
constexpr float kEdBlinkTime = 60.0f;
constexpr std::int32_t kEdBlinkTextureA = 3063;
constexpr std::int32_t kEdBlinkTextureB = 3074;
constexpr std::int32_t kEdBlinkLayerA = 4098;
constexpr std::int32_t kEdBlinkLayerB = 4099;
constexpr std::int32_t kEdSwitchOffLayer = 4100;
constexpr float kEdTile = 32.0f;
constexpr std::uint32_t kEdBlack = 0xFF000000u;
constexpr float kEdFrameWidth = 640.0f;
constexpr float kEdFrameHeight = 480.0f;

enum EdStep : std::int32_t { kEdSetUp, kEdFight, kEdSwitchOff, kEdBlackHold, kEdExit, kEdDone };

// A record of another type is replaced by a fresh one, which ends any reference still held to it.
EndingScreen& ed_screen(FrontEnd& front_end)
{
    if (EndingScreen* screen = std::get_if<EndingScreen>(&front_end.screen))
        return *screen;
    return front_end.screen.emplace<EndingScreen>();
}

std::int32_t ed_cadence(const FrontEnd& front_end)
{
    // The clamp keeps a state outside the table from indexing past it.
    const std::int32_t state = std::clamp(front_end.state, 0, kFrontEndStateCount - 1);
    return front_end.states[std::size_t(state)].cadence;
}

// Draws a black area by stretching a 32-unit tile: a width of 640 needs a scale of 20. Empty or
// fully transparent areas are skipped, so callers can pass bars that have shrunk to nothing.
void ed_black_quad(Ui& ui, float x, float y, float w, float h, float alpha)
{
    if (w <= 0.0f || h <= 0.0f || alpha <= 0.0f)
        return;
    SpriteDraw quad = ui_sprite(ui, kPauseCoverTexture);
    quad.x = x;
    quad.y = y;
    quad.scale_x = w / kEdTile;
    quad.scale_y = h / kEdTile;
    quad.color = kEdBlack;
    quad.alpha = alpha;
    quad.blend = kEdSwitchOffLayer;
    quad.flags |= kSpriteWholeScreen;
    ui_draw_sprite(ui, quad);
}

void ed_black_screen(Ui& ui)
{
    SpriteDraw cover = ui_sprite(ui, kPauseCoverTexture);
    // Starts one tile outside the frame and reaches past it on every side: 22 tiles run from -32
    // to 672, 17 tiles from -32 to 512.
    cover.x = -kEdTile;
    cover.y = -kEdTile;
    cover.scale_x = 22.0f;
    cover.scale_y = 17.0f;
    cover.color = kEdBlack;
    cover.blend = kEdSwitchOffLayer;
    cover.flags |= kSpriteWholeScreen;
    ui_draw_sprite(ui, cover);
}

// Keeps the record and the renderer in step; without a renderer only the record changes.
void ed_set_frame_copy(EndingScreen& screen, Ui& ui, bool on)
{
    screen.frame_copy = on;
    if (ui.renderer == nullptr)
        return;
    if (on)
        renderer_default_texture(*ui.renderer);
    renderer_set_frame_flag(*ui.renderer, on ? 1 : 0);
}

// The last copied frame over the whole screen, fading out.
void ed_afterimage_draw(Ui& ui, float alpha)
{
    if (ui.renderer == nullptr)
        return;
    const std::int32_t texture = renderer_default_texture(*ui.renderer);
    if (texture < 0)
        return;
    // The sprite below finds its texture through the picture key, so the slot has to point at the
    // copied frame before the draw.
    ui.picture_slot = TextureSlot{texture, std::int32_t(kEdFrameWidth), std::int32_t(kEdFrameHeight)};
    SpriteDraw sprite;
    sprite.key = kPictureKey;
    sprite.src_x1 = kEdFrameWidth;
    sprite.src_y1 = kEdFrameHeight;
    sprite.sheet_w = kEdFrameWidth;
    sprite.sheet_h = kEdFrameHeight;
    sprite.blend = kBlendTop;
    sprite.alpha = alpha;
    // Like the live picture it covers, the whole screen, not the adjusted one.
    sprite.flags = kSpriteWholeScreen | kSpriteCentreOnSource;
    ui_draw_sprite(ui, sprite);
}

void ed_blink_draw(Ui& ui)
{
    for (const auto& [texture, layer] :
         {std::pair{kEdBlinkTextureA, kEdBlinkLayerA}, std::pair{kEdBlinkTextureB, kEdBlinkLayerB}}) {
        SpriteDraw s = ui_sprite(ui, texture);
        s.x = 320.0f;
        s.y = 240.0f;
        s.blend = layer;
        s.flags |= kSpriteCentred;
        ui_draw_sprite(ui, s);
    }
}

void ed_set_up(FrontEnd& front_end, Ui& ui)
{
    if (front_end.world != nullptr) {
        World& world = *front_end.world;
        world.story.area_selected = kEdFightArea;
        const std::int32_t group = slot_pair_index(kEdFightArea);
        // The first roster entry is saved around the build and put back whatever the build wrote
        // there, with its player set to 0.
        const BattleSlotEntry kept = world.rumble[group].roster[0];
        rumble_context_build(world, front_end.schedule, front_end.roster, group, kEdTournament);
        world.rumble[group].roster[0] = kept;
        world.rumble[group].roster[0].player = 0;
    }
    for (const std::int32_t set : kEdTextureSets)
        ui_use_texture_set(ui, set, -1);
    // Set here because the fight request call does not fill in the mode.
    front_end.fight_request.fight_mode = kEdFightKind;
    front_end.pause_open = false;
    ask_for_fight(front_end, FightKind::kFight);
    ui_begin_fade(ui, 0, kEdFadeOutSpeed);
    screen_head(front_end.screen).step = kEdFight;
}

void ed_fight(FrontEnd& front_end, Ui& ui)
{
    // Until the shell has the fight running there is nothing to follow, so the step waits.
    if (!front_end.fight.live || front_end.world == nullptr)
        return;
    World& world = *front_end.world;
    EndingScreen& screen = ed_screen(front_end);
    scene_text_show(front_end, ui);
    if (world.battle_data) {
        letterbox_draw(ui, world.battle_state.letterbox);
        const std::int32_t found = fighter_slot_of(world, 0);
        // A seat without a fighter gives a negative slot, and slot 0 is used instead.
        const BattleSlotState& slot = world.battle_state.slots[found < 0 ? 0 : found];
        const EndingEvent now{slot.battle_state, slot.sub_phase, fixed::to_float(slot.state_timer)};
        // The tracker runs for every event, even those whose effects the range test below
        // discards.
        const EndingEffects effects =
            ending_event_update(screen, world.battle_data->scene_ending, now, ui.tick);
        if (now.number >= SceneEnding::kFirstState && now.number <= SceneEnding::kLastState) {
            ed_set_frame_copy(screen, ui, effects.frame_copy);
            if (effects.afterimage)
                ed_afterimage_draw(ui, effects.alpha);
            if (effects.release)
                ui.picture_slot = TextureSlot{};
            // A negative value means no fade; zero is a valid request.
            if (effects.fade_in >= 0.0f)
                ui_fade_second_half(ui, effects.fade_in);
            if (effects.fade_out >= 0.0f)
                ui_begin_fade(ui, 0, effects.fade_out);
            // Two steps off, two steps on: step counts 4 and 5 draw nothing, 6 and 7 draw the
            // pair.
            if (now.number == kEdLastEvent && now.phase == 1 && now.time <= kEdBlinkTime &&
                (world.step_count / 2) % 2 == 1)
                ed_blink_draw(ui);
        }
    }
    // Tested outside the battle data block, so the ending still finishes when that data is absent.
    if (world.battle_phase == kEdFightOver) {
        ed_set_frame_copy(screen, ui, false);
        front_end.pause_open = true;
        // The switch-off is timed from this tick, so it must be set before the step changes.
        screen.switch_off_start = ui.tick;
        ui_play_music(ui, kEdSwitchOffMusic, false);
        // Drops any fade left over from the scene before the switch-off draws its own black.
        ui.fade_phase = 0;
        ui.fade_time = 0.0f;
        screen_head(front_end.screen).step = kEdSwitchOff;
    }
}

void ed_switch_off(FrontEnd& front_end, Ui& ui)
{
    EndingScreen& screen = ed_screen(front_end);
    const std::int32_t cadence = ed_cadence(front_end);
    // Ticks per update, taking 60 ticks a second: a cadence of 30 gives 2, so 10 ticks after the
    // start the animation is at update 5. Cadences of zero or above 60 give 1, which avoids a
    // division by zero.
    const std::int32_t per_update = cadence > 0 ? std::max(1, 60 / cadence) : 1;
    const std::int32_t a = (ui.tick - screen.switch_off_start) / per_update;
    if (a > kSwitchOffLastUpdate) {
        ed_black_screen(ui);
        // The hold lasts two seconds' worth of updates.
        screen.countdown = cadence * 2;
        screen_head(front_end.screen).step = kEdBlackHold;
        return;
    }
    const SwitchOffWindow window = switch_off_window(a);
    const float w = kEdFrameWidth * window.width;
    const float h = kEdFrameHeight * window.height;
    // The window stays centred on the frame. At half width and height it is 320 by 240 from (160,
    // 120), leaving bars 120 high above and below and 160 wide at the sides.
    const float x0 = 320.0f - w / 2.0f;
    const float y0 = 240.0f - h / 2.0f;
    const float x1 = x0 + w;
    const float y1 = y0 + h;
    ed_black_quad(ui, 0.0f, 0.0f, kEdFrameWidth, y0, 1.0f);
    ed_black_quad(ui, 0.0f, y1, kEdFrameWidth, kEdFrameHeight - y1, 1.0f);
    ed_black_quad(ui, 0.0f, y0, x0, h, 1.0f);
    ed_black_quad(ui, x1, y0, kEdFrameWidth - x1, h, 1.0f);
    // The window itself darkens as its brightness falls: 0.25 gives black at 0.75 alpha, and full
    // brightness draws nothing.
    ed_black_quad(ui, x0, y0, w, h, 1.0f - window.brightness);
}

} // namespace

void ending_data_enter(FrontEnd& front_end, Ui& ui)
{
    (void)ui;
    // Resets the step and the countdown too, so a second visit starts from set-up.
    ed_screen(front_end) = EndingScreen{};
}

void ending_data_update(FrontEnd& front_end, Ui& ui)
{
    EndingScreen& screen = ed_screen(front_end);
    switch (screen.step) {
    case kEdSetUp:
        ed_set_up(front_end, ui);
        break;
    case kEdFight:
        ed_fight(front_end, ui);
        break;
    case kEdSwitchOff:
        ed_switch_off(front_end, ui);
        break;
    case kEdBlackHold:
        // Black is redrawn in each update from here on, so the scene does not show through before
        // the state changes.
        ed_black_screen(ui);
        // The count passes zero before the step moves on: 60 takes 61 updates.
        if (--screen.countdown < 0) {
            ui_begin_fade(ui, 0, 0.0f);
            screen.step = kEdExit;
        }
        break;
    case kEdExit:
        ed_black_screen(ui);
        ui_stop_music(ui);
        front_end.exit_index = 0;
        screen.step = kEdDone;
        break;
    default:
        ed_black_screen(ui);
        break;
    }
}

// Depends on no particular step, so it also cleans up when the state is left in the middle of the
// scene.
void ending_data_leave(FrontEnd& front_end, Ui& ui)
{
    front_end.fight_ended = true;
    front_end.pause_open = false;
    front_end.fight_request.fight_mode = 0;
    if (front_end.world != nullptr)
        front_end.world->story.area_selected = 0;
    EndingScreen& screen = ed_screen(front_end);
    ed_set_frame_copy(screen, ui, false);
    // Cleared so that the picture key no longer refers to the copied frame after the ending.
    ui.picture_slot = TextureSlot{};
    ui_stop_music(ui);
}
