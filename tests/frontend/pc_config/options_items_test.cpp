/*
 * Checks the rows of the option pages: stepping a value, putting a page back to defaults, row
 * texts, row counts and help lines. A change is written to PcSettings and then leaves through
 * OptionsServices, where the fixture's own functions record saves, applies and the report consent
 * instead of touching a disk or window. Rows are named by page and row number, and on page 5 those
 * numbers shift when the report service is configured. The help tests at the end use no fixture;
 * the last one hands its lines to a Python script.
 */
#include "frontend/pc_config/options_items.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/pc_config/options_services.h"
#include "frontend/pc_config/pc_config_help.h"
#include "pc/settings/pc_settings.h"
#include "support/test_support.h"

namespace {

// Counts saves and applies and plays the report service, in place for one test.
class OptionsItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.save = [this](PcSettings&) { ++saves; };
        // Keeps the window flag of each apply, so the list shows both how many there were and
        // which asked for a window rebuild.
        services.apply = [this](PcSettings&, bool window) { applies.push_back(window); };
        // Reads the member at each call, so a test can switch reports on halfway through.
        services.reports_configured = [this] { return reports; };
        services.consent_state = [this] { return consent; };
        services.set_consent = [this](bool on) { consent = on ? 1 : 2; };
        // Only the address is handed over, and the functions capture this. Both die with the
        // fixture, which is why TearDown has to take the pointer back.
        set_options_services(&services);
    }
    void TearDown() override { set_options_services(nullptr); }

    OptionsServices services;
    int saves = 0;
    std::vector<bool> applies;
    bool reports = false;
    // 1 is on and 2 is off. At the starting 0 the row reads OFF, and a step turns it on.
    int consent = 0;
    PcSettings settings;
};

// One step on one row. changed covers the return value, the save and the apply together, as the
// three have to agree.
struct OptionsStepCase {
    const char* name;
    int page;
    int row;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*setup)(PcSettingsValues&);
    int direction;
    const char* value; // the row's value text afterwards
    bool changed;
    bool window; // the window rebuilt with the apply
};

