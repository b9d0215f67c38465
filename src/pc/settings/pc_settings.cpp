/*
 * Moves the PC settings between a plain PcSettingsValues and the framework's storage: the
 * top-level store, local player 0's game-settings profile and that player's input settings.
 * Loading reads each key with a fallback, brings the sliders into range and publishes a summary
 * for the reports; saving publishes first, then writes the values back and saves each place in
 * turn. The two key tables drive both directions, so an entry added there is read and written
 * alike. Window size, fullscreen mode and display are kept as short texts, and each parser here
 * must go on accepting what its writer produces.
 */
#include "pc/settings/pc_settings.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include <SDL3/SDL_log.h>

#include "brindle/api/brindle.h"
#include "brindle/api/game_settings_profile.h"
#include "brindle/api/input_settings_profile.h"
#include "brindle/api/player_settings_view.h"
#include "brindle/api/settings_store.h"
#include "pc/settings/pc_setting_keys.h"
#include "report/report_settings.h"

namespace {

// Held in 64 bits so that kInt32Max + 1 in leading_integer doesn't overflow.
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Needs lo <= hi. The result lies between two int32 bounds, so the cast loses nothing: with 5 and
// 50, 2 gives 5 and 70 gives 50.
std::int32_t clamp_int(std::int64_t v, std::int32_t lo, std::int32_t hi)
{
    return static_cast<std::int32_t>(v < lo ? lo : v > hi ? hi : v);
}

// Rounded to nearest, halves away from zero, saturated; NaN gives the fallback.
std::int32_t round_saturated(double v, std::int32_t fallback)
{
    if (std::isnan(v))
        return fallback;
    const double r = std::round(v);
    // Both limits are tested before the cast, because converting a double outside int32's range is
    // undefined behaviour. 3e9 stops here and gives 2147483647.
    if (r >= double(kInt32Max))
        return static_cast<std::int32_t>(kInt32Max);
    if (r <= double(kInt32Min))
        return static_cast<std::int32_t>(kInt32Min);
    return static_cast<std::int32_t>(r);
}

// The text's leading base-10 integer (white space, sign, digits), saturated; 0 without digits.
std::int32_t leading_integer(const std::string& text)
{
    std::size_t i = 0;
    // The cast to unsigned char matters: isspace and isdigit are undefined for negative values,
    // which a plain char can hold for bytes above 127.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + (text[i] - '0');
        // Held at 2147483648, one above the int32 maximum, so a long run of digits can't overflow
        // while a minus sign can still reach the minimum. "99999999999" ends as 2147483647 and
        // "-99999999999" as -2147483648.
        if (v > kInt32Max + 1)
            v = kInt32Max + 1;
    }
    v = negative ? -v : v;
    return static_cast<std::int32_t>(v > kInt32Max ? kInt32Max : v);
}

// Indexed by window_mode. load_top_level compares with the same words, so a changed word must
// change there too or stored modes fall back to windowed.
const char* const kWindowModeNames[] = {"windowed", "borderless", "fullscreen"};

// A number outside 0 to 2 is written as windowed, which is also how load_top_level reads an
// unknown word.
const char* window_mode_name(std::int32_t mode)
{
    return mode >= 0 && mode <= 2 ? kWindowModeNames[mode] : kWindowModeNames[0];
}

// The inverse of the word tests at the end of load_top_level: -1, or a number without a word of
// its own, becomes "default", which reads back as -1.
const char* fight_music_name(std::int32_t mode)
{
    switch (mode) {
    case 0:
        return "playlist";
    case 1:
        return "shuffle";
    case 2:
        return "repeat";
    default:
        return "default";
    }
}

// A width below 1 means the desktop's mode. "desktop" starts with no number, so
// read_fullscreen_mode turns it back into zeros.
std::string fullscreen_mode_text(const PcSettingsValues& v)
{
    if (v.fullscreen_width < 1)
        return "desktop";
    return format_display_mode(v.fullscreen_width, v.fullscreen_height, v.fullscreen_refresh);
}

