/*
 * Describes the framework's own settings as a list of schema entries and registers that list with
 * a context. Each kind of entry (toggle, slider, choice) has a builder that fills a fresh entry,
 * and a small wrapper sets an order number where one is wanted. The fullscreen modes come from a
 * hook of the context, while the rest of the list is built from constants. Entries name their
 * categories by plain text, and a separate table gives such names a description.
 */
#include "brindle/settings/framework_settings_schema.h"

#include "brindle/settings/settings_schema.h"

namespace {

using Categories = std::vector<std::string>;

// The fullscreen modes of the framework window's display; the desktop mode alone when
// nothing gave the hook, as without a window.
std::vector<SettingChoice> display_mode_choices(const BrindleContext& context)
{
    // The hook is optional, and its list is used as it comes, even when empty.
    if (context.hooks.display_mode_choices != nullptr)
        return context.hooks.display_mode_choices(context);
    return {{"desktop", "Desktop Default"}};
}

// Takes the entry by value, so a builder's result can pass straight through here into the list
// inside one push_back.
SettingSchemaEntry with_order(SettingSchemaEntry entry, std::int32_t order)
{
    entry.order = order;
    return entry;
}

} // namespace

// The default is held as the int 1 or 0, as there is no bool form in the settings files: on is
// written 1, and 1 reads back as an int.
SettingSchemaEntry make_toggle_setting(std::int32_t scope, std::string key, std::string label,
                                       std::string help, bool default_on, std::vector<std::string> categories)
{
    SettingSchemaEntry entry;
    entry.scope = scope;
    entry.key = std::move(key);
    entry.label = std::move(label);
    entry.help = std::move(help);
    entry.categories = std::move(categories);
    entry.kind = SettingKind::toggle;
    entry.default_value = SettingValue{std::int32_t{default_on ? 1 : 0}};
    return entry;
}

// Bounds, step and default go in as given, without clamping, so the caller must keep min <=
// default <= max. The default is held as a float even when it is whole: 1.0f does not become the
// int 1.
SettingSchemaEntry make_range_setting(std::int32_t scope, std::string key, std::string label,
                                      std::string help, float min, float max, float step, float default_value,
                                      std::vector<std::string> categories)
{
    SettingSchemaEntry entry;
    entry.scope = scope;
    entry.key = std::move(key);
    entry.label = std::move(label);
    entry.help = std::move(help);
    entry.categories = std::move(categories);
    entry.kind = SettingKind::slider;
    entry.min = min;
    entry.max = max;
    entry.step = step;
    entry.default_value = SettingValue{default_value};
    return entry;
}

// The default is the stored value of a choice, not its label, and is not checked against the list:
// with {"en", "English"} it has to be "en".
SettingSchemaEntry make_choice_setting(std::string key, std::string label, std::string help,
                                       std::vector<std::string> categories,
                                       std::vector<SettingChoice> choices, std::string default_value)
{
    SettingSchemaEntry entry;
    entry.scope = SettingScope::top_level;
    entry.key = std::move(key);
    entry.label = std::move(label);
    entry.help = std::move(help);
    entry.categories = std::move(categories);
    entry.kind = SettingKind::choice;
    entry.choices = std::move(choices);
    entry.default_value = SettingValue{std::move(default_value)};
    return entry;
}

// Copies the choices into a vector, so the array is not needed after the call. count must not
// exceed the array's length; 0 gives an empty list.
SettingSchemaEntry make_choice_setting_list(std::string key, std::string label, std::string help,
                                            std::vector<std::string> categories, const SettingChoice* choices,
                                            std::size_t count, std::string default_value)
{
    return make_choice_setting(std::move(key), std::move(label), std::move(help), std::move(categories),
                               std::vector<SettingChoice>(choices, choices + count),
                               std::move(default_value));
}

