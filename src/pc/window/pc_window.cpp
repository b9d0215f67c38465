/*
 * Turns the stored display, window mode, size and rate into the state of the SDL window, and steps
 * those choices up or down. settings_display finds the display, fullscreen_mode_list gives its
 * sorted modes, choose_fullscreen_mode picks the nearest to what is stored, and apply_window_mode
 * carries it out. The step functions change only the stored values; the window follows when
 * apply_window_settings is told to apply it. Mix levels are sent from here as well, because they
 * depend on the window's focus.
 */
#include "pc/window/pc_window.h"

#include <SDL3/SDL_log.h>
#include <SDL3/SDL_stdinc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "audio/audio.h"
#include "pc/settings/pc_settings.h"
#include "render/renderer.h"
#include "render/renderer_settings.h"

namespace {

// Rates closer than this count as one, both when listing modes and when finding the current rate;
// 59.94 and 60 stay apart.
constexpr float kSameRateHz = 0.01f;
// Takes the place of the usable area when there is no window or its bounds can't be read. It
// exceeds the largest size in windowed_size_table, so no entry is filtered out.
constexpr std::int32_t kNoWindowUsable = 16384;

const char* const kOpenWindowModeNames[] = {"windowed", "borderless", "fullscreen"};

std::int32_t round_half_away(double v)
{
    return static_cast<std::int32_t>(std::round(v));
}

// A density of 0 or less counts as 1; otherwise the pixel size would come out as 0 and
// sorted_distinct_modes would drop the mode.
float density(const SDL_DisplayMode& mode)
{
    return mode.pixel_density > 0.0f ? mode.pixel_density : 1.0f;
}

ModeChoice choice_of(const SDL_DisplayMode& mode)
{
    return {mode_pixel_width(mode), mode_pixel_height(mode), mode_rate(mode)};
}

// Exclusive fullscreen's choices: each size once, at its highest rate (listed first).
std::vector<ModeChoice> distinct_sizes(const std::vector<ModeChoice>& list)
{
    std::vector<ModeChoice> out;
    for (const ModeChoice& c : list) {
        // Compares only with the last size kept, so equal sizes must stand next to each other with
        // the highest rate first. The order made by sorted_distinct_modes ensures both.
        if (out.empty() || out.back().width != c.width || out.back().height != c.height)
            out.push_back(c);
    }
    return out;
}

// Gives -1 for a size that isn't listed. windowed_sizes_within then adds the size, and
// step_window_size starts from the first choice.
int last_index_of_size(const std::vector<ModeChoice>& list, std::int32_t w, std::int32_t h)
{
    int found = -1;
    for (int i = 0; i < int(list.size()); ++i) {
        if (list[std::size_t(i)].width == w && list[std::size_t(i)].height == h)
            found = i;
    }
    return found;
}

// Needs count to be at least 1, since 0 would give -1; the step functions return early on empty
// lists.
int clamp_index(int i, int count)
{
    return std::min(std::max(i, 0), count - 1);
}

void center_on(SDL_Window* window, SDL_DisplayID display)
{
    SDL_SetWindowPosition(window, int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)),
                          int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)));
}

// Prepares fullscreen without a mode change: in SDL a null mode means borderless fullscreen at the
// desktop's resolution. The caller still has to switch fullscreen on with go_fullscreen
// afterwards.
void fullscreen_over_desktop(SDL_Window* window, SDL_DisplayID display)
{
    SDL_SetWindowFullscreenMode(window, nullptr);
    if (SDL_GetDisplayForWindow(window) != display) {
        // An exclusive fullscreen window can't be moved, so it leaves fullscreen before being
        // centred on the other display. SDL may carry out window changes later, hence the wait
        // after each step.
        if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
            SDL_SetWindowFullscreen(window, false);
            SDL_SyncWindow(window);
        }
        center_on(window, display);
        SDL_SyncWindow(window);
    }
}

void go_fullscreen(SDL_Window* window)
{
    if (!SDL_SetWindowFullscreen(window, true))
        SDL_Log("settings: the window mode wasn't changed: %s", SDL_GetError());
}

