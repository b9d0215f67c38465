/*
 * Turns the time saved in the update clock into whole updates and carries input through each of
 * them. poll_frame_input is the loop: it ends or starts a fight, reads the seats, ticks the fight,
 * then hands the same pads to the UI and runs the front end. An active fight ticks on each update
 * unless paused, while the front end skips alternate updates at a low cadence. The helpers share
 * GameLoop, so order matters: capture_mouse_for_fight completes the read context before the seats
 * are read, and pause_requested looks at the pads afterwards.
 */
#include "app/update_step.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_keyboard.h>
#include <SDL3/SDL_log.h>
#include <SDL3/SDL_mouse.h>
#include <SDL3/SDL_stdinc.h>

#include "app/game_loop.h"
#include "app/route_world.h"
#include "app/state.h"
#include "audio/audio_paced_mix.h"
#include "battle/run/step_input_pack.h"
#include "frontend/fight/battle_pause.h"
#include "frontend/fight/battle_queued_cues.h"
#include "frontend/scene_text.h"
#include "pc/input/player_input.h"
#include "pc/input/scripted_input.h"
#include "pc/pads/pad_state.h"
#include "pc/seats/seat_devices.h"
#include "pc/seats/seat_input_state.h"
#include "pc/seats/seat_read_context.h"
#include "pc/seats/seat_table.h"
#include "pc/settings/game_settings.h"
#include "pc/settings/pc_settings.h"
#include "report/reports.h"
#include "ui/pointer/pointer_state.h"
#include "ui/ui_frame.h"
#include "world/flow/step_input.h"

