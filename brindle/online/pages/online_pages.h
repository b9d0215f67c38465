#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct BrindleContext;
struct PageContext;
struct PageView;
struct SessionState;

inline constexpr std::uint32_t kBrowseServersPageId = 0x80008;
inline constexpr std::uint32_t kHostSessionPageId = 0x80009;
inline constexpr std::uint32_t kOnlineMenuPageId = 0x8000c;
inline constexpr std::uint32_t kJoinByIpPageId = 0x8000d;

inline constexpr const char* kPortRuleText = "Enter a port from 1 to 65535.";
inline constexpr const char* kNoHostText = "Enter an IP address or host name.";

// The state of each of the four online pages; every push gets a fresh one.
struct OnlinePageState {
    std::string host_text = "127.0.0.1";
    std::string port_text = "35355";
    std::string room_code_text;
    std::string search_text;
    std::string status_line; // rewritten by each build that shows one
    std::string page_label;
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    bool synced_from_session = false; // the address fields were taken from the session
};

// The handlers' ids, set once by the registration. Joining by code has a slot in the
// table but no page refers to it, so its id is not kept.
extern std::uint32_t online_host_direct_handler;
extern std::uint32_t online_host_public_handler;
extern std::uint32_t online_leave_handler;
extern std::uint32_t online_join_direct_handler;
extern std::uint32_t online_join_listed_handler;
extern std::uint32_t online_refresh_rooms_handler;
extern std::uint32_t online_change_room_page_handler;
extern std::uint32_t online_adjust_max_players_handler;

// Adds the nine handlers, then Host Session, the Online menu, Join By IP and Browse
// Servers.
void register_online_pages(BrindleContext& ctx);
void init_online_page_state(void* state);
void destroy_online_page_state(void* state);
PageView build_online_menu_page(const PageContext& context);

// A base-10 number as strtol reads it (leading blanks and a sign allowed), nothing after
// it, from 1 to 65535.
std::optional<std::uint16_t> parse_port_text(std::string_view text);
// Empty for a valid port text, else the port rule's message.
std::string check_port_text(const OnlinePageState& state);
// Fills the address fields from the session once per page state.
void sync_online_page_from_session(OnlinePageState& state, const SessionState& session);

void refresh_rooms_from_page(PageContext* context, std::uint32_t value);
// The value is an index into the session's rooms.
void join_listed_room(PageContext* context, std::uint32_t value);
void join_room_by_code_from_page(PageContext* context, std::uint32_t value);
void leave_session_from_page(PageContext* context, std::uint32_t value);
void join_direct_from_page(PageContext* context, std::uint32_t value);
// The value is a signed step; the cap stays within 1 to 32.
void adjust_max_players(PageContext* context, std::uint32_t value);
