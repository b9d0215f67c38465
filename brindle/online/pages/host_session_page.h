#pragma once

#include <cstdint>

struct PageContext;
struct PageView;

// Room name, port and player cap, then host publicly or directly; in a session, leave
// or stop hosting instead of hosting directly.
PageView build_host_session_page(const PageContext& context);
// Both set the session's visibility first, even when the port is refused later; a
// success pops the page.
void host_public_session(PageContext* context, std::uint32_t value);
void host_direct_session(PageContext* context, std::uint32_t value);