namespace {

constexpr int kEscapeScancode = SDL_SCANCODE_ESCAPE;
constexpr std::int32_t kHalfRateCadence = 59;
constexpr std::int32_t kDragTicks = 20;
constexpr std::int32_t kInfiniteMoney = 99999999;

bool escape_held()
{
    // SDL owns the key array, so it isn't freed here; the count is checked before indexing because
    // SDL decides its length.
    int count = 0;
    const bool* keys = SDL_GetKeyboardState(&count);
    return keys != nullptr && kEscapeScancode < count && keys[kEscapeScancode];
}

void tap_pad(PadState& pad, std::uint32_t buttons)
{
    // A pad holds 16 button bits. Higher bits of a scripted press go to the UI's extra_buttons
    // instead: 0x30010 gives 0x0010 here and 3 there.
    const std::uint16_t low = std::uint16_t(buttons & 0xffff);
    pad.held |= low;
    pad.pressed |= low;
    pad.repeat |= low;
}

void point_at(PointerState& pointer, float x, float y)
{
    pointer.x = x;
    pointer.y = y;
    pointer.present = true;
    pointer.moved = true;
}

// A failed start; false when the run ends with it.
bool fight_start_failed(GameLoop& loop, FightKind kind)
{
    SDL_Log("battle: %s", loop.error.c_str());
    queue_report("startup", "battle: " + loop.error, {}, {});
    // Only a kFight that can't start ends the run, with exit code 1; the other kinds clean up and
    // return true so that the update goes on.
    if (kind == FightKind::kFight) {
        loop.state->running = false;
        loop.exit_code = 1;
        return false;
    }
    end_battle(loop.battle, loop.state->world);
    // The asking screen sees a fight that ended at once and goes on.
    loop.front_end.fight.replay_finished = kind == FightKind::kReplay;
    loop.front_end.fight.live = true;
    SDL_SetWindowRelativeMouseMode(loop.window, false);
    input_script_rewind(loop.battle_script);
    return true;
}

void capture_mouse_for_fight(GameLoop& loop, SeatReadContext& context)
{
    BattleRun& battle = loop.battle;
    if (!battle.active) {
        // Clearing the flag makes the next playable fight count as a change below, which captures
        // the mouse again and empties the motion sums.
        loop.mouse_captured = false;
        return;
    }
    if (battle.replay_log.replaying || battle.show_only) {
        loop.mouse_captured = false;
        return;
    }
    const bool wanted = !loop.front_end.pause_open;
    if (wanted != loop.mouse_captured) {
        loop.mouse_captured = wanted;
        SDL_SetWindowRelativeMouseMode(loop.window, wanted);
        SeatInputState& input = *loop.seat_input;
        // Motion gathered before the switch belongs to the other mode; left in place, it would
        // turn the fighter as soon as the pause closes.
        input.mouse_dx = input.mouse_dy = 0.0f;
        std::fill(std::begin(input.pending_turn), std::end(input.pending_turn), 0.0f);
        std::fill(std::begin(input.pending_pitch), std::end(input.pending_pitch), 0.0f);
    }
    context.relative_mouse = loop.window != nullptr && SDL_GetWindowRelativeMouseMode(loop.window);
    // While the latch is set, Escape isn't read as Start, so the press that closed the options
    // over the pause doesn't act on the pause as well.
    context.escape_as_start = !loop.escape_latch;
    seat_fighter_context(loop.state->world, context);
}

void tick_fight(GameLoop& loop)
{
    State& state = *loop.state;
    BattleRun& battle = loop.battle;
    FrontEnd& front_end = loop.front_end;
    StepInput input;
    build_step_input(input, state, *loop.seat_input, front_end, loop.route, loop.battle_script);
    battle.view = front_end.replay_view;
    // -1 stands for no replay view; the camera rig gets the same value, so both agree on whether a
    // replay is being watched.
    battle.replay_view = battle.replay_log.replaying ? front_end.replay_view : -1;
    battle.replay_log.camera_choice = front_end.replay_view;
    battle.camera_rig.replay_camera = battle.replay_view;
    battle.hash_interval = state.options.hash_every;
    battle_run_tick(battle, state.world, input);
    // A replay shakes no pad: its hits were felt when the fight was played.
    if (!battle.replay_log.replaying)
        rumble_on_damage(loop.rumble, *loop.framework, state.world);
    rumble_tick(loop.rumble, *loop.framework, state.game_options.vibration == 0);
    // The flag is only ever raised here, so a finish that was already noted isn't overwritten by a
    // later tick.
    if (!front_end.fight.replay_finished)
        front_end.fight.replay_finished = battle.replay_log.finished;
    if (!battle.show_only)
        battle_queued_cues_play(front_end, loop.ui);
}

bool pause_requested(const GameLoop& loop)
{
    const PcSettings& settings = *loop.pc_settings;
    // Losing focus asks for a pause only while none is open and the setting is on; a capture run
    // ignores focus, so its result doesn't depend on the desktop.
    if (!loop.capture_run && !settings.focused && settings.values.focus_pause && !loop.front_end.pause_open)
        return true;
    for (const PadState& pad : loop.seat_input->pads) {
        if (pad_pressed_start(pad))
            return true;
    }
    return loop.route.start;
}

} // namespace

void build_step_input(StepInput& out, State& state, const SeatInputState& input, const FrontEnd& front_end,
                      RouteRunner& route, InputScript& script)
{
    step_input_pack(out, state.fight_view);
    // The size comes from the destination, so both pad arrays need the same element layout and the
    // source must be at least as long.
    std::memcpy(out.pads, input.pads, sizeof out.pads);
    for (int seat = 0; seat < 4; ++seat)
        out.aim[seat] = SeatAdjust{input.aim_turn[seat], input.aim_pitch[seat]};
    out.scene_text_ack = front_end.scene_text_done;
    // Flags from command_flags last one tick and are cleared on the next line, while those in hold
    // are sent again on every tick until the route changes them.
    out.command_flags = std::uint32_t(route.command_flags | route.hold);
    route.command_flags = 0;
    // A battle script replaces seat 0's pad after the real one was copied, and its aim is zeroed
    // so that a live mouse can't disturb the scripted run.
    if (!script.lines.empty()) {
        input_script_step(out.pads[0], script);
        out.aim[0] = SeatAdjust{0, 0};
    }
}