// Does no check of its own: the summary shows "0x0" for the start-up size, while save_top_level
// calls this only for a width above 0.
std::string size_text(std::int32_t w, std::int32_t h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

// "%dx%d@%f": how many of the three numbers were read.
int scan_size(const std::string& text, std::int32_t& w, std::int32_t& h, float& rate)
{
    // Read into temporaries, so a number the text lacks leaves the caller's value alone:
    // "1280x720" returns 2 and keeps rate, "1280" returns 1 and keeps h as well.
    int width = 0;
    int height = 0;
    float hz = rate;
    const int n = std::sscanf(text.c_str(), "%dx%d@%f", &width, &height, &hz);
    if (n >= 1)
        w = width;
    if (n >= 2)
        h = height;
    if (n >= 3)
        rate = hz;
    // For empty text sscanf returns EOF, which is negative; callers see that as nothing read.
    return n < 0 ? 0 : n;
}

// A size counts only when both numbers are there and at least 1. Otherwise both become 0, the
// start-up size, so "1280x" doesn't leave a width without a height.
void read_window_size(const std::string& text, PcSettingsValues& v)
{
    std::int32_t w = 0;
    std::int32_t h = 0;
    float ignored = 0.0f;
    if (scan_size(text, w, h, ignored) < 2 || w < 1 || h < 1) {
        v.window_width = 0;
        v.window_height = 0;
        return;
    }
    v.window_width = w;
    v.window_height = h;
}

void read_fullscreen_mode(const std::string& text, PcSettingsValues& v)
{
    std::int32_t w = 0;
    std::int32_t h = 0;
    float rate = 0.0f;
    if (scan_size(text, w, h, rate) < 2 || w < 1 || h < 1) {
        v.fullscreen_width = 0;
        v.fullscreen_height = 0;
        v.fullscreen_refresh = 0.0f;
        return;
    }
    v.fullscreen_width = w;
    v.fullscreen_height = h;
    v.fullscreen_refresh = rate;
}

void read_display(const std::string& text, PcSettingsValues& v)
{
    // Cleared before parsing, so text that can't be read leaves no name or origin from an earlier
    // load.
    v.display_name.clear();
    v.display_x = 0;
    v.display_y = 0;
    // The last '@' splits the text, since a display's name may contain one: "A@B@1920,0" gives the
    // name "A@B" and the origin 1920, 0. An '@' at the start would mean an empty name, which
    // stands for no stored display.
    const std::size_t at = text.rfind('@');
    if (at == std::string::npos || at == 0)
        return;
    int x = 0;
    int y = 0;
    if (std::sscanf(text.c_str() + at + 1, "%d,%d", &x, &y) != 2)
        return;
    v.display_name = text.substr(0, at);
    v.display_x = x;
    v.display_y = y;
}

// The top-level store's keys after the four window and display texts, in table order.
// Each entry is one int or flag; a null member of the other kind marks which.
struct TopLevelKey {
    const char* key;
    // Each entry sets exactly one of these four member pointers. read_key and write_key test three
    // of them and use video_flag when those are null, so an entry with none set would dereference
    // a null member pointer.
    std::int32_t PcSettingsValues::*int_field;
    std::uint8_t PcSettingsValues::*flag_field;
    std::int32_t RenderSettings::*video_int;
    std::uint8_t RenderSettings::*video_flag;
    // The value read when the key is absent. lo and hi bound ints as they are read; flags ignore
    // them, and write_key doesn't look at them.
    std::int32_t fallback;
    std::int32_t lo;
    std::int32_t hi;
};

// Fill the range columns of the flag entries, where no clamping takes place.
constexpr std::int32_t kNoLo = kInt32Min;
constexpr std::int32_t kNoHi = kInt32Max;

// The first three entries point into PcSettingsValues itself, the rest into its video member. A
// stored render_scale of 300 is read as 200, a stored 10 as 50, and an absent one as 100.
const TopLevelKey kVideoKeys[] = {
    {"gravelstorm.video.frame_cap", &PcSettingsValues::frame_cap, nullptr, nullptr, nullptr, 0, 0, 1000},
    {"gravelstorm.video.show_fps", nullptr, &PcSettingsValues::show_fps, nullptr, nullptr, 0, kNoLo, kNoHi},
    {"gravelstorm.video.safe_area", nullptr, &PcSettingsValues::safe_area, nullptr, nullptr, 0, kNoLo, kNoHi},
    {"gravelstorm.video.vsync", nullptr, nullptr, nullptr, &RenderSettings::vsync, 1, kNoLo, kNoHi},
    {"gravelstorm.video.render_scale", nullptr, nullptr, &RenderSettings::render_scale, nullptr, 100, 50,
     200},
    {"gravelstorm.video.fit_43", nullptr, nullptr, nullptr, &RenderSettings::fit_43, 0, kNoLo, kNoHi},
    {"gravelstorm.video.anisotropy", nullptr, nullptr, &RenderSettings::anisotropy, nullptr, 0, 0, 16},
    {"gravelstorm.video.soft_focus", nullptr, nullptr, nullptr, &RenderSettings::soft_focus, 1, kNoLo, kNoHi},
    {"gravelstorm.video.brightness", nullptr, nullptr, &RenderSettings::brightness, nullptr, 100, 50, 150},
    {"gravelstorm.video.flashes", nullptr, nullptr, &RenderSettings::flashes, nullptr, 100, 0, 100},
    {"gravelstorm.video.camera_shake", nullptr, nullptr, &RenderSettings::camera_shake, nullptr, 100, 0, 100},
    {"gravelstorm.video.fov", nullptr, nullptr, &RenderSettings::fov, nullptr, 82, 82, 130},
    {"gravelstorm.video.hud_width", nullptr, nullptr, &RenderSettings::hud_width, nullptr, 100, 0, 100},
    {"gravelstorm.video.hud_size", nullptr, nullptr, &RenderSettings::hud_size, nullptr, 100, 70, 130},
};

// Handled after the antialias text, both in reading and in writing. The focus-pause flag is
// carried here too, though its key isn't an audio one.
const TopLevelKey kAudioKeys[] = {
    {"gravelstorm.audio.master", &PcSettingsValues::master_volume, nullptr, nullptr, nullptr, 100, 0, 100},
    {"gravelstorm.audio.music", &PcSettingsValues::music_volume, nullptr, nullptr, nullptr, 100, 0, 100},
    {"gravelstorm.audio.effects", &PcSettingsValues::effects_volume, nullptr, nullptr, nullptr, 100, 0, 100},
    {"gravelstorm.audio.mute_unfocused", nullptr, &PcSettingsValues::mute_unfocused, nullptr, nullptr, 1,
     kNoLo, kNoHi},
    {"gravelstorm.game.focus_pause", nullptr, &PcSettingsValues::focus_pause, nullptr, nullptr, 1, kNoLo,
     kNoHi},
};

// The lenient read lets a number kept as text or as a float still count: "75" under the music key
// gives 75. For a flag, a result other than 0 turns it on, so 2 is held as 1.
void read_key(const SettingsStore& store, const TopLevelKey& k, PcSettingsValues& v)
{
    const std::int32_t n = settings_get_int_lenient(store, k.key, k.fallback);
    if (k.int_field != nullptr)
        v.*k.int_field = clamp_int(n, k.lo, k.hi);
    else if (k.video_int != nullptr)
        v.video.*k.video_int = clamp_int(n, k.lo, k.hi);
    else if (k.flag_field != nullptr)
        v.*k.flag_field = n != 0;
    else
        v.video.*k.video_flag = n != 0;
}

// Flags are written as 0 or 1 whatever non-zero value they hold. Ints go out as they are, with the
// range applied at the next read.
void write_key(SettingsStore& store, const TopLevelKey& k, const PcSettingsValues& v)
{
    if (k.int_field != nullptr)
        store.set_int(k.key, v.*k.int_field);
    else if (k.video_int != nullptr)
        store.set_int(k.key, v.video.*k.video_int);
    else if (k.flag_field != nullptr)
        store.set_int(k.key, v.*k.flag_field != 0);
    else
        store.set_int(k.key, v.video.*k.video_flag != 0);
}

// Sets each of its fields whether or not the key is stored, so loading again replaces what the
// values held before. An unknown word gives windowed, no antialiasing or the default music, not an
// error.
void load_top_level(const SettingsStore& store, PcSettingsValues& v)
{
    const std::string mode = settings_get_string(store, kWindowModeKey, "windowed");
    v.window_mode = mode == "borderless" ? 1 : mode == "fullscreen" ? 2 : 0;
    read_window_size(settings_get_string(store, kWindowSizeKey, ""), v);
    read_fullscreen_mode(settings_get_string(store, kFullscreenModeKey, "desktop"), v);
    read_display(settings_get_string(store, kDisplayKey, ""), v);
    for (const TopLevelKey& k : kVideoKeys)
        read_key(store, k, v);
    v.video.fxaa = settings_get_string(store, kAntialiasKey, "off") == "fxaa";
    for (const TopLevelKey& k : kAudioKeys)
        read_key(store, k, v);
    const std::string music = settings_get_string(store, kFightMusicKey, "default");
    v.fight_music = music == "playlist" ? 0 : music == "shuffle" ? 1 : music == "repeat" ? 2 : -1;
}

void save_top_level(SettingsStore& store, const PcSettingsValues& v)
{
    store.set_string(kWindowModeKey, window_mode_name(v.window_mode));
    // A size of 0 means the start-up size: the stored one goes, or it would come back.
    if (v.window_width > 0)
        store.set_string(kWindowSizeKey, size_text(v.window_width, v.window_height));
    else
        store.remove(kWindowSizeKey);
    store.set_string(kFullscreenModeKey, fullscreen_mode_text(v));
    // With no name known the stored display is left as it is, unlike the window size above. A
    // display "Left" at 1920, 0 is written as "Left@1920,0", the form read_display splits.
    if (!v.display_name.empty())
        store.set_string(kDisplayKey, v.display_name + "@" + std::to_string(v.display_x) + "," +
                                          std::to_string(v.display_y));
    for (const TopLevelKey& k : kVideoKeys)
        write_key(store, k, v);
    store.set_string(kAntialiasKey, v.video.fxaa ? "fxaa" : "off");
    for (const TopLevelKey& k : kAudioKeys)
        write_key(store, k, v);
    store.set_string(kFightMusicKey, fight_music_name(v.fight_music));
}

// A slider of the profile: an int, or the rounded value of a float, as the settings view
// holds every slider once it has resolved the player (the seat reading takes it so too).
std::int32_t profile_int(const GameSettingsProfile& p, const char* key, std::int32_t fallback)
{
    // Only a float is converted here, so 12.6 gives 13; an absent key or another kind is left to
    // the profile's get_int.
    const SettingValue* value = p.values.find(key);
    if (value != nullptr && value->kind() == SettingValueKind::Float)
        return round_saturated(std::get<float>(value->value), fallback);
    return p.get_int(key, fallback);
}

// The fallbacks equal the defaults in PcSettingsValues, so an empty profile gives a fresh player's
// values. A stored dead zone of 2 is raised to 5. The story texts count as skipping only when they
// are exactly "skip".
void load_profile(const GameSettingsProfile& p, PcSettingsValues& v)
{
    v.left_dead_zone = clamp_int(profile_int(p, kLeftDeadZoneKey, 50), 5, 50);
    v.right_dead_zone = clamp_int(profile_int(p, kRightDeadZoneKey, 50), 5, 50);
    v.outer_dead_zone = clamp_int(profile_int(p, kOuterDeadZoneKey, 0), 0, 30);
    v.air_turn_mouse = profile_int(p, kAirTurnMouseKey, 1) != 0;
    v.double_tap_step = profile_int(p, kDoubleTapStepKey, 1) != 0;
    v.skip_conversations = p.get_string(kConversationsKey, "show") == "skip";
    v.skip_battle_chatter = p.get_string(kBattleChatterKey, "show") == "skip";
}

// Changes the profile object only; save_pc_settings calls the profile's save afterwards. The words
// written must stay those load_profile compares with.
void save_profile(GameSettingsProfile& p, const PcSettingsValues& v)
{
    p.set_int(kLeftDeadZoneKey, v.left_dead_zone);
    p.set_int(kRightDeadZoneKey, v.right_dead_zone);
    p.set_int(kOuterDeadZoneKey, v.outer_dead_zone);
    p.set_int(kAirTurnMouseKey, v.air_turn_mouse != 0);
    p.set_int(kDoubleTapStepKey, v.double_tap_step != 0);
    p.set_string(kConversationsKey, v.skip_conversations ? "skip" : "show");
    p.set_string(kBattleChatterKey, v.skip_battle_chatter ? "skip" : "show");
}

const char* on_off(std::uint8_t flag)
{
    return flag ? "on" : "off";
}

} // namespace

