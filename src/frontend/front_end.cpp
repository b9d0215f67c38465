#include "frontend/front_end.h"

#include <utility>

#include <SDL3/SDL_log.h>

#include "frontend/pc_config/options_overlay.h"
#include "frontend/pc_config/options_screen.h"
#include "frontend/screen_table.h"
#include "frontend/states_table.h"
#include "render/perf_state.h"
#include "ui/ui.h"
#include "ui/ui_fade.h"

// The story screens come with the front end's own work: for now a state without a screen
// of its own is entered and then waits, and the fight controls are only kept.

namespace {

constexpr std::int32_t kFadeOutPhase = 1;
constexpr std::int32_t kFadeInPhase = 3;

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
    if (front_end.pending_state >= 0) {
        const std::int32_t state = front_end.pending_state;
        front_end.pending_state = -1;
        enter_front_end_state(front_end, ui, state);
    }
    options_overlay_tick(front_end, ui);
    if (front_end.entered) {
        dispatch_front_end_state(front_end, ui);
        front_end_follow_exit(front_end, ui);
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
    leave_front_end_state(front_end, ui);
    const ScreenRow& row = screen_row(state);
    ScreenRecord old = std::exchange(front_end.screen, row.fresh_record());
    screen_record_release(old);
    front_end.previous_state = front_end.state;
    front_end.state = state;
    ui.cadence = front_end.states[std::size_t(state)].cadence;
    front_end.screen_phase = 0;
    front_end.exit_index = -1;
    front_end.entered = true;
    row.enter(front_end, ui);
}

void dispatch_front_end_state(FrontEnd& front_end, Ui& ui)
{
    screen_row(front_end.state).update(front_end, ui);
}

void leave_front_end_state(FrontEnd& front_end, Ui& ui)
{
    if (!front_end.entered)
        return;
    screen_row(front_end.state).leave(front_end, ui);
    front_end.entered = false;
}

void front_end_follow_exit(FrontEnd& front_end, Ui& ui)
{
    if (front_end.exit_index < 0)
        return;
    const std::int32_t next = screen_exit(screen_row(front_end.state), front_end.exit_index);
    if (next != kExitIgnored)
        front_end_enter_next(front_end, ui, next);
}

void front_end_enter_next(FrontEnd& front_end, Ui& ui, std::int32_t state)
{
    // The state is left now and the next one entered in the next tick, so the shell ends a
    // fight this state ran before a fight state starts its own.
    front_end.exit_index = -1;
    leave_front_end_state(front_end, ui);
    front_end.pending_state = state;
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