// Presses, clicks and hovers fire on the exact update they name, so each update number must be
// passed once. Drags, clicks and hovers share one pointer and are applied in that order, so the
// last one due sets its position.
void apply_scripted_events(const LaunchOptions& options, std::int32_t update, Ui& ui)
{
    for (const PressEvent& press : options.presses) {
        if (press.update == update) {
            tap_pad(ui.pads[0], press.buttons);
            ui.extra_buttons |= press.buttons >> 16;
        }
    }
    for (const DragEvent& drag : options.drags) {
        // The difference is taken in 64 bits so that extreme update numbers can't overflow. A drag
        // spans 21 updates: one set for update 100 from x 10 to x 50 clicks at 100, stands at x 20
        // at 105 (t = 0.25), and is released at x 50 at 120, the first update where held is false.
        const std::int64_t since = std::int64_t(update) - drag.update;
        if (since < 0 || since > kDragTicks)
            continue;
        const float t = float(since) / float(kDragTicks);
        point_at(ui.pointer, drag.x + (drag.x2 - drag.x) * t, drag.y + (drag.y2 - drag.y) * t);
        if (since == 0)
            ui.pointer.clicked = true;
        ui.pointer.held = since < kDragTicks;
        if (since == kDragTicks)
            ui.pointer.released = true;
    }
    for (const PointerEvent& click : options.clicks) {
        if (click.update == update) {
            point_at(ui.pointer, click.x, click.y);
            ui.pointer.clicked = true;
        }
    }
    for (const PointerEvent& hover : options.hovers) {
        if (hover.update == update)
            point_at(ui.pointer, hover.x, hover.y);
    }
}

