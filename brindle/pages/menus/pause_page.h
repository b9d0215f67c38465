#pragma once

#include <cstdint>

struct BrindleContext;
struct PageContext;
struct PageView;

inline constexpr std::uint32_t kPausePageId = 0x8000b;

// Adds the four handlers, then the page.
void register_pause_page(BrindleContext& ctx);
PageView build_pause_page(const PageContext& context);
// The host's resume handler; without one the overlay closes itself.
void pause_resume(PageContext* context, std::uint32_t value);
// The settings categories over the pause page, still in the overlay mode.
void pause_open_settings(PageContext* context, std::uint32_t value);
// The host's restart and quit handlers; nothing without them.
void pause_restart_run(PageContext* context, std::uint32_t value);
void pause_quit_to_main_menu(PageContext* context, std::uint32_t value);
