#pragma once

// The framework's flat interface: every entry takes the handle first and forwards to
// the context.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "brindle/api/action_registry.h"
#include "brindle/api/binds_profile.h"
#include "brindle/api/brindle_handle.h"
#include "brindle/api/brindle_start_config.h"
#include "brindle/api/host_handler.h"
#include "brindle/api/input_source.h"
#include "brindle/api/page_inputs.h"
#include "brindle/api/player_settings_view.h"
#include "brindle/api/room_member.h"
#include "brindle/api/session_callbacks.h"
#include "brindle/api/session_state.h"

union SDL_Event;
struct SDL_Renderer;
struct BrindleContext; // the framework's state: reached only through these calls
struct GameSettingsProfile;
class IMatchmaking; // the host program's room service
struct InputSettingsProfile;
struct InputSnapshot;
struct LocalPlayer;
struct SettingSchemaEntry;
class SettingsStore;
struct UserProfile;

// Fills the handle with a new framework object holding its defaults; an object the
// handle held before is shut down and freed first. Reads no file, makes no SDL call.
void brindle_create(BrindleHandle* handle);
inline void brindle_create(BrindleHandle& handle)
{
    brindle_create(&handle);
}

// Starts the framework (BrindleContext::start); true.
bool brindle_start(BrindleHandle* handle, const BrindleStartConfig& config);
inline bool brindle_start(BrindleHandle& handle, const BrindleStartConfig& config)
{
    return brindle_start(&handle, config);
}
// BrindleContext::shutdown; safe to run again.
void brindle_shutdown(BrindleHandle* handle);
inline void brindle_shutdown(BrindleHandle& handle)
{
    brindle_shutdown(&handle);
}
const BrindleStartConfig& brindle_config(const BrindleHandle* handle);

// The last measured frames per second; 0 until measured.
std::int32_t brindle_fps(const BrindleHandle* handle);
// BrindleContext::frame_cap.
std::int32_t brindle_frame_cap(const BrindleHandle* handle);

// The per-frame tick: stores dt, adds it to the run time when not negative, ages the
// notifications, then applies finished room-server results and sends a due heartbeat.
void brindle_update(BrindleHandle* handle, float dt);
// Pushes a notification; nothing for an empty text, a kind outside 1 to 4 becomes 0.
void brindle_notify(BrindleHandle* handle, const std::string& text, std::int32_t kind);
// The framework's part of every SDL event: a quit clears running; typed text and
// Backspace go to the page text field being edited unless ImGui wants the keyboard (or
// text input); wheel notches go to the input snapshot unless ImGui wants the mouse;
// gamepads coming and going are opened or closed and handed to the players.
void brindle_handle_event(BrindleHandle* handle, const SDL_Event* event);

// Appends a handler; its id is the new table size. 0, and nothing appended, for a null
// function.
std::uint32_t brindle_add_handler(BrindleHandle* handle, HostHandler::Function function, void* user);
// Start game, quit.
void brindle_set_main_menu_handlers(BrindleHandle* handle, MainMenuHandlers handlers);
// Resume, restart run, quit to main menu.
void brindle_set_pause_menu_handlers(BrindleHandle* handle, PauseMenuHandlers handlers);
// The framework's own menu pages (the game opens none of them).
// Pushes a registered page with argument 0; false for an unknown id.
bool brindle_push_page(BrindleHandle* handle, std::uint32_t id);
// Pops the top page, or every page; the page being typed into is committed first.
void brindle_pop_page(BrindleHandle* handle);
void brindle_clear_pages(BrindleHandle* handle);
bool brindle_has_page(const BrindleHandle* handle, std::uint32_t id);
// Each clears the pages, sets the page mode (1, 2, 3) and pushes its menu page; the
// push's result.
bool brindle_open_main_menu(BrindleHandle* handle);
bool brindle_open_session_menu(BrindleHandle* handle);
bool brindle_open_pause_menu(BrindleHandle* handle);
// Only while the pause overlay is the page mode: clears the pages, mode 0.
void brindle_close_pause_menu(BrindleHandle* handle);
// The pause overlay is the mode and a page is open.
bool brindle_pause_menu_open(const BrindleHandle* handle);
// This frame's eight page inputs, stored before brindle_update_pages.
void brindle_set_page_cursor(BrindleHandle* handle, const PageInputs* inputs);
// Whether a page text field is being typed into.
bool brindle_text_input_active(const BrindleHandle* handle);
// brindle_update, then the pages' frame step for a page view of width x height.
void brindle_update_pages(BrindleHandle* handle, float dt, std::int32_t width, std::int32_t height);
// Draws the top page onto the host's renderer for a page view of width x height.
void brindle_draw_pages(BrindleHandle* handle, SDL_Renderer* renderer, std::int32_t width,
                        std::int32_t height);
void brindle_set_host_callbacks(BrindleHandle* handle, HostCallbacks callbacks);
void brindle_set_session_callbacks(BrindleHandle* handle, SessionCallbacks callbacks);
// Refreshes the players; "lobby" for an empty phase; false when the descriptor already
// has it. A host of a public room publishes the new phase with its next heartbeat.
bool brindle_set_session_phase(BrindleHandle* handle, const std::string& phase);
// The host program's room service, called on this thread instead of the framework's
// room-server worker; null goes back to the worker. Not owned.
void brindle_set_session_provider(BrindleHandle* handle, IMatchmaking* provider);
// Publishes a public room around the game's transport on the port; the message (also the
// session's status_text) says what happened.
bool brindle_host_room(BrindleHandle* handle, std::uint16_t port, std::string& message);
// Leaves the room or direct session; true also when there was none.
bool brindle_leave_session(BrindleHandle* handle, std::string& message);
// Starts joining the public room with that code.
bool brindle_join_room(BrindleHandle* handle, const std::string& code, std::string& message);
// A direct session around the game's transport: hosted on the port, or joined at host:port.
bool brindle_host_direct(BrindleHandle* handle, std::uint16_t port, std::string& message);
bool brindle_join_direct(BrindleHandle* handle, const std::string& host, std::uint16_t port,
                         std::string& message);