// Puts the mode asked for beside the display, sizes and fullscreen state SDL reports, so a change
// that didn't take effect shows in the log. Needs a window.
void log_window(const PcSettings& settings)
{
    SDL_Window* window = settings.window;
    const std::int32_t mode = settings.values.window_mode;
    const char* mode_name = mode >= 0 && mode <= 2 ? kOpenWindowModeNames[mode] : kOpenWindowModeNames[0];
    const char* display_name = SDL_GetDisplayName(SDL_GetDisplayForWindow(window));
    int w = 0;
    int h = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    // Stays "desktop" when SDL returns no exclusive mode for the window.
    char exclusive[64] = "desktop";
    if (const SDL_DisplayMode* m = SDL_GetWindowFullscreenMode(window))
        std::snprintf(exclusive, sizeof exclusive, "%dx%d@%f", mode_pixel_width(*m), mode_pixel_height(*m),
                      double(mode_rate(*m)));
    SDL_Log("settings: window %s on \"%s\" %dx%d (%dx%d pixels)%s, mode %s", mode_name,
            display_name != nullptr ? display_name : "?", w, h, pw, ph, fullscreen ? " fullscreen" : "",
            exclusive);
}

void send_mix_levels(const PcSettings& settings)
{
    if (settings.audio == nullptr)
        return;
    const PcSettingsValues& v = settings.values;
    // Muting zeroes only the master level sent to the mixer. The stored volume isn't touched, so
    // regaining focus brings the old level back.
    const bool muted = !settings.focused && v.mute_unfocused;
    audio_set_mix_levels(*settings.audio, muted ? 0.0f : float(v.master_volume) / 100.0f,
                         float(v.music_volume) / 100.0f, float(v.effects_volume) / 100.0f);
}

} // namespace

// SDL gives a mode's size in window units; the density turns it into pixels. 1280 at a density of
// 1.5 gives 1920. The mode lists, scores and stored fullscreen sizes use these pixels.
std::int32_t mode_pixel_width(const SDL_DisplayMode& mode)
{
    return round_half_away(double(mode.w) * double(density(mode)));
}

std::int32_t mode_pixel_height(const SDL_DisplayMode& mode)
{
    return round_half_away(double(mode.h) * double(density(mode)));
}

// Uses the exact fraction when both parts are above 0, and the float rate otherwise.
float mode_rate(const SDL_DisplayMode& mode)
{
    if (mode.refresh_rate_numerator > 0 && mode.refresh_rate_denominator > 0)
        return float(mode.refresh_rate_numerator) / float(mode.refresh_rate_denominator);
    return mode.refresh_rate;
}

// Built once, on the first call. The order here doesn't matter to windowed_sizes_within, which
// sorts its result.
const std::vector<ModeChoice>& windowed_size_table()
{
    static const std::vector<ModeChoice> kTable = {
        {640, 480},   {800, 600},   {960, 720},   {1024, 768},  {1280, 960},  {1440, 1080}, {1600, 1200},
        {1920, 1440}, {1280, 720},  {1366, 768},  {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160},
        {1280, 800},  {1680, 1050}, {1920, 1200}, {2560, 1080}, {3440, 1440},
    };
    return kTable;
}

SDL_DisplayID settings_display(const PcSettings& settings)
{
    const PcSettingsValues& v = settings.values;
    if (!v.display_name.empty()) {
        int count = 0;
        if (SDL_DisplayID* displays = SDL_GetDisplays(&count)) {
            SDL_DisplayID taken = 0;
            for (int i = 0; i < count; ++i) {
                const char* name = SDL_GetDisplayName(displays[i]);
                if (name == nullptr || v.display_name != name)
                    continue;
                SDL_Rect bounds{};
                const bool have_bounds = SDL_GetDisplayBounds(displays[i], &bounds);
                // The first display with the stored name is taken, then replaced by a same-named
                // one whose origin matches. With two called "Panel" at 0, 0 and 1920, 0 and 1920,
                // 0 stored, the second wins; if neither origin matches, the first stays.
                if (taken == 0 || (have_bounds && bounds.x == v.display_x && bounds.y == v.display_y))
                    taken = displays[i];
            }
            // SDL hands this array to the caller to free, so it is released before either way out.
            SDL_free(displays);
            if (taken != 0)
                return taken;
        }
    }
    // Reached when no name is stored or no connected display bears it: the window's own display
    // comes next, then the primary one.
    if (settings.window != nullptr) {
        if (const SDL_DisplayID d = SDL_GetDisplayForWindow(settings.window))
            return d;
    }
    return SDL_GetPrimaryDisplay();
}

// Returns true only when the stored name or origin really changed, so a window staying on its
// display reports nothing new.
bool remember_window_display(PcSettings& settings)
{
    if (settings.window == nullptr)
        return false;
    const SDL_DisplayID display = SDL_GetDisplayForWindow(settings.window);
    const char* name = display != 0 ? SDL_GetDisplayName(display) : nullptr;
    if (name == nullptr)
        return false;
    SDL_Rect bounds{};
    // An origin that can't be read counts as 0, 0; the name is still remembered.
    if (!SDL_GetDisplayBounds(display, &bounds))
        bounds = SDL_Rect{};
    PcSettingsValues& v = settings.values;
    if (v.display_name == name && v.display_x == bounds.x && v.display_y == bounds.y)
        return false;
    v.display_name = name;
    v.display_x = bounds.x;
    v.display_y = bounds.y;
    return true;
}

