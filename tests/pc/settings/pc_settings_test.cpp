/*
 * Checks how the PC settings are loaded from the framework's stores, cleaned up, published as a
 * text summary and saved again. Most values live as keys in the top-level store, while the input
 * and story values belong to player 0's profiles. Loading accepts loose or damaged text and brings
 * it into range, and saving writes the cleaned form back, so a load followed by a save can change
 * or remove a key. Restarts are played by reading the saved file into the store of a second
 * handle.
 */
#include "pc/settings/pc_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "brindle/api/brindle.h"
#include "brindle/api/brindle_start_config.h"
#include "brindle/api/game_settings_profile.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/input/input_settings_file.h"
#include "brindle/settings/top_level_settings_file.h"
#include "report/report_settings.h"
#include "support/test_support.h"

namespace {

// A framework handle whose folders point into a fresh temporary folder.
class PcSettingsTest : public ::testing::Test {
protected:
    // Folders come before the handle, and settings_ gets the handle's address last. The handle is
    // created but not started; the tests fill its store themselves.
    void SetUp() override
    {
        BrindleStartConfig config;
        config.data_dir = (dir_.path() / "data").string();
        configure_project_paths(config);
        brindle_create(&handle_);
        settings_.framework = &handle_;
    }
    void TearDown() override { configure_project_paths(BrindleStartConfig{}); }

    // Refers to the handle's own store, so a test can plant any raw value that load_pc_settings
    // will then read, without going through a save.
    SettingsStore& store() { return brindle_context(&handle_).settings.top_level; }
    std::string summary(const std::string& key) const
    {
        for (const auto& [k, v] : pc_settings_summary(settings_.values)) {
            if (k == key)
                return v;
        }
        // A marker instead of an empty string, so a missing key reads differently from one whose
        // value is empty.
        return "(missing)";
    }
    // The same idea for the store: "(absent)" is what the tables below expect when a save removed
    // the key.
    std::string stored(const std::string& key) { return store().get_string(key, "(absent)"); }
    std::filesystem::path top_level_file() const { return dir_.path() / "data" / kTopLevelSettingsFile; }