// The fallback covers an absent key, a NaN float and kinds other than int, float and string. A
// string without a leading number gives 0 instead: "abc" gives 0, "75%" gives 75, and a float of
// 99.5 gives 100.
std::int32_t settings_get_int_lenient(const SettingsStore& store, std::string_view key, std::int32_t fallback)
{
    const SettingValue* value = store.find(key);
    if (value == nullptr)
        return fallback;
    switch (value->kind()) {
    case SettingValueKind::Int:
        return std::get<std::int32_t>(value->value);
    case SettingValueKind::Float:
        return round_saturated(std::get<float>(value->value), fallback);
    case SettingValueKind::String:
        return leading_integer(std::get<std::string>(value->value));
    default:
        return fallback;
    }
}

std::string settings_get_string(const SettingsStore& store, std::string_view key, const std::string& fallback)
{
    return store.get_string(key, fallback);
}

// Looks for an existing profile before taking the creating path. Loading passes create as false,
// so merely reading the settings makes no profile; saving passes true. Callers must be ready for
// null.
GameSettingsProfile* player0_game_settings_profile(BrindleHandle* framework, bool create)
{
    if (framework == nullptr || framework->context == nullptr)
        return nullptr;
    if (GameSettingsProfile* profile = brindle_player_game_settings(framework, 0))
        return profile;
    if (!create)
        return nullptr;
    return brindle_player_settings(framework, 0).game_settings;
}