std::vector<SDL_DisplayMode> sorted_distinct_modes(const SDL_DisplayMode* const* modes, int count)
{
    std::vector<SDL_DisplayMode> list;
    for (int i = 0; i < count; ++i) {
        const SDL_DisplayMode& m = *modes[i];
        const std::int32_t w = mode_pixel_width(m);
        const std::int32_t h = mode_pixel_height(m);
        if (w <= 0 || h <= 0)
            continue;
        // Two modes are the same when their pixel sizes match and their rates nearly do. The first
        // one met is kept.
        const bool seen = std::any_of(list.begin(), list.end(), [&](const SDL_DisplayMode& o) {
            return mode_pixel_width(o) == w && mode_pixel_height(o) == h &&
                   std::fabs(mode_rate(o) - mode_rate(m)) < kSameRateHz;
        });
        if (!seen)
            list.push_back(m);
    }
    // Width and height ascend and the rate descends, so 1920x1080 at 144 Hz comes before 1920x1080
    // at 60 Hz. distinct_sizes and the tie rule of nearest_mode depend on this order.
    std::stable_sort(list.begin(), list.end(), [](const SDL_DisplayMode& a, const SDL_DisplayMode& b) {
        if (mode_pixel_width(a) != mode_pixel_width(b))
            return mode_pixel_width(a) < mode_pixel_width(b);
        if (mode_pixel_height(a) != mode_pixel_height(b))
            return mode_pixel_height(a) < mode_pixel_height(b);
        return mode_rate(a) > mode_rate(b);
    });
    return list;
}

std::vector<SDL_DisplayMode> fullscreen_mode_list(SDL_DisplayID display)
{
    if (display == 0)
        return {};
    int count = 0;
    SDL_DisplayMode** modes = SDL_GetFullscreenDisplayModes(display, &count);
    if (modes == nullptr)
        return {};
    // The modes are copied by value before the array is freed, since SDL's mode pointers end with
    // it.
    std::vector<SDL_DisplayMode> list = sorted_distinct_modes(modes, count);
    SDL_free(modes);
    return list;
}

// Returns null only for an empty list. The pointer leads into modes, so it lasts no longer than
// that vector.
const SDL_DisplayMode* nearest_mode(const std::vector<SDL_DisplayMode>& modes, const ModeChoice& target)
{
    const SDL_DisplayMode* best = nullptr;
    std::int64_t best_score = 0;
    for (const SDL_DisplayMode& m : modes) {
        // One pixel of size weighs 100000 and one hertz 100, so a rate gap below 1000 Hz can't
        // outweigh a pixel. For 1920x1080 at 60 Hz, the same size at 59.94 Hz scores 6, at 144 Hz
        // 8400, and a mode one pixel narrower at least 100000.
        std::int64_t score = (std::llabs(std::int64_t(mode_pixel_width(m)) - target.width) +
                              std::llabs(std::int64_t(mode_pixel_height(m)) - target.height)) *
                             100000;
        if (target.refresh_hz > 0.0f)
            score += std::llround(std::fabs(double(mode_rate(m)) - double(target.refresh_hz)) * 100.0);
        // The strict < keeps the earlier mode on a tie. With no rate wanted, that is the highest
        // rate of the nearest size.
        if (best == nullptr || score < best_score) {
            best = &m;
            best_score = score;
        }
    }
    return best;
}

bool choose_fullscreen_mode(const PcSettings& settings, SDL_DisplayID display, SDL_DisplayMode& out)
{
    const std::vector<SDL_DisplayMode> list = fullscreen_mode_list(display);
    if (list.empty())
        return false;
    const PcSettingsValues& v = settings.values;
    ModeChoice target;
    // A stored size comes first, then the desktop's mode. If SDL can't tell that either, the last
    // list entry stands in, which is the widest size.
    if (v.fullscreen_width > 0) {
        target = {v.fullscreen_width, v.fullscreen_height, v.fullscreen_refresh};
    } else if (const SDL_DisplayMode* desktop = SDL_GetDesktopDisplayMode(display)) {
        target = choice_of(*desktop);
    } else {
        target = choice_of(list.back());
    }
    // Copied out, because the mode found belongs to the local list. When the function returns
    // false, out is left as it was.
    out = *nearest_mode(list, target);
    return true;
}

