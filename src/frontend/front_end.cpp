#include "frontend/front_end.h"

#include <iterator>

#include <SDL3/SDL_log.h>

#include "frontend/fight/battle_state.h"
#include "frontend/fight/battle_steps.h"
#include "frontend/front_end_states.h"
#include "frontend/pc_config/options_overlay.h"
#include "frontend/pc_config/options_screen.h"
#include "frontend/states_table.h"
#include "render/perf_state.h"
#include "ui/ui.h"
#include "ui/ui_fade.h"
#include "ui/ui_sound.h"
#include "world/world.h"

// The story screens come with the front end's own work: for now a state is entered and
// then waits, and the fight controls are only kept.

namespace {

constexpr std::int32_t kFadeOutPhase = 1;
constexpr std::int32_t kFadeInPhase = 3;

constexpr std::int32_t kTestDriveOver = 6; // the World's battle phase once the drive ended
constexpr std::int32_t kTestDriveMusic = 5;

// The test drive: its music while it runs and its end, else the battle state's update.
void test_drive_update(FrontEnd& front_end, Ui& ui)
{
    if (front_end.fight.live && !front_end.paused && front_end.screen_phase == kBattleRunningStep) {
        if (ui_playing_music(ui) < 0)
            ui_play_music(ui, kTestDriveMusic, false);
        if (front_end.world != nullptr && front_end.world->battle_phase == kTestDriveOver) {
            battle_abort(front_end, ui);
            return;
        }
    }
    battle_pause_update(front_end, ui);
}

// The screens that have their handlers; every other state is entered and then waits.
void state_enter(FrontEnd& front_end, Ui& ui)
{
    switch (front_end.state) {
    case kPcConfigState:
        options_screen_enter(front_end, ui);
        break;
    case kBattleState:
        battle_state_enter(front_end, ui);
        break;
    case kTestDriveState:
        // The test drive's own set-up (its fighter group from the hangar garage) comes with
        // the hangar; the fight is that of the current set-up.
        front_end.fight_request.chosen_build = -1;
        front_end.fight_request.fight_mode = 0;
        battle_state_enter(front_end, ui);
        break;
    default:
        break;
    }
}

void state_update(FrontEnd& front_end, Ui& ui)
{
    switch (front_end.state) {
    case kPcConfigState:
        options_state_update(front_end, ui);
        break;
    case kBattleState:
        battle_pause_update(front_end, ui);
        break;
    case kTestDriveState:
        test_drive_update(front_end, ui);
        break;
    default:
        break;
    }
}

void state_leave(FrontEnd& front_end, Ui& ui)
{
    switch (front_end.state) {
    case kPcConfigState:
        options_state_leave(front_end, ui);
        break;
    case kBattleState:
    case kFreePlayState:
    case kTestDriveState:
        battle_state_leave(front_end, ui);
        break;
    default:
        break;
    }
}

// The state an exit index leads to; -1 where the exit is ignored or its table is not read yet.
std::int32_t state_exit(std::int32_t state, std::int32_t exit_index)
{
    static constexpr std::int32_t kBattleExits[] = {kResultState,       kBattleState,      kVsAreaSelectState,
                                                    kVsAreaSelectState, kTitleReturnState, kEndingDataState};
    switch (state) {
    case kPcConfigState:
        return kOptionMenuState;
    case kBattleState:
        return exit_index < std::int32_t(std::size(kBattleExits)) ? kBattleExits[exit_index] : -1;
    case kTestDriveState:
        return kHangarState;
    default:
        return -1;
    }
}

} // namespace

FrontEnd::~FrontEnd()
{
    screen_record_release(screen);
}

bool front_end_begin(FrontEnd& front_end, Ui& ui, State& state, GameOptions& options, std::string& error)
{
    (void)state;
    front_end.game_options = &options;
    // The other tables the start reads come with their screens.
    return states_table_read(front_end, ui, error);
}

void apply_dev_progress(FrontEnd& front_end)
{
    (void)front_end;
}

void front_end_tick(FrontEnd& front_end, Ui& ui)
{
    const std::uint64_t start = perf_now_ns();
    if (front_end.enter_state >= 0) {
        const std::int32_t state = front_end.enter_state;
        front_end.enter_state = -1;
        enter_front_end_state(front_end, ui, state);
    }
    options_overlay_tick(front_end, ui);
    if (front_end.state_active) {
        state_update(front_end, ui);
        if (front_end.exit_index >= 0) {
            const std::int32_t next = state_exit(front_end.state, front_end.exit_index);
            if (next >= 0) {
                // The state is left now and the next one entered in the next tick, so the
                // shell ends a fight this state ran before a fight state starts its own.
                front_end.exit_index = -1;
                state_leave(front_end, ui);
                front_end.state_active = false;
                front_end.enter_state = next;
            }
        }
    }
    // The fade runs on the menu clock, one step a tick, after the screen saw its phase.
    ui_fade_step(ui);
    ++front_end.update_count;
    perf_add_span(kPerfSpanMenus, perf_now_ns() - start);
}

bool front_end_key_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event)
{
    // The report screens and name entry come first once they take keys.
    return options_key_event(front_end, ui, event);
}

void front_end_end(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}

void enter_front_end_state(FrontEnd& front_end, Ui& ui, std::int32_t state)
{
    if (state < 0 || state >= kFrontEndStateCount)
        return;
    SDL_Log("front end: state 0x%x", unsigned(state));
    if (front_end.state_active)
        state_leave(front_end, ui);
    ScreenRecord fresh;
    front_end.screen = std::move(fresh);
    screen_record_release(fresh);
    front_end.previous_state = front_end.state;
    front_end.state = state;
    ui.cadence = front_end.states[std::size_t(state)].cadence;
    front_end.screen_phase = 0;
    front_end.exit_index = -1;
    front_end.state_active = true;
    state_enter(front_end, ui);
}

void front_end_release(FrontEnd& front_end)
{
    FrontEnd released = std::move(front_end);
    front_end = FrontEnd{};
    screen_record_release(released.screen);
}

bool ui_fade_active(const Ui& ui)
{
    return ui.fade_phase == kFadeOutPhase || ui.fade_phase == kFadeInPhase;
}