std::string format_display_mode(std::int32_t width, std::int32_t height, float refresh_hz)
{
    char text[48];
    if (refresh_hz > 0.0f) {
        // Two decimals are kept, so a rate read back can differ slightly from the display's own.
        // nearest_mode copes, as it picks by distance and not by equality.
        std::snprintf(text, sizeof text, "%dx%d@%.2f", width, height, double(refresh_hz));
        // The point printed by %.2f stops the loop before the whole part: "100.00" becomes "100"
        // and not "1", "59.50" becomes "59.5", and "59.94" stays.
        std::size_t n = std::strlen(text);
        while (n > 0 && text[n - 1] == '0')
            --n;
        if (n > 0 && text[n - 1] == '.')
            --n;
        text[n] = '\0';
    } else {
        std::snprintf(text, sizeof text, "%dx%d", width, height);
    }
    return text;
}

// The order here is the order in the reports. The names are the summary's own and don't always
// follow the store keys: story.conversations appears as game.story_skip, with on or off for its
// words. The chosen display's name and origin are not among the pairs.
std::vector<std::pair<std::string, std::string>> pc_settings_summary(const PcSettingsValues& v)
{
    const auto n = [](std::int32_t x) { return std::to_string(x); };
    const RenderSettings& o = v.video;
    return {
        {"video.window_mode", window_mode_name(v.window_mode)},
        {"video.window_size", size_text(v.window_width, v.window_height)},
        {"video.fullscreen_mode", fullscreen_mode_text(v)},
        {"video.vsync", on_off(o.vsync)},
        {"video.frame_cap", n(v.frame_cap)},
        {"video.show_fps", on_off(v.show_fps)},
        {"video.safe_area", on_off(v.safe_area)},
        {"video.render_scale", n(o.render_scale)},
        {"video.fit_43", on_off(o.fit_43)},
        {"video.anisotropy", n(o.anisotropy)},
        {"video.soft_focus", on_off(o.soft_focus)},
        {"video.antialias", on_off(o.fxaa)},
        {"video.brightness", n(o.brightness)},
        {"video.flashes", n(o.flashes)},
        {"video.camera_shake", n(o.camera_shake)},
        {"video.fov", n(o.fov)},
        {"video.hud_width", n(o.hud_width)},
        {"video.hud_size", n(o.hud_size)},
        {"audio.master", n(v.master_volume)},
        {"audio.music", n(v.music_volume)},
        {"audio.effects", n(v.effects_volume)},
        {"audio.mute_unfocused", on_off(v.mute_unfocused)},
        {"audio.fight_music", fight_music_name(v.fight_music)},
        {"game.focus_pause", on_off(v.focus_pause)},
        {"game.story_skip", on_off(v.skip_conversations)},
        {"game.chatter_skip", on_off(v.skip_battle_chatter)},
        {"input.mouse_sensitivity", n(v.mouse_sensitivity)},
        {"input.invert_y", on_off(v.invert_y)},
        {"input.air_turn_mouse", on_off(v.air_turn_mouse)},
        {"input.double_tap_step", on_off(v.double_tap_step)},
        {"input.vibration_strength", n(v.vibration)},
        {"input.left_dead_zone", n(v.left_dead_zone)},
        {"input.right_dead_zone", n(v.right_dead_zone)},
        {"input.outer_dead_zone", n(v.outer_dead_zone)},
    };
}