ModeChoice pc_window_size(const PcSettings& settings)
{
    ModeChoice size;
    // A failed query gives a fresh ModeChoice instead of a half-filled one.
    if (settings.window != nullptr && !SDL_GetWindowSize(settings.window, &size.width, &size.height))
        size = ModeChoice{};
    return size;
}

// The size the settings ask for, not the one the window has now. Windowed sizes carry a rate of 0.
// Exclusive fullscreen falls back to the desktop's mode when the display lists none, and to the
// window's present size when that is unknown too.
ModeChoice target_window_size(const PcSettings& settings)
{
    const PcSettingsValues& v = settings.values;
    if (v.window_mode == 0)
        return {v.window_width > 0 ? v.window_width : settings.startup_width,
                v.window_height > 0 ? v.window_height : settings.startup_height, 0.0f};
    const SDL_DisplayID display =
        settings.window != nullptr ? settings_display(settings) : SDL_GetPrimaryDisplay();
    SDL_DisplayMode mode{};
    if (v.window_mode == 2 && choose_fullscreen_mode(settings, display, mode))
        return choice_of(mode);
    if (const SDL_DisplayMode* desktop = SDL_GetDesktopDisplayMode(display))
        return choice_of(*desktop);
    ModeChoice size = pc_window_size(settings);
    size.refresh_hz = 0.0f;
    return size;
}

std::vector<ModeChoice> fullscreen_size_list(const PcSettings& settings)
{
    std::vector<ModeChoice> list;
    if (settings.window == nullptr)
        return list;
    for (const SDL_DisplayMode& m : fullscreen_mode_list(settings_display(settings)))
        list.push_back(choice_of(m));
    return list;
}

