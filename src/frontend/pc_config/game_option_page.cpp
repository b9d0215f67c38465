/*
 * Shows and changes the game's own options by item number, 0 to 5, on the GameOptions record the
 * front end points at. A change is written to the record and, for volumes and screen position,
 * passed on at once to the audio or the Ui. The result comes from comparing the record with a copy
 * taken before. kLines and both switches use the same item numbers, so they must be reordered
 * together.
 */
#include "frontend/pc_config/game_option_page.h"

#include <algorithm>
#include <array>
#include <string>

#include "audio/audio_cue_calls.h"
#include "audio/music_streams.h"
#include "frontend/front_end.h"
#include "save/game_options.h"
#include "ui/ui.h"

namespace {

constexpr std::int32_t kItems = 6;
// 255 is 17 steps of 15, so stepping from either end lands exactly on the other.
constexpr std::int32_t kVolumeStep = 15;
constexpr std::int32_t kVolumeMax = 255;
constexpr std::int32_t kAdjustXMin = -32;
constexpr std::int32_t kAdjustXMax = 30;
constexpr std::int32_t kAdjustYMin = -16;
constexpr std::int32_t kAdjustYMax = 14;

struct GameOptionLine {
    const char* label;
    const char* help;
};

constexpr std::array<GameOptionLine, kItems> kLines = {{
    {"VIBRATION", "The pad shakes when hit. PC CONFIG's INPUT sets how hard."},
    {"BGM VOLUME", "The original's music volume, kept with the game's save."},
    {"SE VOLUME", "The original's sound effects volume, kept with the game's save."},
    {"SCREEN LEFT RIGHT", "The original's screen adjust: the picture moved across the screen."},
    {"SCREEN UP DOWN", "The original's screen adjust: the picture moved up or down."},
    {"BUTTON CONFIG", "Not during a fight: the buttons are part of the fight's record. Change them in OPTION "
                      "outside a fight."},
}};

// Compares the five fields this page can change. An option added to game_option_change must be
// added here too, or its change would be reported as false.
bool same(const GameOptions& a, const GameOptions& b)
{
    return a.music_volume == b.music_volume && a.effects_volume == b.effects_volume &&
           a.screen_adjust_x == b.screen_adjust_x && a.screen_adjust_y == b.screen_adjust_y &&
           a.vibration == b.vibration;
}

} // namespace

std::int32_t game_option_item_count()
{
    return kItems;
}

OptionsItemText game_option_item_text(const FrontEnd& front_end, std::int32_t item)
{
    OptionsItemText text;
    if (item < 0 || item >= kItems || front_end.game_options == nullptr)
        return text;
    const GameOptions& o = *front_end.game_options;
    const GameOptionLine& line = kLines[std::size_t(item)];
    text.name = line.label;
    text.help = line.help;
    switch (item) {
    case 0:
        // The stored value is inverted: 0 means the vibration is on.
        text.value = o.vibration == 0 ? "ON" : "OFF";
        break;
    case 1:
        text.value = std::to_string(o.music_volume);
        // A percentage rounded down: 255 gives 100 and 135 gives 52.
        text.level = o.music_volume * 100 / kVolumeMax;
        break;
    case 2:
        text.value = std::to_string(o.effects_volume);
        text.level = o.effects_volume * 100 / kVolumeMax;
        break;
    case 3:
        text.value = std::to_string(o.screen_adjust_x);
        break;
    case 4:
        text.value = std::to_string(o.screen_adjust_y);
        break;
    default:
        text.value = "NOT IN A FIGHT";
        text.arrows = false;
        text.dimmed = true;
        break;
    }
    return text;
}

bool game_option_change(FrontEnd& front_end, Ui& ui, std::int32_t item, std::int32_t step)
{
    if (front_end.game_options == nullptr)
        return false;
    GameOptions& o = *front_end.game_options;
    // Kept so that a step stopped by a limit can be told from a real change.
    const GameOptions before = o;
    switch (item) {
    case 0:
        o.vibration = o.vibration == 0 ? 1 : 0;
        break;
    case 1:
        o.music_volume = std::clamp(o.music_volume + kVolumeStep * step, 0, kVolumeMax);
        // Without audio the new volume is still stored.
        if (ui.audio != nullptr)
            audio_set_music_volume(*ui.audio, o.music_volume, 1.0f);
        break;
    case 2:
        o.effects_volume = std::clamp(o.effects_volume + kVolumeStep * step, 0, kVolumeMax);
        if (ui.audio != nullptr)
            audio_set_effects_volume(*ui.audio, o.effects_volume);
        break;
    case 3:
        // The step is added unscaled, so one press moves the picture by one unit, from -32 up to
        // 30.
        o.screen_adjust_x = std::max(std::min(o.screen_adjust_x + step, kAdjustXMax), kAdjustXMin);
        ui.screen_offset_x = o.screen_adjust_x;
        break;
    case 4:
        o.screen_adjust_y = std::max(std::min(o.screen_adjust_y + step, kAdjustYMax), kAdjustYMin);
        ui.screen_offset_y = o.screen_adjust_y;
        break;
    default:
        // BUTTON CONFIG and numbers outside the list end here with nothing changed.
        return false;
    }
    // At volume 255 a step right is clamped back to 255, the copy matches, and the result is
    // false.
    return !same(before, o);
}
