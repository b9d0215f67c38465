#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BrindleContext;
struct PageContext;
struct PageView;
struct RoomMember;

inline constexpr std::uint32_t kPlayersPageId = 0x80002;
inline constexpr std::uint32_t kRemoteClientPageId = 0x8000e;

// The state of the Players page: the local players, then the remote ones, four a page.
struct PlayersPageState {
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::string page_label;
    std::string count_text;
};

// The handlers' ids, set once by the registration.
extern std::uint32_t players_change_page_handler;
extern std::uint32_t players_add_local_handler;
extern std::uint32_t players_open_setup_handler;
extern std::uint32_t players_open_remote_handler;
extern std::uint32_t players_kick_remote_handler;

// Adds the five handlers, then the Players and Remote Client pages.
void register_players_pages(BrindleContext& ctx);
void init_players_page_state(void* state);
void destroy_players_page_state(void* state);
PageView build_players_page(const PageContext& context);

// The game's list once it reported one, else the room's members; without our own id;
// by client label, then by shown name, stably. Pointers into the session's lists, good
// until they change.
std::vector<const RoomMember*> sorted_remote_players(const BrindleContext& ctx);
// The display name, else the member id, else "Remote Player".
std::string remote_player_display_name(const RoomMember& member);
// Only the host may kick, never the room's host; a "direct:" client needs the game's
// kick, a room member the host secret.
bool can_kick_remote_player(const BrindleContext& ctx, const RoomMember& member);
std::string remote_player_detail_text(const BrindleContext& ctx, const RoomMember& member);
// Four rows a page for total rows; no row still has one page.
void repage_players_list(PlayersPageState& state, std::int32_t total);

// The value is the page delta.
void change_players_page(PageContext* context, std::uint32_t value);
// Adds a player and opens its setup page; while changes are locked only says so.
void players_page_add_local_player(PageContext* context, std::uint32_t value);
// The value is a local player index.
void open_local_player_setup(PageContext* context, std::uint32_t value);
// The value is a remote index; the Remote Client page copes with a stale one.
void open_remote_client(PageContext* context, std::uint32_t value);
