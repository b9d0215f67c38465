#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct BrindleContext;
struct PageContext;
struct PageView;

// The four choosers a player's setup opens, by kind: user profile, binds profile,
// input settings, input devices. Their argument is the local player's index.
inline constexpr std::uint32_t kUserProfileChooserPage = 0x80004;
inline constexpr std::uint32_t kBindsProfileChooserPage = 0x80005;
inline constexpr std::uint32_t kInputSettingsChooserPage = 0x80006;
inline constexpr std::uint32_t kInputDevicesChooserPage = 0x80007;
inline constexpr std::int32_t kPlayerChooserRows = 3;

struct PlayerChooserPageState {
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::string page_label;
    std::string player_text; // the player line points into it
};

void init_player_chooser_state(void* state);
void destroy_player_chooser_state(void* state);
// Eight handlers (four paging, four select), then the four pages.
void register_player_profile_pages(BrindleContext& ctx);
// The shared build: a plain list of three rows a page of the kind's items.
PageView build_player_profile_page(const PageContext& context, std::int32_t kind);
PageView build_user_profile_chooser(const PageContext& context);
PageView build_binds_profile_chooser(const PageContext& context);
PageView build_input_settings_chooser(const PageContext& context);
PageView build_input_devices_chooser(const PageContext& context);
// Re-pages for n items, three a page; an empty list reads "Page 1 / 1".
void repage_player_chooser(PlayerChooserPageState& state, std::size_t n);

// Paging handlers: the value is the delta.
void change_user_profile_chooser_page(PageContext* context, std::uint32_t value);
void change_binds_profile_chooser_page(PageContext* context, std::uint32_t value);
void change_input_settings_chooser_page(PageContext* context, std::uint32_t value);
void change_input_devices_chooser_page(PageContext* context, std::uint32_t value);
// Select handlers: the value is the item's index. A profile chosen pops the page; a
// device toggles on the player and the page stays.
void choose_user_profile(PageContext* context, std::uint32_t value);
void choose_binds_profile(PageContext* context, std::uint32_t value);
void choose_input_settings(PageContext* context, std::uint32_t value);
void toggle_input_device(PageContext* context, std::uint32_t value);