TEST_F(OptionsItemsTest, StepsSnapsAndToggles)
{
    // A stored value that is not one of the steps first snaps to the nearest one, then moves.
    // Frame limit 100 lies 10 from 90 and 20 from 120, so it snaps to 90 and goes right to 120; 15
    // is as far from 0 as from 30, takes 0 and goes to 30. Render scale 62 snaps to 50 and can't
    // go lower, yet counts as changed because 62 was stored. DISPLAY MODE wraps round, while
    // sliders such as HUD SIZE stop at their ends.
    const std::vector<OptionsStepCase> cases = {
        {"FRAME LIMIT 60 right", 0, 4, [](PcSettingsValues& v) { v.frame_cap = 60; }, 1, "75", true, false},
        {"FRAME LIMIT MAX left stays", 0, 4, [](PcSettingsValues& v) { v.frame_cap = 0; }, -1, "MAX", false,
         false},
        {"FRAME LIMIT 100 snaps to 90, then 120", 0, 4, [](PcSettingsValues& v) { v.frame_cap = 100; }, 1,
         "120", true, false},
        {"FRAME LIMIT 15 ties to 0, then 30", 0, 4, [](PcSettingsValues& v) { v.frame_cap = 15; }, 1, "30",
         true, false},
        {"RENDER SCALE 62 snaps to 50 and stays", 1, 0,
         [](PcSettingsValues& v) { v.video.render_scale = 62; }, -1, "50", true, false},
        {"DISPLAY MODE WINDOW left", 0, 0, [](PcSettingsValues& v) { v.window_mode = 0; }, -1, "FULLSCREEN",
         true, true},
        {"DISPLAY MODE FULLSCREEN right", 0, 0, [](PcSettingsValues& v) { v.window_mode = 2; }, 1, "WINDOW",
         true, true},
        {"HUD SIZE 130 right", 0, 7, [](PcSettingsValues& v) { v.video.hud_size = 130; }, 1, "130", false,
         false},
        {"HUD WIDTH 0 right", 0, 6, [](PcSettingsValues& v) { v.video.hud_width = 0; }, 1, "10", true, false},
        {"BRIGHTNESS 150 left", 1, 4, [](PcSettingsValues& v) { v.video.brightness = 150; }, -1, "145", true,
         false},
        {"FIELD OF VIEW 130 right", 1, 7, [](PcSettingsValues& v) { v.video.fov = 130; }, 1, "130", false,
         false},
        {"TEXTURE FILTER 0 right", 1, 8, [](PcSettingsValues& v) { v.video.anisotropy = 0; }, 1,
         "ANISOTROPIC 2", true, false},
        {"VSYNC toggles left", 0, 3, [](PcSettingsValues& v) { v.video.vsync = 1; }, -1, "OFF", true, false},
        {"ANTI-ALIASING toggles right", 1, 1, [](PcSettingsValues& v) { v.video.fxaa = 0; }, 1, "FXAA", true,
         false},
        {"ASPECT", 1, 2, [](PcSettingsValues& v) { v.video.fit_43 = 0; }, 1, "4:3", true, false},
        {"MASTER VOLUME 100 right", 2, 0, [](PcSettingsValues& v) { v.master_volume = 100; }, 1, "100", false,
         false},
        {"MOUSE SPEED 10 left", 3, 0, [](PcSettingsValues& v) { v.mouse_sensitivity = 10; }, -1, "10", false,
         false},
        {"MOUSE UP DOWN", 3, 1, [](PcSettingsValues& v) { v.invert_y = 0; }, 1, "REVERSE", true, false},
        {"AIR TURN", 3, 2, [](PcSettingsValues& v) { v.air_turn_mouse = 1; }, 1, "KEYS", true, false},
        {"OUTER DEAD ZONE 30 right", 3, 6, [](PcSettingsValues& v) { v.outer_dead_zone = 30; }, 1, "30",
         false, false},
        {"LEFT DEAD ZONE 50 left", 3, 4, [](PcSettingsValues& v) { v.left_dead_zone = 50; }, -1, "45", true,
         false},
        {"STORY TALK", 5, 0, [](PcSettingsValues& v) { v.skip_conversations = 0; }, 1, "SKIP", true, false},
        {"PAUSE IN BACKGROUND", 5, 2, [](PcSettingsValues& v) { v.focus_pause = 1; }, 1, "OFF", true, false},
        {"STICK CALIBRATION is not a setting", 3, 7, [](PcSettingsValues&) {}, 1, "PAD", false, false},
        {"DEFAULT is not stepped", 0, 8, [](PcSettingsValues&) {}, 1, "", false, false},
        {"a row past the page", 0, 9, [](PcSettingsValues&) {}, 1, "", false, false},
        {"direction 0", 0, 4, [](PcSettingsValues& v) { v.frame_cap = 60; }, 0, "60", false, false},
    };
    for (const OptionsStepCase& c : cases) {
        // All cases share one fixture, so settings and counters start afresh for each.
        settings.values = PcSettingsValues{};
        saves = 0;
        applies.clear();
        c.setup(settings.values);
        EXPECT_EQ(options_apply_item(settings, c.page, c.row, c.direction), c.changed) << c.name;
        EXPECT_EQ(options_value_text(settings, c.page, c.row).value, c.value) << c.name;
        EXPECT_EQ(saves, c.changed ? 1 : 0) << c.name;
        // A step that changes nothing must neither save nor apply; one that does applies exactly
        // once.
        EXPECT_EQ(applies, c.changed ? std::vector<bool>{c.window} : std::vector<bool>{}) << c.name;
    }
}

