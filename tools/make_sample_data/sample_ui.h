#pragma once

#include <string>

// ui/layouts/title.sexp: a sprite table, a table of numbers and one message box, the
// box's first line in the sample font's letters.
std::string title_layout_text();
inline constexpr int kSampleTitleTables = 3;

// ui/layouts/hud.sexp and ui/layouts/battle.sexp: every table the fight HUD looks up,
// empty, so the HUD stands on its defaults and names none as missing.
std::string hud_layout_text();
inline constexpr int kSampleHudTables = 18;
std::string battle_layout_text();
inline constexpr int kSampleBattleTables = 3;

// ui/timelines/<name>.sexp: two parts that a frame places and the next one moves.
std::string timeline_text(const std::string& name);

// ui/layouts/portraits.sexp: the 28 story actors and 180 portrait sprites the image sheets
// want, none naming a picture.
std::string portraits_layout_text();
// The start texture set that holds the font picture, and the key it is put in use from.
inline constexpr int kSampleFontSet = 1684;
inline constexpr int kSampleFontKey = 518;
