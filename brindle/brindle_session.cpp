#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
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

bool brindle_join_room(BrindleHandle* handle, const std::string& code, std::string& message)
{
    return join_room_by_code(brindle_context(handle), code, message);
}

bool brindle_host_direct(BrindleHandle* handle, std::uint16_t port, std::string& message)
{
    return host_direct_game(brindle_context(handle), port, message);
}

bool brindle_join_direct(BrindleHandle* handle, const std::string& host, std::uint16_t port,
                         std::string& message)
{
    return join_direct_game(brindle_context(handle), host, port, message);
}

void brindle_on_direct_joined(BrindleHandle* handle, const char* text, std::size_t length)
{
    on_direct_join_succeeded(brindle_context(handle),
                             text != nullptr ? std::string(text, length) : std::string());
}

void brindle_on_direct_failed(BrindleHandle* handle, const char* text, std::size_t length)
{
    handle_host_unreachable(brindle_context(handle),
                            text != nullptr ? std::string(text, length) : std::string());
}

void brindle_set_remote_players(BrindleHandle* handle, const std::vector<RoomMember>& players, bool announce)
{
    update_remote_players(brindle_context(handle), players, announce);
}
