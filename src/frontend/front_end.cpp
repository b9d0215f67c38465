#include "frontend/front_end.h"

#include <SDL3/SDL_log.h>

#include "ui/ui.h"

// The story screens come with the front end's own work: for now a state is entered and
// then waits, and the fight controls are only kept.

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
    (void)front_end;
    (void)ui;
    (void)state;
    (void)options;
    (void)error;
    return true;
}

void apply_dev_progress(FrontEnd& front_end)
{
    (void)front_end;
}

void front_end_tick(FrontEnd& front_end, Ui& ui)
{
    if (front_end.enter_state >= 0) {
        const std::int32_t state = front_end.enter_state;
        front_end.enter_state = -1;
        enter_front_end_state(front_end, ui, state);
    }
    ++front_end.update_count;
}

bool front_end_key_event(FrontEnd& front_end, Ui& ui, const SDL_Event& event)
{
    (void)front_end;
    (void)ui;
    (void)event;
    return false;
}

void front_end_end(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}

void enter_front_end_state(FrontEnd& front_end, Ui& ui, std::int32_t state)
{
    (void)ui;
    if (state < 0 || state >= kFrontEndStateCount)
        return;
    SDL_Log("front end: state 0x%x", unsigned(state));
    ScreenRecord fresh;
    front_end.screen = std::move(fresh);
    screen_record_release(fresh);
    front_end.state = state;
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

void battle_start_seats(FrontEnd& front_end, Ui& ui, bool pause_request)
{
    (void)ui;
    if (pause_request)
        front_end.paused = !front_end.paused;
}

void battle_queued_cues_play(FrontEnd& front_end, Ui& ui)
{
    (void)front_end;
    (void)ui;
}
