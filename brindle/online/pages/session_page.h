#pragma once

#include <cstdint>
#include <string>

struct BrindleContext;
struct PageContext;
struct PageView;

inline constexpr std::uint32_t kSessionPageId = 0x80001;

// The handlers' ids in the handler table, set by the registration.
extern std::uint32_t session_start_handler;
extern std::uint32_t session_host_handler;
extern std::uint32_t session_online_handler;
extern std::uint32_t session_leave_handler;

// The session setup screen, or the lobby while a session is open. Adds its four
// handlers, then the page.
void register_session_page(BrindleContext& ctx);
PageView build_session_page(const PageContext& context);
// Starts a local game, the hosted game, or enters the host's game.
void session_start_action(PageContext* context, std::uint32_t value);
// The Host Session page, offline or hosting; a joined player is told no.
void session_host_action(PageContext* context, std::uint32_t value);
void session_leave_action(PageContext* context, std::uint32_t value);
// Where the session is, who is in it, and whether it can be joined.
std::string session_status_line(BrindleContext& ctx);
// The same with the remote player count already made.
std::string session_status_line_counted(BrindleContext& ctx, std::int32_t remote);
// Pushes the Online menu page with argument 0, whatever the value.
void open_online_page(PageContext* context, std::uint32_t value);