    // Members are destroyed in reverse order, so settings_, which points at handle_, goes first
    // and the folder goes last.
    qt_test::TempDir dir_;
    BrindleHandle handle_;
    PcSettings settings_;
};

TEST_F(PcSettingsTest, EmptySettingsTakeTheDefaultsAndPublishTheSummary)
{
    settings_.values.frame_cap = 77; // loading replaces it with the default
    load_pc_settings(settings_);
    EXPECT_EQ(settings_.values, PcSettingsValues{});
    const auto published = report_settings();
    // Also guards front() and back() below, which must not be called on an empty list. Adding a
    // published setting means raising this number.
    ASSERT_EQ(published.size(), 34u);
    EXPECT_EQ(published.front().first, "video.window_mode");
    EXPECT_EQ(published.back().first, "input.outer_dead_zone");
    // A sample of the defaults as text; "0x0" is the window size that means the start-up size.
    const std::pair<const char*, const char*> expected[] = {
        {"video.window_mode", "windowed"},
        {"video.window_size", "0x0"},
        {"video.fullscreen_mode", "desktop"},
        {"video.vsync", "on"},
        {"video.frame_cap", "0"},
        {"audio.fight_music", "default"},
        {"video.antialias", "off"},
        {"input.left_dead_zone", "50"},
        {"game.focus_pause", "on"},
        {"game.story_skip", "off"},
        {"input.vibration_strength", "100"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(summary(key), value) << key;
}

TEST_F(PcSettingsTest, FrameCapIsReadLenientlyAndClamped)
{
    struct Case {
        const char* what;
        SettingValue value;
        std::int32_t loaded;
    };
    // The result always lands in 0 to 1000. Text is read as a leading number: "  +42fps" skips the
    // spaces, takes the sign and digits and stops at the f, giving 42, while "fast" has no digits
    // and gives 0. The value 1e20 does not fit a 32-bit integer, so it has to saturate instead of
    // being converted directly, and then clamps to 1000.
    const Case cases[] = {
        {"float rounds half away", SettingValue{59.5f}, 60},
        {"string", SettingValue{std::string("75")}, 75},
        {"negative string clamps", SettingValue{std::string("-3")}, 0},
        {"int above the range", SettingValue{std::int32_t{5000}}, 1000},
        {"string with space and tail", SettingValue{std::string("  +42fps")}, 42},
        {"string without digits", SettingValue{std::string("fast")}, 0},
        {"vector gives the default", SettingValue{SettingVec2{3.0f, 4.0f}}, 0},
        {"huge float saturates", SettingValue{1e20f}, 1000},
    };
    for (const Case& c : cases) {
        store().set("gravelstorm.video.frame_cap", c.value);
        load_pc_settings(settings_);
        EXPECT_EQ(settings_.values.frame_cap, c.loaded) << c.what;
    }
}

TEST_F(PcSettingsTest, WindowAndFullscreenTextsReadAndWriteBack)
{
    struct Case {
        const char* key;
        const char* stored;
        const char* saved; // "(absent)": the key is gone after the save
    };
    // Each row is loaded and saved once. A window size drops its refresh part, a fullscreen rate
    // loses its trailing zeros, and a fullscreen mode with a zero side becomes "desktop". Words
    // are matched with their case, so "FXAA" falls back to "off" while "fxaa" is kept.
    const Case cases[] = {
        {"gravelstorm.video.window_size", "1280x720@60", "1280x720"},
        // A zero size means the start-up size; keeping the old text would bring it back.
        {"gravelstorm.video.window_size", "1280x", "(absent)"},
        {"gravelstorm.video.window_size", "0x720", "(absent)"},
        {"gravelstorm.video.fullscreen_mode", "1920x1080@59.940", "1920x1080@59.94"},
        {"gravelstorm.video.fullscreen_mode", "1920x1080@144.000", "1920x1080@144"},
        {"gravelstorm.video.fullscreen_mode", "1920x1080", "1920x1080"},
        {"gravelstorm.video.fullscreen_mode", "desktop", "desktop"},
        {"gravelstorm.video.fullscreen_mode", "0x1080@60", "desktop"},
        {"gravelstorm.video.antialias", "FXAA", "off"},
        {"gravelstorm.video.antialias", "fxaa", "fxaa"},
        {"gravelstorm.audio.fight_music", "Shuffle", "default"},
        {"gravelstorm.audio.fight_music", "repeat", "repeat"},
        {"gravelstorm.video.window_mode", "fullscreen", "fullscreen"},
        {"gravelstorm.video.window_mode", "Borderless", "windowed"},
    };
    for (const Case& c : cases) {
        // Both the store and the values start clean for each row, since several rows share a key
        // and an earlier result could otherwise pass for this one.
        store().clear();
        store().set_string(c.key, c.stored);
        settings_.values = PcSettingsValues{};
        load_pc_settings(settings_);
        save_pc_settings(settings_);
        EXPECT_EQ(stored(c.key), c.saved) << c.key << " " << c.stored;
    }
}

TEST_F(PcSettingsTest, DisplayTextSplitsAtTheLastAt)
{
    struct Case {
        const char* stored;
        const char* name;
        std::int32_t x;
        std::int32_t y;
    };
    // Splitting at the last @ lets a display name contain one: "Panel@A@-1920,0" gives "Panel@A"
    // at -1920,0. If the name is empty or the position is not two numbers, the whole text is
    // dropped, so "Panel@5" leaves no name either.
    const Case cases[] = {
        {"Panel@A@-1920,0", "Panel@A", -1920, 0},
        {"Panel", "", 0, 0},
        {"@0,0", "", 0, 0},
        {"Panel@x", "", 0, 0},
        {"Panel@5", "", 0, 0},
    };
    for (const Case& c : cases) {
        store().set_string("gravelstorm.video.display", c.stored);
        // Stale values are planted first: text that cannot be read must clear them, not leave the
        // old display in place.
        settings_.values.display_name = "old";
        settings_.values.display_x = 9;
        load_pc_settings(settings_);
        EXPECT_EQ(settings_.values.display_name, c.name) << c.stored;
        EXPECT_EQ(settings_.values.display_x, c.x) << c.stored;
        EXPECT_EQ(settings_.values.display_y, c.y) << c.stored;
    }
    // Stored again because the last row left "Panel@5" behind. A good text has to come back
    // unchanged from a load and a save.
    store().set_string("gravelstorm.video.display", "Panel@A@-1920,0");
    load_pc_settings(settings_);
    save_pc_settings(settings_);
    EXPECT_EQ(stored("gravelstorm.video.display"), "Panel@A@-1920,0");
}

TEST(FormatDisplayMode, TrailingZerosAndPointGo)
{
    struct Case {
        std::int32_t w, h;
        float hz;
        const char* text;
    };
    // Only zeros after the decimal point are trimmed: 100.0 stays "100" and 75.5 keeps its 5. A
    // refresh of zero or below leaves out the @ part altogether.
    const Case cases[] = {
        {1920, 1080, 59.94f, "1920x1080@59.94"}, {1920, 1080, 75.5f, "1920x1080@75.5"},
        {1920, 1080, 60.0f, "1920x1080@60"},     {1920, 1080, 100.0f, "1920x1080@100"},
        {1280, 720, 0.0f, "1280x720"},           {1280, 720, -5.0f, "1280x720"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(format_display_mode(c.w, c.h, c.hz), c.text);
}

TEST_F(PcSettingsTest, SaveWritesTheFileAndARestartReadsTheSameValues)
{
    // A reference, not a copy: the edits go into settings_.values, which is saved, and v is what
    // the restarted values are compared with.
    PcSettingsValues& v = settings_.values;
    v.window_mode = 2;
    v.window_width = 1600;
    v.window_height = 900;
    v.fullscreen_width = 2560;
    v.fullscreen_height = 1440;
    v.fullscreen_refresh = 143.5f;
    v.display_name = "Left";
    v.display_x = -2560;
    v.frame_cap = 144;
    v.show_fps = 1;
    v.video.vsync = 0;
    v.video.fxaa = 1;
    v.video.fov = 100;
    v.master_volume = 30;
    v.mute_unfocused = 0;
    v.fight_music = 1;
    v.focus_pause = 0;
    save_pc_settings(settings_);
    const std::string first = qt_test::read_file(top_level_file());
    // Looks at the raw file text, so the key's name and the written form of the mode are fixed
    // here, not just the round trip.
    EXPECT_NE(first.find("(key \"gravelstorm.video.fullscreen_mode\" \"2560x1440@143.5\")"),
              std::string::npos)
        << first;
    save_pc_settings(settings_);
    EXPECT_EQ(qt_test::read_file(top_level_file()), first) << "a second save with no change writes the same";

    // A restart: a fresh framework reads the file, and loading gives the same values.
    BrindleHandle restarted;
    brindle_create(&restarted);
    // Only the top-level store is restored on this path, without any player profile. The values
    // changed above are therefore ones kept in that store; a dead zone, for instance, would not
    // come back this way.
    brindle_context(&restarted).settings.top_level = read_top_level_settings();
    PcSettings again;
    again.framework = &restarted;
    load_pc_settings(again);
    // Compares the whole struct, so a value that is saved but not loaded, or the reverse, fails
    // here even though it is not named.
    EXPECT_EQ(again.values, v);
}

TEST_F(PcSettingsTest, ResetToTheStartUpSizeSurvivesARestart)
{
    settings_.values.window_width = 1600;
    settings_.values.window_height = 900;
    // Puts a real size in the file first, so that the second save has an old key to get rid of.
    save_pc_settings(settings_);
    settings_.values.window_width = 0; // the screen page's reset
    settings_.values.window_height = 0;
    // Zero has to remove the stored size. If the save merely skipped it, 1600x900 would return at
    // the next start.
    save_pc_settings(settings_);
    BrindleHandle restarted;
    brindle_create(&restarted);
    brindle_context(&restarted).settings.top_level = read_top_level_settings();
    PcSettings again;
    again.framework = &restarted;
    load_pc_settings(again);
    EXPECT_EQ(again.values.window_width, 0);
    EXPECT_EQ(again.values.window_height, 0);
}

TEST_F(PcSettingsTest, PlayerProfilesCarryTheInputAndStoryValues)
{
    BrindleContext& context = brindle_context(&handle_);
    InputSettingsProfile input;
    input.id = 20000001;
    input.name = "Tuned";
    // Profiles hold fractions while the settings hold percents: 0.05 becomes 5, which is below the
    // least value of 10, and 0.5 becomes 50.
    input.mouse_sensitivity = 0.05f;
    input.vibration_strength = 0.5f;
    input.mouse_invert_y = true;
    // The profile and the player must both exist before the player can be given the profile by its
    // id.
    context.settings.input_settings_profiles.push_back(input);
    context.add_local_player();
    ASSERT_TRUE(context.set_player_input_settings(0, input.id));

    load_pc_settings(settings_);
    EXPECT_EQ(settings_.values.mouse_sensitivity, 10); // 5 clamped to the least
    EXPECT_EQ(settings_.values.vibration, 50);
    EXPECT_EQ(settings_.values.invert_y, 1);

    settings_.values.left_dead_zone = 20;
    settings_.values.skip_conversations = 1;
    save_pc_settings(settings_);
    // The clamped 10 is written back as 0.1, so loading and saving replaces the 0.05 that the
    // profile held.
    EXPECT_FLOAT_EQ(context.player_input_settings(0)->mouse_sensitivity, 0.1f);
    GameSettingsProfile* profile = player0_game_settings_profile(&handle_, false);
    ASSERT_NE(profile, nullptr) << "saving makes player 0's game-settings profile";
    EXPECT_EQ(profile->get_int("gravelstorm.input.left_dead_zone", 0), 20);
    EXPECT_EQ(profile->get_string("gravelstorm.story.conversations", ""), "skip");

    // Below the least value of 5, so loading raises it to 5.
    profile->set_int("gravelstorm.input.left_dead_zone", 2);
    profile->set_float("gravelstorm.input.right_dead_zone", 20.0f); // a slider the view resolved
    profile->set_string("gravelstorm.input.outer_dead_zone", "20"); // another kind: the default
    load_pc_settings(settings_);
    EXPECT_EQ(settings_.values.left_dead_zone, 5);
    EXPECT_EQ(settings_.values.right_dead_zone, 20);
    // Dead zones are stricter than the frame cap, which reads numbers out of text: here the string
    // "20" is not converted, and the default 0 is used.
    EXPECT_EQ(settings_.values.outer_dead_zone, 0);
    EXPECT_EQ(settings_.values.skip_conversations, 1);
}

TEST(PcSettingsNoFramework, KeepsTheValuesAndStillPublishes)
{
    PcSettings settings;
    // No framework is set in this test, so there is no store to read or write: 33 has to survive
    // both calls, where a load with an empty store would have reset it to the default.
    settings.values.frame_cap = 33;
    load_pc_settings(settings);
    save_pc_settings(settings);
    EXPECT_EQ(settings.values.frame_cap, 33);
    bool found = false;
    // The published list is global, so it is searched for both the key and this test's value; the
    // key alone could be left from an earlier test.
    for (const auto& [k, v] : report_settings())
        found = found || (k == "video.frame_cap" && v == "33");
    EXPECT_TRUE(found);
}

TEST(PcSettingsFromStores, WithoutAProfileTheProfileValuesStay)
{
    SettingsStore top_level;
    top_level.set_string("gravelstorm.video.window_size", "800x600");
    top_level.set_string("gravelstorm.video.frame_cap", "5000 fps");
    GameSettingsProfile profile;
    profile.set_int("gravelstorm.input.left_dead_zone", 3);
    PcSettingsValues values;
    values.left_dead_zone = 20;
    // With a null profile only the top-level values are taken: the size is read and "5000 fps"
    // clamps to 1000, while the dead zone keeps the caller's 20 instead of going back to its
    // default.
    pc_settings_values_from_stores(top_level, nullptr, values);
    EXPECT_EQ(values.window_width, 800);
    EXPECT_EQ(values.window_height, 600);
    EXPECT_EQ(values.frame_cap, 1000);
    EXPECT_EQ(values.left_dead_zone, 20);
    // The same stores with a profile: now the stored 3 replaces the 20 and is raised to the least
    // value of 5.
    pc_settings_values_from_stores(top_level, &profile, values);
    EXPECT_EQ(values.left_dead_zone, 5);
}

} // namespace
