#pragma once

#include <cstdint>
#include <string>

struct BrindleContext;
struct PageContext;
struct PageView;

// One local player (the page's argument): its three profiles and its devices, each row
// opening a chooser for the same player, and "Remove Player" while there are several.
inline constexpr std::uint32_t kPlayerSetupPage = 0x80003;

struct PlayerSetupPageState {
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::string page_label;
};

void init_player_setup_state(void* state);
void destroy_player_setup_state(void* state);
void register_player_setup_page(BrindleContext& ctx);
PageView build_player_setup_page(const PageContext& context);
// Each pushes its chooser with the page's argument.
void open_user_profile_chooser(PageContext* context, std::uint32_t value);
void open_binds_profile_chooser(PageContext* context, std::uint32_t value);
void open_input_settings_chooser(PageContext* context, std::uint32_t value);
void open_input_devices_chooser(PageContext* context, std::uint32_t value);
// Removes the player and pops the page (whether or not the framework let the player
// go); while changes are locked only says so in the session's status.
void remove_setup_player(PageContext* context, std::uint32_t value);
// "Page 1 / 1": the page never has a second.
void reset_player_setup_paging(PlayerSetupPageState& state);

// The profile's name, or "Missing" without one.
template <typename Profile>
std::string profile_name_or_missing(const Profile* profile)
{
    return profile != nullptr ? profile->name : std::string("Missing");
}