// Only labels are written out, and each stored value is cut from its label, so size and text
// cannot disagree. A new row must begin with the size and a space, and its size must differ from
// the others to keep one label for each value.
std::vector<SettingChoice> resolution_presets()
{
    static const char* const kLabels[] = {
        "1280x720 (720p)",
        "1366x768 (16:9)",
        "1920x1080 (1080p)",
        "2560x1440 (1440p)",
        "3840x2160 (4K)",
        "7680x4320 (8K)",
        "1280x800 (16:10)",
        "1440x900 (16:10)",
        "1680x1050 (16:10)",
        "1920x1200 (WUXGA)",
        "2560x1600 (WQXGA)",
        "2880x1800 (Retina)",
        "2560x1080 (21:9)",
        "3440x1440 (UWQHD)",
        "5120x2160 (5K2K)",
        "3840x1080 (32:9)",
        "5120x1440 (DQHD)",
        "640x480 (SD Consoles)",
        "480x272 (PSP)",
        "480x270 (PSP Crop)",
        "320x240 (N64/PS1)",
        "256x192 (Nintendo DS)",
        "240x160 (GBA)",
        "160x144 (Game Boy)",
        "720x1280 (HD Phone)",
        "1080x1920 (FHD Phone)",
        "1080x2340 (19.5:9)",
        "1080x2400 (20:9)",
        "1170x2532 (iPhone 12/13)",
        "1179x2556 (iPhone 14/15)",
        "1440x3200 (QHD+ Phone)",
        "1536x2048 (iPad)",
        "1668x2388 (iPad Pro 11\")",
        "2048x2732 (iPad Pro 12.9\")",
        "1600x2560 (Android Tablet)",
    };
    std::vector<SettingChoice> choices;
    for (const char* label : kLabels) {
        // The position of the first space is the length of the size: in "1280x720 (720p)" it is 8,
        // so the value is "1280x720". Later spaces, as in "480x270 (PSP Crop)", play no part. A
        // label without a space would become its own value, since substr takes npos as "to the
        // end".
        const std::string text = label;
        choices.push_back({text.substr(0, text.find(' ')), text});
    }
    return choices;
}

