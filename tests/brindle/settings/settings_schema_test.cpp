/*
 * Checks how registering schema entries shapes the stored settings. register_settings_schema puts
 * the entries into a registry shared by the whole process, then fills defaults into the top-level
 * settings and into every stored profile, and writes the results to their files. Tests that need
 * old values therefore write the file first, then register, and then look at both the context and
 * the file. The last test goes through the framework's own schema, its categories and its
 * resolution presets.
 */
#include "brindle/settings/settings_schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "brindle/core/brindle_context.h"
#include "brindle/settings/framework_settings_schema.h"
#include "brindle/settings/game_settings_file.h"
#include "brindle/settings/top_level_settings_file.h"
#include "brindle/support/data_folder.h"

namespace {

using SettingsSchema = brindle_test::DataFolderTest;

// The registry is process-wide: each test registers keys of its own.
SettingSchemaEntry entry(const std::string& key, std::int32_t scope, SettingValue default_value,
                         std::int32_t kind = SettingKind::slider)
{
    SettingSchemaEntry e;
    e.key = key;
    e.scope = scope;
    e.kind = kind;
    e.default_value = std::move(default_value);
    return e;
}

// Gives the size of the list when the key isn't there, so a test that uses the result as an index
// must have registered the key first.
std::size_t index_of(const std::string& key)
{
    const auto& list = settings_schema_registry();
    return static_cast<std::size_t>(
        std::find_if(list.begin(), list.end(), [&key](const SettingSchemaEntry& e) { return e.key == key; }) -
        list.begin());
}

TEST_F(SettingsSchema, FreshEntryDefaults)
{
    // The untouched entry describes a range from 0 to 1, and its default is the int 0 and not a
    // float.
    const SettingSchemaEntry e;
    EXPECT_EQ(e.max, 1.0f);
    EXPECT_EQ(e.display_scale, 1.0f);
    EXPECT_EQ(e.display_precision, 3);
    EXPECT_EQ(e.min, 0.0f);
    EXPECT_EQ(e.step, 0.0f);
    EXPECT_EQ(e.default_value, SettingValue{std::int32_t{0}});
}

TEST_F(SettingsSchema, ReRegistrationReplacesInPlace)
{
    BrindleContext context;
    register_settings_schema(context,
                             {entry("t1.a", 0, SettingValue{1.0f}), entry("t1.b", 0, SettingValue{2.0f})});
    const std::size_t at = index_of("t1.a");
    // The default changes from a float to a string and the kind from slider to choice, so the
    // whole entry has to be replaced and not just parts of it.
    SettingSchemaEntry changed = entry("t1.a", 0, SettingValue{std::string("x")}, SettingKind::choice);
    changed.categories = {"Video"};
    register_settings_schema(context, {changed});
    EXPECT_EQ(index_of("t1.a"), at);
    EXPECT_EQ(settings_schema_registry()[at], changed);
    // t1.b still follows directly. Had the old t1.a been removed and the new one added at the end,
    // t1.b would have moved up.
    EXPECT_EQ(index_of("t1.b"), at + 1);
}

// Values of another kind get the default; a right kind is never touched; wrong kinds
// are written back to the file.
TEST_F(SettingsSchema, TopLevelDefaultsByKind)
{
    // Stored before the context exists, so that the registration finds these values in the file.
    SettingsStore stored;
    stored.set_string("t2.int", "text");
    stored.set_int("t2.low", -50);
    stored.set_int("t2.keep.unregistered", 3);
    ASSERT_TRUE(save_top_level_settings(stored));
    BrindleContext context;
    SettingSchemaEntry low = entry("t2.low", 0, SettingValue{std::int32_t{5}}, SettingKind::toggle);
    low.min = 0.0f;
    register_settings_schema(context,
                             {entry("t2.int", 0, SettingValue{std::int32_t{4}}, SettingKind::toggle), low,
                              entry("t2.new", 0, SettingValue{std::string("d")}, SettingKind::choice)});
    const SettingsStore back = read_top_level_settings();
    // The string under t2.int is of the wrong kind and gives way to the default 4. The -50 is kept
    // although the entry's min is 0, because registering looks at the kind and not at the range.
    EXPECT_EQ(back.get_int("t2.int", 0), 4);
    EXPECT_EQ(back.get_int("t2.low", 0), -50);
    EXPECT_EQ(back.get_string("t2.new", ""), "d");
    // A key that nobody registered has to survive the rewrite of the file.
    EXPECT_EQ(back.get_int("t2.keep.unregistered", 0), 3);
    // The context and the file must hold the same after a registration.
    EXPECT_EQ(context.settings.top_level, back);
}

// A whole-number volume from an older file is kept as the float of the same value, not
// replaced by the default.
TEST_F(SettingsSchema, SliderKeepsAStoredWholeNumber)
{
    qt_test::write_file(file(kTopLevelSettingsFile),
                        "(top_level_game_settings (values (key \"t3.volume\" 0) (key \"t3.choice\" 60)))");
    BrindleContext context;
    register_settings_schema(context,
                             {entry("t3.volume", 0, SettingValue{0.8f}),
                              entry("t3.choice", 0, SettingValue{std::string("0")}, SettingKind::choice)});
    // The stored int 0 becomes 0.0. The fallback equals the default 0.8, so a lost or replaced
    // value would both show up as 0.8.
    EXPECT_EQ(context.settings.top_level.get_float("t3.volume", 0.8f), 0.0f);
    EXPECT_EQ(context.settings.top_level.find("t3.volume")->kind(), SettingValueKind::Float);
    // Only sliders get this conversion here: the int 60 under a choice with a string default is
    // replaced by "0".
    EXPECT_EQ(context.settings.top_level.get_string("t3.choice", ""), "0");
}

// The other way round: a slider with a whole-number default that finds a whole number
// written as a float keeps that number as the int; a fraction is no whole number and
// takes the default.
TEST_F(SettingsSchema, WholeNumberSliderKeepsAStoredFloat)
{
    // Both numbers are read as floats, while the entries below have the int default 50. 30.0 can
    // become 30 without loss, but 30.5 can't and ends up as 50.
    qt_test::write_file(file(kTopLevelSettingsFile),
                        "(top_level_game_settings (values (key \"t5.zone\" 30.0) (key \"t5.half\" 30.5)))");
    BrindleContext context;
    register_settings_schema(context, {entry("t5.zone", 0, SettingValue{std::int32_t{50}}),
                                       entry("t5.half", 0, SettingValue{std::int32_t{50}})});
    EXPECT_EQ(context.settings.top_level.find("t5.zone")->kind(), SettingValueKind::Int);
    EXPECT_EQ(context.settings.top_level.get_int("t5.zone", 0), 30);
    EXPECT_EQ(context.settings.top_level.get_int("t5.half", 0), 50);
    // The converted value has to be in the file too, not only in the context.
    EXPECT_EQ(read_top_level_settings().get_int("t5.zone", 0), 30);
}

TEST_F(SettingsSchema, ProfileDefaultsAndUntouchedProfiles)
{
    // Both profiles start without values, so the registration below has to add t4.p to each of
    // them.
    GameSettingsProfile full;
    full.id = 11;
    full.name = "full";
    GameSettingsProfile lacking;
    lacking.id = 12;
    lacking.name = "lacking";
    ASSERT_TRUE(write_game_settings({full, lacking}));
    BrindleContext context;
    register_settings_schema(context,
                             {entry("t4.p", 1, SettingValue{0.5f}), entry("t4.top", 0, SettingValue{0.5f})});
    // Now every stored profile holds the key; a second registration writes nothing.
    const auto written = std::filesystem::last_write_time(file(kGameSettingsFile));
    // Text and write time are both kept, because a rewrite with the same text would show in the
    // time alone.
    const std::string before = qt_test::read_file(file(kGameSettingsFile));
    ASSERT_EQ(context.settings.game_settings_profiles.size(), 2u);
    for (const GameSettingsProfile& p : context.settings.game_settings_profiles)
        EXPECT_EQ(p.get_float("t4.p", 0.0f), 0.5f);
    // With the file gone, its return at the end proves that registering an empty list still runs
    // the filling of defaults.
    std::filesystem::remove(file(kTopLevelSettingsFile));
    register_settings_schema(context, {});
    EXPECT_EQ(qt_test::read_file(file(kGameSettingsFile)), before);
    EXPECT_EQ(std::filesystem::last_write_time(file(kGameSettingsFile)), written);
    // The empty registration still filled the top-level defaults again.
    EXPECT_TRUE(std::filesystem::exists(file(kTopLevelSettingsFile)));
}

TEST_F(SettingsSchema, FrameworkSchema)
{
    BrindleContext context;
    // This registers the framework's entries and fills their defaults, which the checks on
    // context.settings.top_level below depend on.
    build_framework_settings_schema(context);
    const std::vector<SettingSchemaEntry> list = framework_settings_schema(context);
    // Several checks below use fixed positions in this list, so adding or moving an entry means
    // adjusting them along with the counts.
    ASSERT_EQ(list.size(), 26u);
    EXPECT_EQ(list[0].key, "brindle.localization.language");
    EXPECT_EQ(list[25].key, "brindle.input.invert_y_axis");
    const std::size_t top =
        static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const SettingSchemaEntry& e) {
            return e.scope == SettingScope::top_level;
        }));
    // 23 of the 26 entries are top-level ones, and the other three have a different scope.
    EXPECT_EQ(top, 23u);
    EXPECT_EQ(context.settings.top_level.get_string("brindle.video.window_mode", ""), "fullscreen");
    EXPECT_EQ(context.settings.top_level.get_int("brindle.video.vsync", 0), 1);
    EXPECT_EQ(context.settings.top_level.get_float("brindle.audio.music_volume", 0.0f), 0.8f);
    EXPECT_EQ(context.settings.top_level.get_float("brindle.audio.master_volume", 0.0f), 1.0f);
    for (const SettingSchemaEntry& e : list) {
        if (e.scope == SettingScope::top_level) {
            // find() tells a missing key from a stored one, which a getter with a fallback would
            // hide.
            EXPECT_NE(context.settings.top_level.find(e.key), nullptr) << e.key;
        }
    }
    const SettingSchemaEntry& fullscreen = list[9];
    EXPECT_EQ(fullscreen.key, "brindle.video.fullscreen_display_mode");
    // No display has been listed here, so the desktop is the one choice there is.
    EXPECT_EQ(fullscreen.choices, (std::vector<SettingChoice>{{"desktop", "Desktop Default"}}));
    EXPECT_EQ(list[1].order, -100);
    EXPECT_EQ(list[15].categories, (std::vector<std::string>{"Video", "Debug"}));
    const std::vector<SettingChoice> sizes = resolution_presets();
    ASSERT_EQ(sizes.size(), 35u);
    EXPECT_EQ(sizes[0], (SettingChoice{"1280x720", "1280x720 (720p)"}));
    EXPECT_EQ(sizes[32], (SettingChoice{"1668x2388", "1668x2388 (iPad Pro 11\")"}));
    EXPECT_EQ(settings_category_info().size(), 14u);
    EXPECT_EQ(settings_category_info().at("Local Players").description, "Profiles, binds, and input devices");
    // General has no entry of its own in this map, although entries without a category are grouped
    // under that name in the player's view.
    EXPECT_EQ(settings_category_info().count("General"), 0u);
}

} // namespace
