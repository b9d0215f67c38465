#include "brindle/api/brindle.h"
#include "brindle/brindle_context.h"
#include "brindle/online/online_session.h"

std::uint32_t brindle_add_handler(BrindleHandle* handle, HostHandler::Function function, void* user)
{
    return add_host_handler(brindle_context(handle).handlers, function, user);
}

void brindle_set_main_menu_handlers(BrindleHandle* handle, MainMenuHandlers handlers)
{
    BrindleContext& context = brindle_context(handle);
    context.main_menu_handlers[0] = handlers.start_game;
    context.main_menu_handlers[1] = handlers.quit;
}

void brindle_set_pause_menu_handlers(BrindleHandle* handle, PauseMenuHandlers handlers)
{
    BrindleContext& context = brindle_context(handle);
    context.pause_menu_handlers[0] = handlers.resume;
    context.pause_menu_handlers[1] = handlers.restart_run;
    context.pause_menu_handlers[2] = handlers.quit_to_main_menu;
}

void brindle_set_host_callbacks(BrindleHandle* handle, HostCallbacks callbacks)
{
    brindle_context(handle).host_callbacks = callbacks;
}

void brindle_set_session_callbacks(BrindleHandle* handle, SessionCallbacks callbacks)
{
    brindle_context(handle).session_callbacks = callbacks;
}

bool brindle_set_session_phase(BrindleHandle* handle, const std::string& phase)
{
    BrindleContext& context = brindle_context(handle);
    context.refresh_players();
    const std::string next = phase.empty() ? "lobby" : phase;
    if (context.session.descriptor.session_phase == next)
        return false;
    SessionState& session = context.session;
    session.descriptor.session_phase = next;
    // The next heartbeat publishes it.
    if (session.in_session && session.hosting && !session.room_code.empty())
        poll_matchmaking_now(context);
    return true;
}

void brindle_set_session_provider(BrindleHandle* handle, IMatchmaking* provider)
{
    brindle_context(handle).session_provider = provider;
}

bool brindle_host_room(BrindleHandle* handle, std::uint16_t port, std::string& message)
{
    return host_room(brindle_context(handle), port, message);
}

bool brindle_leave_session(BrindleHandle* handle, std::string& message)
{
    return leave_session(brindle_context(handle), message);
}