// Builds the list anew on each call, so the fullscreen modes are those the hook gives at that
// moment. Language, UI volume, output device, vibration strength and the inverted Y-axis get no
// order number here and keep that of a fresh entry; the other 21 entries are numbered.
std::vector<SettingSchemaEntry> framework_settings_schema(const BrindleContext& context)
{
    // The scope also decides what a new profile contains: new_game_settings copies the defaults of
    // registered entries with the game_settings scope and passes over the rest.
    constexpr std::int32_t top = SettingScope::top_level;
    constexpr std::int32_t profile = SettingScope::game_settings;
    // Shared by the window and render size settings. Each call copies it, because the builder
    // takes its choices by value; moving it into the first call would leave the second without
    // sizes.
    const std::vector<SettingChoice> resolutions = resolution_presets();
    std::vector<SettingSchemaEntry> list;
    list.push_back(make_choice_setting("brindle.localization.language", "Language", "Sets the UI language.",
                                       Categories{"Profiles"},
                                       {{"en", "English"}, {"es", "Spanish"}, {"fr", "French"}}, "en"));
    // The three main volumes have consecutive numbers, -100 to -98, so another entry fits between
    // them only after renumbering.
    list.push_back(
        with_order(make_range_setting(top, "brindle.audio.master_volume", "Master Volume",
                                      "Controls the overall output volume for engine-managed audio.", 0.0f,
                                      1.0f, 0.01f, 1.0f, Categories{"Audio"}),
                   -100));
    list.push_back(with_order(make_range_setting(top, "brindle.audio.music_volume", "Music Volume",
                                                 "Controls the music mix level.", 0.0f, 1.0f, 0.01f, 0.8f,
                                                 Categories{"Audio"}),
                              -99));
    list.push_back(with_order(make_range_setting(top, "brindle.audio.sfx_volume", "SFX Volume",
                                                 "Controls the volume for sound effects.", 0.0f, 1.0f, 0.01f,
                                                 1.0f, Categories{"Audio"}),
                              -98));
    list.push_back(make_range_setting(top, "brindle.audio.ui_volume", "UI Volume",
                                      "Adjusts menu and interface sound effects.", 0.0f, 1.0f, 0.01f, 0.75f,
                                      Categories{"Audio"}));
    list.push_back(make_choice_setting(
        "brindle.audio.output_device", "Output Device", "Selects the preferred audio output device.",
        Categories{"Audio"},
        {{"default", "System Default"}, {"headset", "Headset"}, {"speakers", "Speakers"}}, "default"));
    // The video numbers leave gaps for later entries: Render Sampling has 65, between Render Scale
    // at 60 and Render Rate Limit at 70, without moving either.
    list.push_back(
        with_order(make_choice_setting(
                       "brindle.video.window_mode", "Display Mode", "Choose how the window is presented.",
                       Categories{"Video"},
                       {{"fullscreen", "Fullscreen"}, {"borderless", "Borderless"}, {"windowed", "Windowed"}},
                       "fullscreen"),
                   0));
    list.push_back(
        with_order(make_toggle_setting(top, "brindle.video.vsync", "V-Sync",
                                       "Synchronize frames with monitor refresh.", true, Categories{"Video"}),
                   10));
    list.push_back(with_order(make_choice_setting("brindle.video.window_resolution", "Window Size",
                                                  "Size of the application window in windowed mode.",
                                                  Categories{"Video"}, resolutions, "1280x720"),
                              20));
    // The choices depend on the context but the default is fixed, so a hook's list needs a choice
    // with the value "desktop" for the default to be found in it.
    list.push_back(
        with_order(make_choice_setting("brindle.video.fullscreen_display_mode", "Fullscreen Display Mode",
                                       "Display resolution and refresh used by exclusive fullscreen.",
                                       Categories{"Video"}, display_mode_choices(context), "desktop"),
                   30));
    // Nothing in the schema ties this toggle to Render Resolution below. They are two independent
    // values, so code that picks the render size has to look at both.
    list.push_back(
        with_order(make_toggle_setting(top, "brindle.video.match_render_to_window", "Match Render To Window",
                                       "Use the window size as the internal render resolution.", true,
                                       Categories{"Video"}),
                   40));
    list.push_back(with_order(make_choice_setting("brindle.video.render_resolution", "Render Resolution",
                                                  "Target internal render resolution when not matched.",
                                                  Categories{"Video"}, resolutions, "1280x720"),
                              50));
    list.push_back(
        with_order(make_choice_setting("brindle.video.render_scale_mode", "Render Scale",
                                       "How to scale render resolution to window.", Categories{"Video"},
                                       {{"fit", "Fit (letterbox)"}, {"stretch", "Stretch"}}, "fit"),
                   60));
    list.push_back(with_order(
        make_choice_setting("brindle.video.render_sample_mode", "Render Sampling",
                            "How to sample the internal render texture when it is scaled.",
                            Categories{"Video"},
                            {{"nearest", "Nearest (pixel)"}, {"linear", "Linear (smooth)"}}, "nearest"),
        65));
    // The limits are choices, so their values are text: 60 is the string "60", which the settings
    // text form quotes and reads back as a string. Code that needs a number must convert it, with
    // "0" standing for no limit.
    list.push_back(with_order(
        make_choice_setting(
            "brindle.video.frame_cap", "Render Rate Limit",
            "Limit how often frames are rendered and presented.", Categories{"Video"},
            {{"0", "Off"}, {"30", "30"}, {"60", "60"}, {"120", "120"}, {"144", "144"}, {"240", "240"}}, "0"),
        70));
    list.push_back(with_order(make_toggle_setting(top, "brindle.video.show_fps", "FPS Counter",
                                                  "Display the current frames-per-second.", false,
                                                  Categories{"Video", "Debug"}),
                              80));
    // Each edge has its own key, so the insets can differ. The range of 0 to 0.2 in steps of 0.005
    // gives 40 steps.
    list.push_back(with_order(make_range_setting(top, "brindle.video.safe_area_left", "Safe Area Left",
                                                 "Inset from the left edge to avoid overscan.", 0.0f, 0.2f,
                                                 0.005f, 0.0f, Categories{"Video"}),
                              100));
    list.push_back(with_order(make_range_setting(top, "brindle.video.safe_area_right", "Safe Area Right",
                                                 "Inset from the right edge to avoid overscan.", 0.0f, 0.2f,
                                                 0.005f, 0.0f, Categories{"Video"}),
                              110));
    list.push_back(with_order(make_range_setting(top, "brindle.video.safe_area_top", "Safe Area Top",
                                                 "Inset from the top edge to avoid overscan.", 0.0f, 0.2f,
                                                 0.005f, 0.0f, Categories{"Video"}),
                              120));
    list.push_back(with_order(make_range_setting(top, "brindle.video.safe_area_bottom", "Safe Area Bottom",
                                                 "Inset from the bottom edge to avoid overscan.", 0.0f, 0.2f,
                                                 0.005f, 0.0f, Categories{"Video"}),
                              130));
    list.push_back(with_order(make_range_setting(top, "brindle.video.preview_zoom", "Zoom",
                                                 "Preview zoom adjustment for debugging.", 0.5f, 3.0f, 0.01f,
                                                 1.0f, Categories{"Video", "Debug"}),
                              200));
    list.push_back(with_order(make_range_setting(top, "brindle.video.preview_pan_x", "Pan X",
                                                 "Preview pan X offset in pixels for debugging.", -1000.0f,
                                                 1000.0f, 1.0f, 0.0f, Categories{"Video", "Debug"}),
                              210));
    list.push_back(with_order(make_range_setting(top, "brindle.video.preview_pan_y", "Pan Y",
                                                 "Preview pan Y offset in pixels for debugging.", -1000.0f,
                                                 1000.0f, 1.0f, 0.0f, Categories{"Video", "Debug"}),
                              220));
    // This entry and the two after it have the game_settings scope, so a new profile starts with
    // their defaults: 1.0, 0.8 and 0. The lower bound here is 0.1 rather than 0, which keeps the
    // slider from reaching a scale of zero.
    list.push_back(with_order(make_range_setting(profile, "brindle.input.mouse_sensitivity",
                                                 "Mouse Sensitivity", "Scales mouse look speed.", 0.1f, 10.0f,
                                                 0.1f, 1.0f, Categories{"Controls"}),
                              -100));
    // Profiles store values by key, and reading accepts a key whether or not the schema knows it.
    // After a key is renamed here, older profiles still hold their value under the old name and
    // have none under the new one.
    list.push_back(make_range_setting(profile, "brindle.input.vibration_strength", "Vibration Strength",
                                      "Scale controller rumble output.", 0.0f, 1.0f, 0.05f, 0.8f,
                                      Categories{"Controls"}));
    list.push_back(make_toggle_setting(profile, "brindle.input.invert_y_axis", "Invert Y-Axis",
                                       "Flip vertical look direction.", false, Categories{"Controls"}));
    return list;
}

