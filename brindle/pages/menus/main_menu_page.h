#pragma once

#include <cstdint>

struct BrindleContext;
struct PageContext;
struct PageView;

inline constexpr std::uint32_t kMainMenuPageId = 0x80000;

// Adds the "Play" and "Settings" handlers, then the page.
void register_main_menu_page(BrindleContext& ctx);
PageView build_main_menu_page(const PageContext& context);
// Session mode, then the session page (the mode stays when it is missing).
void main_menu_play(PageContext* context, std::uint32_t value);
// The settings categories over the main menu.
void main_menu_settings(PageContext* context, std::uint32_t value);