int poll_frame_input(GameLoop& loop)
{
    State& state = *loop.state;
    FrontEnd& front_end = loop.front_end;
    BattleRun& battle = loop.battle;
    Ui& ui = loop.ui;
    SeatInputState& input = *loop.seat_input;
    BrindleHandle& framework = *loop.framework;

    loop.sprites_rebuilt = false;
    int updates = 0;
    // Time beyond the cap stays in the clock when the loop ends, and so does a remainder shorter
    // than one update.
    while (state.update_clock >= kUpdateSeconds && updates < kMaxUpdatesPerFrame) {
        // Scripted input is keyed by update, so it goes in (and is handled) inside each one.
        if (state.update_number != loop.last_scripted_update) {
            scripted_input_catch_up(&loop.last_scripted_update, state.update_number);
            pump_events(loop);
        }
        // The old fight is ended before the request below is looked at, because a new one starts
        // only when no battle is active.
        if (front_end.fight_ended && battle.active) {
            rumble_stop_all(loop.rumble, framework);
            end_battle(battle, state.world);
            front_end.fight.live = false;
            SDL_SetWindowRelativeMouseMode(loop.window, false);
        }
        front_end.fight_ended = false;
        // The kind is copied because the request is cleared once the start was tried, whatever the
        // outcome; otherwise a failed start would be tried again on every update.
        const FightKind kind = front_end.fight_request.kind;
        if (kind != FightKind::kNone && !battle.active) {
            battle.safe_rect = state.options.safe_rect;
            front_end.fight_request.scene_texts = scene_text_all(ui);
            const bool started = battle_run_start(battle, state.world, front_end.fight_request, loop.error);
            front_end.fight_request.kind = FightKind::kNone;
            if (started) {
                front_end.fight.live = !battle.show_only;
                SDL_SetWindowRelativeMouseMode(loop.window, kind == FightKind::kFight);
                input_script_rewind(loop.battle_script);
            } else if (!fight_start_failed(loop, kind)) {
                // The run is over, so the update in progress is neither finished nor counted.
                return updates;
            }
        }

        SeatReadContext context;
        context.repeat_rate = ui.cadence;
        context.suspended = ui_fade_active(ui);
        seat_devices_refresh(state.seats, framework);
        // The latch is held while the options lie over the pause and afterwards until Escape is
        // let go.
        if (front_end.pc_options_over_pause)
            loop.escape_latch = true;
        else if (loop.escape_latch)
            loop.escape_latch = escape_held();
        // This must come before read_player_input, which takes the mouse mode, the Escape rule and
        // the fighters' data from the context.
        capture_mouse_for_fight(loop, context);
        // Keys typed into a name or a note are text there, not the menu pad's buttons.
        context.typing = loop.window != nullptr && SDL_TextInputActive(loop.window);
        read_player_input(input, framework, context);

        if (battle.active && !front_end.pause_open)
            tick_fight(loop);

        // The request is worked out after the fight tick, so a pause opened now holds back the
        // fight from the next update on. The route's start is then cleared, which makes it last a
        // single update.
        const bool pause_request = pause_requested(loop);
        loop.route.start = false;
        if (battle.active && !battle.replay_log.replaying && !battle.show_only)
            battle_pause_check(front_end, ui, pause_request);
        if (battle.active && front_end.pause_open)
            rumble_stop_all(loop.rumble, framework);

        // Slot 0 of the UI's pads is a working copy of seat 0 that also collects carried, scripted
        // and route buttons; slots 1 and up mirror the seats unchanged. ui.pads therefore needs
        // one more element than input.pads.
        ui.pads[0] = input.pads[0];
        std::copy(std::begin(input.pads), std::end(input.pads), std::begin(ui.pads) + 1);
        ui.extra_buttons = static_cast<std::uint32_t>(input.stand_turn[0]);
        front_end.conversations_skipped = story_conversations_skipped(framework);
        battle.chatter = battle_chatter_on(framework);
        ui.pads[0].pressed |= loop.carried_buttons;
        int pad_count = 0;
        // Only the count is wanted, but SDL allocates the list and leaves the caller to free it.
        // With no gamepad the count is raised to 1.
        SDL_free(SDL_GetGamepads(&pad_count));
        ui.pad_count = std::max(pad_count, 1);

        // The time is taken off before the half-rate skip below; otherwise the continue would
        // leave the clock unchanged for that pass.
        state.update_clock -= kUpdateSeconds;
        ++updates;
        ++state.update_number;
        // A capture run's sound: this update's share, mixed now that its fight sounds are posted.
        if (loop.audio != nullptr)
            audio_paced_update(*loop.audio);

        if (ui.cadence <= kHalfRateCadence) {
            const std::int32_t before = loop.half_rate_counter;
            loop.half_rate_counter = (before + 1) & 1; // only the parity matters
            // With the counter at 0 the front end runs and the counter becomes 1; the next update
            // finds 1, stores its presses and skips the rest. The stored presses are merged into
            // the following update, so a tap that falls on a skipped one still reaches the menus.
            if (before & 1) {
                loop.carried_buttons = ui.pads[0].pressed;
                continue;
            }
        }

        loop.carried_buttons = 0;
        pointer_end_update(ui.pointer);
        // Uses the fade state read at the top of the update, so the seats and the pointer are
        // treated alike. During a fade, clicks and wheel motion are dropped and scripted events
        // aren't applied.
        const bool fading = context.suspended;
        if (fading) {
            ui.pointer.clicked = false;
            ui.pointer.right_clicked = false;
            ui.pointer.wheel = 0;
        } else {
            apply_scripted_events(state.options, front_end.update_count, ui);
        }

        // The route acts after the real and scripted input, so its click position wins when both
        // set the pointer in the same update.
        if (!loop.route.steps.empty()) {
            route_step(loop.route, front_end.state, fading, state.world);
            tap_pad(ui.pads[0], loop.route.buttons);
            if (loop.route.click) {
                point_at(ui.pointer, loop.route.click_x, loop.route.click_y);
                ui.pointer.clicked = true;
            }
        }

        ui_begin_frame(ui);
        front_end_tick(front_end, ui);

        // The money is refilled after the front end's tick, which covers anything spent during it.
        // A fight the player is taking part in is left alone.
        if ((!battle.active || battle.replay_log.replaying || battle.show_only) &&
            story_infinite_money(state.world))
            state.world.story.money = kInfiniteMoney;
        loop.sprites_rebuilt = true;
        // The seat presses are dropped only after a front-end tick, so those arriving on a skipped
        // update are still there for the next one.
        state.seat_events.clear();
    }
    return updates;
}
