#pragma once

#include <cstdint>
#include <string>

#include "frontend/pc_config/options_item_text.h"

struct PcSettings;

// PC CONFIG pages: 0 SCREEN, 1 PICTURE, 2 SOUND, 3 INPUT, 4 BINDINGS, 5 GAME, 6 EXIT,
// 7 the game's fight options, 8 and 9 music, 10 CHEATS.
inline constexpr int kPcConfigItems = 39;

// Rows of page 0, 1, 2, 3 or 5 (GAME has 7 with bug reports configured, else 5); 0 else.
int options_item_count(int page);
// What the row shows: STICK CALIBRATION; SAFE FRAME or DOUBLE TAP STEP (taking effect at
// the next fight); REPORT A BUG; MUSIC; CHEATS.
bool options_item_is_calibration(int page, int row);
bool options_item_waits_next_fight(int page, int row);
bool options_item_is_report_bug(int page, int row);
bool options_item_is_music(int page, int row);
bool options_item_is_cheats(int page, int row);
// The row of CHEATS on the GAME page.
int options_cheats_row();
// The row of MUSIC on the SOUND page.
int options_music_page_count();
// The rows of the CHEATS page.
int cheats_item_count();

// A row's name, value text, level, arrows, dimming and help; empty outside the pages.
OptionsItemText options_value_text(const PcSettings& settings, int page, int row);
// Left (-1) or right (+1) on a row; true when a setting changed and was saved and applied.
bool options_apply_item(PcSettings& settings, int page, int row, int direction);
// On the page's DEFAULT row: puts the page back, saves and applies; true then.
bool options_item_reset_page(PcSettings& settings, int page, int row);

// A refresh rate as the REFRESH RATE row shows it: "DESKTOP" for 0 or less, else the rate
// (whole when within 0.01 of it, else with two decimals) and " HZ".
std::string refresh_rate_text(float hz);
