#pragma once

#include <cstdint>
#include <string>

// ui/layouts/title.sexp: a sprite table, a table of numbers and one message box, the
// box's first line in the sample font's letters; then the title screen's own tables: its five
// items' pictures (highlighted, then plain, from kSampleTitleItems) and places (x
// kSampleTitleItemX, y from kSampleTitleItemY a step apart) and its backdrop's sprite row.
std::string title_layout_text();
inline constexpr int kSampleTitleTables = 6;
inline constexpr int kSampleTitleItems = 2510;
inline constexpr int kSampleTitleItemX = 240;
inline constexpr int kSampleTitleItemY = 190;
inline constexpr int kSampleTitleItemStep = 40;
inline constexpr int kSampleTitleBackdrop = 2520;

// ui/layouts/hud.sexp and ui/layouts/battle.sexp: every table the fight HUD looks up, so it
// names none as missing; the one-, two- and four-view layouts hold the four gauge rows (the
// energy and durability frames, each with its bar), drawn with the two gauge pictures of the
// image list, and the other tables are empty.
std::string hud_layout_text();
inline constexpr int kSampleHudTables = 18;
std::string battle_layout_text();
inline constexpr int kSampleBattleTables = 3;
// The gauge pictures' image ids and sizes: a frame and a bar piece, which the HUD stretches
// by the gauge's value.
inline constexpr int kSampleHudFrameSprite = 3770;
inline constexpr int kSampleHudBarSprite = 3771;
inline constexpr int kSampleHudFrameWidth = 64;
inline constexpr int kSampleHudBarWidth = 8;
inline constexpr int kSampleHudGaugeHeight = 12;

// The fight pause's pictures, by the image ids the pause draws at its fixed places (the
// versus menu's box at 261, 193 with its two items at 272, 226 and 272, 248 inside it; the
// story's caption centred): solid colours no fight picture has, so a capture shows whether
// the pause is over the fight. The box comes first.
struct SamplePauseImage {
    int id;
    const char* file; // under ui/images/
    int width;
    int height;
    std::uint8_t r, g, b;
};
inline constexpr SamplePauseImage kSamplePauseImages[] = {
    {3761, "pause/box.png", 120, 80, 220, 40, 200},
    {3727, "pause/continue.png", 96, 16, 250, 220, 40},
    {3728, "pause/quit.png", 96, 16, 40, 220, 250},
    {3714, "pause/caption.png", 128, 32, 220, 40, 200},
};

// ui/layouts/wild_machines.sexp: the parts shop's dial lines, help lines and 31 message
// boxes, the class boxes of a part purchase, the used machines' places and the numbers of
// its pictures; the pictures themselves are not in the sample's image list.
std::string wild_machines_layout_text();
inline constexpr int kSampleWildMachinesTables = 18;

// ui/timelines/<name>.sexp: two parts that a frame places and the next one moves.
std::string timeline_text(const std::string& name);

// ui/layouts/portraits.sexp: the 28 story actors and 180 portrait sprites the image sheets
// want and the cast positions' offsets. The first two actors (the talk's cast) show
// portrait sprite 0 and 1, whose base pictures are images kSamplePortraitImages + actor,
// from the actor's texture set kSamplePortraitSets + actor; the others have none.
std::string portraits_layout_text();
inline constexpr int kSamplePortraitActors = 2;
inline constexpr int kSamplePortraitSets = 1700;
inline constexpr int kSamplePortraitImages = 30;
inline constexpr int kSamplePortraitBias = 8; // texture keys between two cast positions
// The start texture set that holds the font picture, and the key it is put in use from.
inline constexpr int kSampleFontSet = 1684;
inline constexpr int kSampleFontKey = 518;