std::vector<ModeChoice> windowed_sizes_within(const PcSettings& settings, std::int32_t usable_width,
                                              std::int32_t usable_height)
{
    std::vector<ModeChoice> list;
    for (const ModeChoice& c : windowed_size_table()) {
        // With a usable area of 1920x1040, 1600x900 stays while 1920x1080 and 1680x1050 go, being
        // too tall.
        if (c.width <= usable_width && c.height <= usable_height)
            list.push_back(c);
    }
    // The start-up size and the stored size join even when they exceed the usable area, so the
    // current choice can be found and stepped from. A stored width of 0 adds nothing.
    const auto add = [&list](std::int32_t w, std::int32_t h) {
        if (w > 0 && last_index_of_size(list, w, h) < 0)
            list.push_back({w, h, 0.0f});
    };
    add(settings.startup_width, settings.startup_height);
    add(settings.values.window_width, settings.values.window_height);
    std::stable_sort(list.begin(), list.end(), [](const ModeChoice& a, const ModeChoice& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    return list;
}

std::vector<ModeChoice> windowed_size_list(const PcSettings& settings)
{
    std::int32_t w = kNoWindowUsable;
    std::int32_t h = kNoWindowUsable;
    if (settings.window != nullptr) {
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(settings_display(settings), &usable)) {
            w = usable.w;
            h = usable.h;
        }
    }
    return windowed_sizes_within(settings, w, h);
}

bool step_window_size(PcSettings& settings, int step)
{
    PcSettingsValues& v = settings.values;
    // Borderless takes the desktop's size, so there is nothing to step.
    if (v.window_mode == 1)
        return false;
    const bool exclusive = v.window_mode == 2;
    const std::vector<ModeChoice> choices =
        exclusive ? distinct_sizes(fullscreen_size_list(settings)) : windowed_size_list(settings);
    if (choices.empty())
        return false;
    const ModeChoice current = target_window_size(settings);
    const int c = last_index_of_size(choices, current.width, current.height);
    // A current size that isn't listed leads to the first choice, whatever the step. Otherwise the
    // index stops at the ends: from the last of five, c is 4, a step of +1 gives 4 again, and the
    // function returns false.
    const int next = c < 0 ? 0 : clamp_index(c + step, int(choices.size()));
    if (next == c)
        return false;
    const ModeChoice& chosen = choices[std::size_t(next)];
    if (exclusive) {
        v.fullscreen_width = chosen.width;
        v.fullscreen_height = chosen.height;
        // The choice carries the new size's highest rate, so a rate picked for the old size isn't
        // kept.
        v.fullscreen_refresh = chosen.refresh_hz;
    } else {
        v.window_width = chosen.width;
        v.window_height = chosen.height;
    }
    return true;
}

std::vector<float> refresh_rates_for_size(const PcSettings& settings, std::int32_t width, std::int32_t height)
{
    std::vector<float> rates;
    for (const ModeChoice& c : fullscreen_size_list(settings)) {
        if (c.width == width && c.height == height && c.refresh_hz > 0.0f)
            rates.push_back(c.refresh_hz);
    }
    // Sorted upwards, against the order of the mode list, so a positive step means a faster rate.
    std::sort(rates.begin(), rates.end());
    return rates;
}

bool step_refresh_rate(PcSettings& settings, int step)
{
    PcSettingsValues& v = settings.values;
    if (v.window_mode != 2)
        return false;
    const ModeChoice current = target_window_size(settings);
    const std::vector<float> rates = refresh_rates_for_size(settings, current.width, current.height);
    if (rates.empty())
        return false;
    // If no listed rate matches the current one, stepping starts from the highest. With 60, 120
    // and 144 and a current 120, a step of +1 gives 144.
    int c = int(rates.size()) - 1;
    for (int i = int(rates.size()) - 1; i >= 0; --i) {
        if (std::fabs(rates[std::size_t(i)] - current.refresh_hz) < kSameRateHz) {
            c = i;
            break;
        }
    }
    const int next = clamp_index(c + step, int(rates.size()));
    if (next == c)
        return false;
    // The size is stored along with the rate. While the stored width is 0, choose_fullscreen_mode
    // aims at the desktop's mode and would ignore the rate.
    v.fullscreen_width = current.width;
    v.fullscreen_height = current.height;
    v.fullscreen_refresh = rates[std::size_t(next)];
    return true;
}

void apply_window_mode(PcSettings& settings)
{
    SDL_Window* window = settings.window;
    if (window == nullptr)
        return;
    const PcSettingsValues& v = settings.values;
    const SDL_DisplayID display = settings_display(settings);
    if (v.window_mode == 1) {
        fullscreen_over_desktop(window, display);
        go_fullscreen(window);
    } else if (v.window_mode == 2) {
        SDL_DisplayMode mode{};
        // The mode is set before fullscreen is switched on, so the window enters with it. If none
        // can be had, fullscreen over the desktop is used and window_mode stays 2.
        if (!choose_fullscreen_mode(settings, display, mode) || !SDL_SetWindowFullscreenMode(window, &mode)) {
            SDL_Log("settings: no exclusive mode on display %u (%s); fullscreen over the desktop",
                    unsigned(display), SDL_GetError());
            fullscreen_over_desktop(window, display);
        }
        go_fullscreen(window);
    } else {
        bool left_fullscreen = true;
        const SDL_WindowFlags flags = SDL_GetWindowFlags(window);
        // Fullscreen and maximized states are undone before sizing, each with a wait, because SDL
        // doesn't resize a window that is still in them. The flags were read before either change.
        if ((flags & SDL_WINDOW_FULLSCREEN) != 0) {
            left_fullscreen = SDL_SetWindowFullscreen(window, false);
            SDL_SyncWindow(window);
        }
        if ((flags & SDL_WINDOW_MAXIMIZED) != 0) {
            SDL_RestoreWindow(window);
            SDL_SyncWindow(window);
        }
        int w = v.window_width > 0 ? v.window_width : settings.startup_width;
        int h = v.window_height > 0 ? v.window_height : settings.startup_height;
        SDL_Rect usable{};
        // Only the size given to the window is cut to the usable area. The stored one stays, so it
        // returns in full on a larger display.
        if (SDL_GetDisplayUsableBounds(display, &usable) && usable.w > 0 && usable.h > 0) {
            w = std::min(w, usable.w);
            h = std::min(h, usable.h);
        }
        SDL_SetWindowSize(window, w, h);
        center_on(window, display);
        if (!left_fullscreen)
            SDL_Log("settings: the window mode wasn't changed: %s", SDL_GetError());
    }
    // Waits for the changes to settle, so that the log reports the final state.
    SDL_SyncWindow(window);
    log_window(settings);
}

// The renderer's settings and the mix levels are applied on each call; the window only on request,
// since applying it resizes and recentres a windowed game.
void apply_window_settings(PcSettings& settings, bool apply_window)
{
    if (settings.renderer != nullptr && settings.renderer->core)
        renderer_apply_settings(*settings.renderer, settings.values.video);
    send_mix_levels(settings);
    if (apply_window && settings.window != nullptr)
        apply_window_mode(settings);
}

void set_window_focus(PcSettings& settings, bool focused)
{
    // Stored first, because send_mix_levels reads the flag to decide on muting.
    settings.focused = focused;
    send_mix_levels(settings);
}