TEST_F(OptionsItemsTest, RowTexts)
{
    settings.values.video.fov = 100;
    settings.values.video.brightness = 150;
    settings.values.video.anisotropy = 4;
    const OptionsItemText fov = options_value_text(settings, 1, 7);
    EXPECT_EQ(fov.name, "FIELD OF VIEW");
    EXPECT_EQ(fov.help,
              "How wide the fight camera sees, in degrees across a 16:9 screen. 82 is the original.");
    EXPECT_EQ(fov.value, "100");
    // The bar level is a percentage. 37 fits a bar from 82 to 130: (100 - 82) * 100 / 48 is 37.5,
    // cut to 37.
    EXPECT_EQ(fov.level, 37);
    EXPECT_EQ(options_value_text(settings, 1, 4).level, 100);
    EXPECT_EQ(options_value_text(settings, 1, 8).value, "ANISOTROPIC 4");
    // -1 means the row has no bar, as for this list of filters.
    EXPECT_EQ(options_value_text(settings, 1, 8).level, -1);
    settings.values.video.anisotropy = 0;
    EXPECT_EQ(options_value_text(settings, 1, 8).value, "TRILINEAR");

    // The window's rows in window mode: the stored size, no rate of its own.
    settings.values.window_width = 1280;
    settings.values.window_height = 720;
    const OptionsItemText size = options_value_text(settings, 0, 1);
    EXPECT_EQ(size.value, "1280x720");
    EXPECT_TRUE(size.arrows);
    EXPECT_FALSE(size.dimmed);
    const OptionsItemText rate = options_value_text(settings, 0, 2);
    EXPECT_EQ(rate.value, "DESKTOP");
    EXPECT_TRUE(rate.dimmed);
    EXPECT_FALSE(rate.arrows);
    // A dimmed row without arrows must refuse the step too, so that text and behaviour agree.
    EXPECT_FALSE(options_apply_item(settings, 0, 2, 1)) << "no rate steps outside fullscreen";
    settings.values.window_mode = 1;
    EXPECT_TRUE(options_value_text(settings, 0, 1).dimmed);
    EXPECT_FALSE(options_value_text(settings, 0, 1).arrows);
    EXPECT_FALSE(options_apply_item(settings, 0, 1, 1)) << "borderless takes the desktop's size";

    // Reports are off here, so row 3 of page 5 is CHEATS. It opens a page instead of stepping,
    // hence no arrows.
    const OptionsItemText bug_free = options_value_text(settings, 5, 3);
    EXPECT_EQ(bug_free.name, "CHEATS");
    EXPECT_EQ(bug_free.value, "OPEN");
    EXPECT_FALSE(bug_free.arrows);
    EXPECT_EQ(bug_free.icon, -1);
    // Page 4 has no rows of this kind. The answer is an item with an empty name, not a failure.
    const OptionsItemText none = options_value_text(settings, 4, 0);
    EXPECT_TRUE(none.name.empty());
    EXPECT_TRUE(none.arrows);
    EXPECT_EQ(none.level, -1);
}

TEST_F(OptionsItemsTest, RefreshRateTexts)
{
    // Two decimals are kept and trailing zeros dropped: 59.94 stays, while 60.004 rounds to 60.00
    // and shows as 60. Zero or less means no rate of its own.
    EXPECT_EQ(refresh_rate_text(59.94f), "59.94 HZ");
    EXPECT_EQ(refresh_rate_text(60.004f), "60 HZ");
    EXPECT_EQ(refresh_rate_text(144.0f), "144 HZ");
    EXPECT_EQ(refresh_rate_text(0.0f), "DESKTOP");
    EXPECT_EQ(refresh_rate_text(-1.0f), "DESKTOP");
}

TEST_F(OptionsItemsTest, PagesAndTheGameRowsWithAndWithoutReports)
{
    // The counts include the DEFAULT row where a page has one; it comes last, so page 0 with 9
    // rows has it at row 8.
    EXPECT_EQ(options_item_count(0), 9);
    EXPECT_EQ(options_item_count(1), 11);
    EXPECT_EQ(options_item_count(2), 6);
    EXPECT_EQ(options_item_count(3), 10);
    EXPECT_EQ(options_item_count(4), 0);
    EXPECT_EQ(options_item_count(5), 5);
    EXPECT_EQ(options_item_count(10), 0);
    EXPECT_EQ(options_cheats_row(), 3);
    EXPECT_TRUE(options_item_is_cheats(5, 3));
    EXPECT_FALSE(options_item_is_report_bug(5, 4));
    // Reports add two rows, CRASH REPORTS at 3 and the bug report at 4. CHEATS moves from 3 to 5,
    // so callers have to ask options_cheats_row instead of keeping a number.
    reports = true;
    EXPECT_EQ(options_item_count(5), 7);
    EXPECT_EQ(options_cheats_row(), 5);
    EXPECT_TRUE(options_item_is_cheats(5, 5));
    EXPECT_TRUE(options_item_is_report_bug(5, 4));
    EXPECT_EQ(options_value_text(settings, 5, 3).name, "CRASH REPORTS");
    EXPECT_EQ(options_value_text(settings, 5, 3).value, "OFF");

    EXPECT_TRUE(options_item_is_calibration(3, 7));
    EXPECT_FALSE(options_item_is_calibration(3, 8));
    EXPECT_TRUE(options_item_waits_next_fight(1, 3));
    EXPECT_TRUE(options_item_waits_next_fight(3, 3));
    EXPECT_FALSE(options_item_waits_next_fight(3, 4));
    EXPECT_TRUE(options_item_is_music(2, 4));
    EXPECT_EQ(options_music_page_count(), 4);
    // Page 2 has rows 0 to 5, so row 6 is past its end.
    EXPECT_FALSE(options_item_is_music(2, 6));
    EXPECT_FALSE(options_item_is_music(4, 4));
    EXPECT_EQ(cheats_item_count(), 10);
}