// The game's transport ended a pending join: joined, or failed (the text, may be empty,
// says how).
void brindle_on_direct_joined(BrindleHandle* handle, const char* text, std::size_t length);
void brindle_on_direct_failed(BrindleHandle* handle, const char* text, std::size_t length);
// The game's current remote players; announce tells who joined and left.
void brindle_set_remote_players(BrindleHandle* handle, const std::vector<RoomMember>& players, bool announce);
// Asks the host program to start play once the players are ready; the message (also
// copied to the session's status_text) says what happened.
bool brindle_start_game(BrindleHandle* handle, std::string& message);

// Local players.
SessionState& brindle_local_players(BrindleHandle* handle);
std::int32_t brindle_add_local_player(BrindleHandle* handle);
// False, removing nothing, with fewer than two players; else true when one went.
bool brindle_remove_local_player(BrindleHandle* handle, std::int32_t player);
bool brindle_select_local_player(BrindleHandle* handle, std::int32_t player);
bool brindle_set_player_user_profile(BrindleHandle* handle, std::int32_t player, std::int32_t id);
bool brindle_set_player_binds_profile(BrindleHandle* handle, std::int32_t player, std::int32_t id);
bool brindle_set_player_input_settings(BrindleHandle* handle, std::int32_t player, std::int32_t id);
// Toggles the source on the player.
void brindle_add_player_input(BrindleHandle* handle, std::int32_t player, InputSource source);
// False when players_locked already has the value.
bool brindle_set_players_locked(BrindleHandle* handle, bool locked);

// Installs the action registry and loads the binds profiles file, validated against it.
void brindle_register_actions(BrindleHandle* handle, const ActionRegistry& registry);
// The loaded binds profiles, and the first with an id (or null).
const std::vector<BindsProfile>& brindle_binds_profiles(const BrindleHandle* handle);
BindsProfile* brindle_find_binds_profile(BrindleHandle* handle, std::int32_t id);
// Stores a copy into the loaded list and, when that changed it, saves it into the
// binds profiles file. False for a refused profile or a failed write (told on stderr).
bool brindle_store_binds_profile(BrindleHandle* handle, const BindsProfile& profile);
// True when a code bound to the action in the player's binds profile is held on one of
// the player's sources.
bool brindle_player_button_down(BrindleHandle* handle, std::int32_t player, std::int32_t action);
// True when a 1D bind of the axis, shaped by its scale and dead zone, reaches the threshold
// on one of the player's sources.
bool brindle_player_axis_past(BrindleHandle* handle, std::int32_t player, std::int32_t axis, float threshold);
// The strongest shaped pair of the 2D binds of the axis, read on any device; (0, 0) for a
// player or profile that is missing.
std::pair<float, float> brindle_player_stick(BrindleHandle* handle, std::int32_t player, std::int32_t axis);

// Samples the devices into the input snapshot; once per update, before reading input.
void brindle_sample_input(BrindleHandle* handle);
// Closes every gamepad, opens what SDL lists now and brings the players in line.
void brindle_refresh_input_sources(BrindleHandle* handle);

// What the host program reads and writes of the framework's settings and players.
// The top-level store holds the whole program's settings (get and set through its own
// calls); saving writes its file, false (told on stderr by the caller) when that fails.
SettingsStore& brindle_top_level_settings(BrindleHandle* handle);
const SettingsStore& brindle_top_level_settings(const BrindleHandle* handle);
bool brindle_save_top_level_settings(const BrindleHandle* handle);
// Adds the host's own entries to the settings schema.
void brindle_register_settings_schema(BrindleHandle* handle, const std::vector<SettingSchemaEntry>& entries);
// The game-settings profile the player's user profile last chose, or null.
GameSettingsProfile* brindle_player_game_settings(BrindleHandle* handle, std::int32_t player);
// The player's profiles as the framework resolves them, making missing ones.
PlayerSettingsView brindle_player_settings(BrindleHandle* handle, std::int32_t player);
// Player i's record and profiles, or null.
std::int32_t brindle_local_player_count(const BrindleHandle* handle);
LocalPlayer* brindle_local_player(BrindleHandle* handle, std::int32_t player);
UserProfile* brindle_player_user_profile(BrindleHandle* handle, std::int32_t player);
InputSettingsProfile* brindle_player_input_settings(BrindleHandle* handle, std::int32_t player);
// Writes the player's input-settings profile, as it stands in memory, into the
// input-settings profiles file; false for a player without one or a refused or failed
// write.
bool brindle_save_player_input_settings(BrindleHandle* handle, std::int32_t player);
// Repairs the players against the profiles and devices; rebuilds the players' views
// after a host changed a player's sources itself.
void brindle_refresh_players(BrindleHandle* handle);
void brindle_rebuild_player_views(BrindleHandle* handle);
// While on, the host hands every player its sources itself (the game's seats).
void brindle_set_host_owns_inputs(BrindleHandle* handle, bool on);
// While on (the host takes typed text), keys that type a printable character read as
// idle to every bind, as while the debug UI takes the keyboard: a name typed with a
// letter bound to a button must not press it.
void brindle_set_typing(BrindleHandle* handle, bool on);
// The devices as the last brindle_sample_input saw them (keyboard by scancode).
const InputSnapshot& brindle_input_snapshot(const BrindleHandle* handle);