void report_pc_settings(const PcSettingsValues& values)
{
    report_set_settings(pc_settings_summary(values));
}

void pc_settings_values_from_stores(const SettingsStore& top_level, const GameSettingsProfile* profile,
                                    PcSettingsValues& values)
{
    // The store's fields are always refreshed. Without a profile, the dead zones, the air-turn and
    // double-tap flags and the story switches keep what values already held.
    load_top_level(top_level, values);
    if (profile != nullptr)
        load_profile(*profile, values);
}

void load_pc_settings(PcSettings& settings)
{
    PcSettingsValues& v = settings.values;
    if (settings.framework != nullptr && settings.framework->context != nullptr) {
        pc_settings_values_from_stores(brindle_top_level_settings(settings.framework),
                                       player0_game_settings_profile(settings.framework, false), v);
        if (const InputSettingsProfile* input = brindle_player_input_settings(settings.framework, 0)) {
            // The input settings hold a factor, the values hundredths of it: 1.25 becomes 125 and
            // 7.0 is cut to 500. NaN keeps the value from before. The clamped number reaches the
            // input settings only at the next save.
            v.mouse_sensitivity = clamp_int(
                round_saturated(double(input->mouse_sensitivity) * 100.0, v.mouse_sensitivity), 10, 500);
            v.invert_y = input->mouse_invert_y;
            v.vibration =
                clamp_int(round_saturated(double(input->vibration_strength) * 100.0, v.vibration), 0, 100);
        }
    }
    // Runs without a framework too, so the reports then show the values as they stand.
    report_pc_settings(v);
}

void save_pc_settings(PcSettings& settings)
{
    const PcSettingsValues& v = settings.values;
    // Published before the framework test, so the reports follow a change even when there is
    // nowhere to store it.
    report_pc_settings(v);
    if (settings.framework == nullptr || settings.framework->context == nullptr)
        return;
    save_top_level(brindle_top_level_settings(settings.framework), v);
    // A failed write is logged and the rest goes on, so the player's profile and input settings
    // still get their chance to be saved.
    if (!brindle_save_top_level_settings(settings.framework))
        SDL_Log("settings: couldn't write the install's settings");
    if (GameSettingsProfile* profile = player0_game_settings_profile(settings.framework, true)) {
        save_profile(*profile, v);
        profile->save();
    }
    if (InputSettingsProfile* input = brindle_player_input_settings(settings.framework, 0)) {
        // Undoes the scaling of load_pc_settings: 125 goes back as 1.25. Without input settings
        // for the player, these three values aren't stored.
        input->mouse_sensitivity = float(v.mouse_sensitivity) / 100.0f;
        input->mouse_invert_y = v.invert_y != 0;
        input->vibration_strength = float(v.vibration) / 100.0f;
        brindle_save_player_input_settings(settings.framework, 0);
    }
}