TEST_F(OptionsItemsTest, CrashReportsSetTheConsentWithoutSaving)
{
    reports = true;
    // The direction doesn't matter: the step flips the present state. Left turns the starting 0
    // into 1, then right turns 1 into 2.
    EXPECT_TRUE(options_apply_item(settings, 5, 3, -1));
    EXPECT_EQ(consent, 1);
    EXPECT_EQ(options_value_text(settings, 5, 3).value, "SEND");
    EXPECT_TRUE(options_apply_item(settings, 5, 3, 1));
    EXPECT_EQ(consent, 2);
    consent = 2;
    EXPECT_TRUE(options_apply_item(settings, 5, 3, 1));
    EXPECT_EQ(consent, 1) << "off turns on";
    // The consent goes through its own service and is no part of PcSettings, so nothing is saved
    // or applied.
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(applies.empty());
}

TEST_F(OptionsItemsTest, DefaultPutsOnePageBack)
{
    // A reference into settings, so it shows what each reset did.
    PcSettingsValues& v = settings.values;
    v.master_volume = 30;
    v.music_volume = 35;
    v.effects_volume = 40;
    v.mute_unfocused = 0;
    v.window_mode = 2;
    v.frame_cap = 144;
    EXPECT_FALSE(options_item_reset_page(settings, 2, 4)) << "only the DEFAULT row";
    EXPECT_TRUE(options_item_reset_page(settings, 2, 5));
    EXPECT_EQ(v.master_volume, 100);
    EXPECT_EQ(v.music_volume, 100);
    EXPECT_EQ(v.effects_volume, 100);
    EXPECT_EQ(v.mute_unfocused, 1);
    EXPECT_EQ(v.window_mode, 2) << "SOUND leaves the window alone";
    EXPECT_EQ(v.frame_cap, 144);
    // The sound page holds nothing that concerns the window, so its reset applies without a
    // rebuild; the reset of page 0 further down does ask for one.
    EXPECT_EQ(applies, std::vector<bool>{false});

    v.window_width = 1600;
    v.window_height = 900;
    v.fullscreen_width = 1920;
    v.fullscreen_height = 1080;
    v.fullscreen_refresh = 144.0f;
    v.video.vsync = 0;
    v.show_fps = 1;
    v.video.hud_width = 30;
    v.video.hud_size = 70;
    v.video.fov = 120;
    EXPECT_TRUE(options_item_reset_page(settings, 0, 8));
    EXPECT_EQ(v.window_mode, 0);
    // A size of 0 means none is stored. The fullscreen size and rate go back to 0 in the same way.
    EXPECT_EQ(v.window_width, 0);
    EXPECT_EQ(v.window_height, 0);
    EXPECT_EQ(v.fullscreen_width, 0);
    EXPECT_EQ(v.fullscreen_height, 0);
    EXPECT_EQ(v.fullscreen_refresh, 0.0f);
    EXPECT_EQ(v.video.vsync, 1);
    EXPECT_EQ(v.frame_cap, 0);
    EXPECT_EQ(v.show_fps, 0);
    EXPECT_EQ(v.video.hud_width, 100);
    EXPECT_EQ(v.video.hud_size, 100);
    // The field of view was changed along with the HUD values but belongs to page 1, so the reset
    // of page 0 must leave it.
    EXPECT_EQ(v.video.fov, 120) << "a PICTURE setting";
    EXPECT_EQ(applies, (std::vector<bool>{false, true}));
    EXPECT_EQ(saves, 2);

    v.video.render_scale = 200;
    v.video.fit_43 = 1;
    v.video.anisotropy = 16;
    v.video.soft_focus = 0;
    v.video.fxaa = 1;
    v.video.brightness = 50;
    v.video.flashes = 0;
    v.video.camera_shake = 0;
    v.safe_area = 1;
    EXPECT_TRUE(options_item_reset_page(settings, 1, 10));
    // Comparing the whole struct also covers vsync and the HUD values put back by page 0 above.
    EXPECT_EQ(v.video, RenderSettings{});
    EXPECT_EQ(v.safe_area, 0);

    v.mouse_sensitivity = 300;
    v.invert_y = 1;
    v.air_turn_mouse = 0;
    v.double_tap_step = 0;
    v.vibration = 0;
    v.left_dead_zone = 5;
    v.right_dead_zone = 5;
    v.outer_dead_zone = 30;
    v.focus_pause = 0;
    v.skip_conversations = 1;
    v.skip_battle_chatter = 1;
    EXPECT_TRUE(options_item_reset_page(settings, 3, 9));
    // Row 4 is DEFAULT only while reports are off; with them page 5 has 7 rows and its last is 6.
    EXPECT_TRUE(options_item_reset_page(settings, 5, 4));
    // By now pages 0, 1, 2, 3 and 5 have each been reset, so everything must equal a fresh set. A
    // setting changed in this test but missing from its page's reset fails here.
    EXPECT_EQ(v, PcSettingsValues{});
}