// The display mode hook must be in place before this call, as the choices are fixed when the list
// is built.
void build_framework_settings_schema(BrindleContext& context)
{
    register_settings_schema(context, framework_settings_schema(context));
}

// The table is built on the first call and shared from then on, so callers may keep the reference
// while the program runs. Lookup is by exact text, case included. The five categories used by the
// entries above (Profiles, Audio, Video, Debug and Controls) have rows; for a name from elsewhere
// a caller should allow for a miss.
const std::unordered_map<std::string, SettingsCategoryInfo>& settings_category_info()
{
    static const std::unordered_map<std::string, SettingsCategoryInfo> table = [] {
        static const char* const kRows[][2] = {
            {"Display", "Resolution / fullscreen / scaling"},
            {"Video", "Graphics quality & effects"},
            {"Graphics", "Rendering presets"},
            {"Audio", "Volume / devices"},
            {"Controls", "Sensitivity / bindings"},
            {"Gameplay", "Difficulty / assists"},
            {"HUD", "HUD layout & minimap"},
            {"Accessibility", "Accessibility options"},
            {"Profiles", "Profile management"},
            {"Local Players", "Profiles, binds, and input devices"},
            {"Binds Profiles", "Manage binds profiles"},
            {"Saves", "Save slot management"},
            {"Cheats", "Cheats & sandbox"},
            {"Debug", "Debug & dev tools"},
        };
        std::unordered_map<std::string, SettingsCategoryInfo> rows;
        // The first column serves as both key and name, so the two cannot differ. Were a name
        // listed twice, emplace would keep the earlier row.
        for (const auto& row : kRows)
            rows.emplace(row[0], SettingsCategoryInfo{row[0], row[1]});
        return rows;
    }();
    return table;
}