TEST(PcConfigHelp, PageTexts)
{
    EXPECT_EQ(pc_config_page_help(2), "Set the PC's volumes over the original's.");
    EXPECT_EQ(pc_config_page_help(10), "Cheats and cheaper prices for this game.");
    // Pages without a help line of their own share this text, and so do numbers out of range such
    // as -1 and 11.
    for (const int page : {6, 8, 9, -1, 11})
        EXPECT_EQ(pc_config_page_help(page), "Return to the options.") << page;
}

TEST(PcConfigHelp, FullWidthOfASpaceAndB)
{
    // The indent of 1 gives the first wide space. Then "A", the space and "b" each become their
    // wide form, 0x41 + 0xFEE0 being 0xFF21 for "A", and four wide spaces close the line.
    EXPECT_EQ(fullwidth_help_line("A b", 1), "\u3000\uFF21\u3000\uFF42\u3000\u3000\u3000\u3000");
    EXPECT_EQ(fullwidth_help_line("\t~", 0), "\t\uFF5E\u3000\u3000\u3000\u3000") << "other bytes stay";
}

} // namespace

namespace {

TEST(PcConfigHelp, FullWidthLinesMapBackUnderNfkc)
{
    qt_test::TempDir dir;
    struct WideLine {
        std::string line;
        std::string plain;
        int indent;
    };
    // All the ASCII signs and digits, with letters from both ends of the alphabet, to catch a
    // conversion range that stops one character short.
    const std::string ascii = "!\"#$%&'()*+,-./0123456789:;<=>?@ABCXYZ[\\]^_`abcxyz{|}~";
    // Each entry pairs a wide line with the plain text it must map back to and its indent.
    // pc_config_help_text comes with its indent of 30 already in place.
    const std::vector<WideLine> lines = {
        {fullwidth_help_line(pc_config_page_help(1), 34), pc_config_page_help(1), 34},
        {pc_config_help_text(), "Set the screen, picture, sound and controls of this PC.", 30},
        {fullwidth_help_line(ascii, 0), ascii, 0},
    };
    for (const auto& [line, plain, indent] : lines) {
        const std::string line_path = (dir / "line.txt").string();
        const std::string plain_path = (dir / "plain.txt").string();
        // The lines go through files, so quotes, backslashes and other signs in the text never
        // reach the shell.
        qt_test::write_file(line_path, line);
        qt_test::write_file(plain_path, plain);
        const std::string run = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_PC_CONFIG_TEST_DIR +
                                "/check_fullwidth.py " + line_path + " " + plain_path + " " +
                                std::to_string(indent);
        // The script's verdict is its exit status; 0 means the wide line matched the plain one.
        EXPECT_EQ(std::system(run.c_str()), 0) << plain;
    }
}

} // namespace
