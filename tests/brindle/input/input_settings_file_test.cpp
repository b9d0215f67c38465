/*
 * Checks how input settings profiles are written to a text file, read back and guarded against bad
 * input. Writing replaces the whole file with the given list, while saving takes one profile,
 * refuses some ids and names, and keeps earlier profiles unless the file cannot be parsed. The
 * reader is more lenient than the saver, so a file edited by hand can hold profiles that a save
 * would turn down.
 */
#include "brindle/input/input_settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/support/data_folder.h"

namespace {

using InputSettingsFile = brindle_test::DataFolderTest;

// Leaves the other fields at their defaults, the values spelled out in the text that ExactText
// expects.
InputSettingsProfile settings_profile(std::int32_t id, const std::string& name)
{
    InputSettingsProfile p;
    p.id = id;
    p.name = name;
    return p;
}

TEST_F(InputSettingsFile, ExactText)
{
    ASSERT_TRUE(write_input_settings({settings_profile(12345678, "DefaultInputSettings")}));
    // The order of the fields, the indents and the number format are all fixed. Flags are written
    // as 0 or 1 and floats in short form, 0.15 and not the longer digits of the stored float.
    EXPECT_EQ(qt_test::read_file(file(kInputSettingsFile)), "(input_settings_profiles\n"
                                                            "  (profile\n"
                                                            "    (id 12345678)\n"
                                                            "    (name \"DefaultInputSettings\")\n"
                                                            "    (mouse_sensitivity 1)\n"
                                                            "    (mouse_invert_x 0)\n"
                                                            "    (mouse_invert_y 0)\n"
                                                            "    (controller_sensitivity 1)\n"
                                                            "    (stick_deadzone 0.15)\n"
                                                            "    (trigger_threshold 0.1)\n"
                                                            "    (controller_invert_x 0)\n"
                                                            "    (controller_invert_y 0)\n"
                                                            "    (vibration_enabled 1)\n"
                                                            "    (vibration_strength 1)\n"
                                                            "  )\n"
                                                            ")\n");
    // Comparing whole profiles shows that the short float text reads back to exactly the same
    // value.
    EXPECT_EQ(parse_input_settings(),
              std::vector<InputSettingsProfile>{settings_profile(12345678, "DefaultInputSettings")});
    // An empty list still writes the outer form, so the file exists and can be parsed.
    ASSERT_TRUE(write_input_settings({}));
    EXPECT_EQ(qt_test::read_file(file(kInputSettingsFile)), "(input_settings_profiles\n)\n");
}

TEST_F(InputSettingsFile, ReaderRules)
{
    // A profile needs both an id and a name, so the first two are dropped, and the entry with
    // another tag is skipped. The last two stay: the reader accepts id 0 and an empty name, and it
    // does not merge entries with equal ids.
    qt_test::write_file(file(kInputSettingsFile),
                        "(input_settings_profiles\n"
                        "  (profile (id 1))\n"
                        "  (profile (name \"no id\"))\n"
                        "  (other (id 2) (name \"x\"))\n"
                        "  (profile (id 0) (name \"\") (mouse_invert_y 2) (vibration_enabled 0)\n"
                        "           (mouse_invert_x 0.7) (stick_deadzone 0.3))\n"
                        "  (profile (id 0) (name \"\")))\n");
    const std::vector<InputSettingsProfile> back = parse_input_settings();
    ASSERT_EQ(back.size(), 2u);
    // Flags do not have to be 0 or 1: 2 reads as true, but 0.7 reads as false.
    EXPECT_TRUE(back[0].mouse_invert_y);
    EXPECT_FALSE(back[0].vibration_enabled);
    EXPECT_FALSE(back[0].mouse_invert_x);
    EXPECT_EQ(back[0].stick_deadzone, 0.3f);
    // Fields that the text leaves out take their defaults, not zeros, so vibration stays enabled.
    EXPECT_EQ(back[1], settings_profile(0, ""));
    EXPECT_TRUE(back[1].vibration_enabled);
}

TEST_F(InputSettingsFile, SaveRulesAndTheDefaultProfile)
{
    const InputSettingsProfile made = default_input_settings_profile();
    EXPECT_EQ(made.name, "DefaultInputSettings");
    // The default profile's id always has eight digits, so the test checks the range and not one
    // value.
    EXPECT_GE(made.id, 10000000);
    EXPECT_LE(made.id, 99999999);
    InputSettingsProfile other = settings_profile(5, "other");
    other.vibration_strength = 0.25f;
    ASSERT_TRUE(save_input_settings(other));
    // Kept to prove that a refused save leaves the file unchanged byte for byte.
    const std::string before = qt_test::read_file(file(kInputSettingsFile));
    // A save is refused for the reserved default name, for id 0 and for an empty name. Each call
    // breaks one rule and is valid otherwise.
    EXPECT_FALSE(save_input_settings(settings_profile(5, "DefaultInputSettings")));
    EXPECT_FALSE(save_input_settings(settings_profile(0, "zero")));
    EXPECT_FALSE(save_input_settings(settings_profile(6, "")));
    EXPECT_EQ(qt_test::read_file(file(kInputSettingsFile)), before);
    EXPECT_TRUE(save_input_settings(settings_profile(5, "renamed")));
    EXPECT_EQ(get_input_settings_profile(5).name, "renamed");
    // An unknown id gives a profile with id -1 and zeroed fields instead of the usual defaults.
    // Callers have to look at the id before using the values, as a sensitivity of 0 would stop all
    // movement.
    const InputSettingsProfile none = get_input_settings_profile(77);
    EXPECT_EQ(none.id, -1);
    EXPECT_EQ(none.mouse_sensitivity, 0.0f);
    EXPECT_FALSE(none.vibration_enabled);
    BrindleContext context;
    EXPECT_TRUE(context.load_input_settings());
    EXPECT_EQ(context.settings.input_settings_profiles.size(), 2u);
}

TEST_F(InputSettingsFile, DamagedFileIsKeptAside)
{
    // Two closing brackets are missing, so the text cannot be parsed.
    qt_test::write_file(file(kInputSettingsFile), "(input_settings_profiles (profile (id 1) (name \"a\")");
    ::testing::internal::CaptureStderr();
    // The save still succeeds: the damaged file stays under a ".bad" name and a new one is
    // started. Profile "a" is not rescued from it, so "b" is alone in the new file.
    EXPECT_TRUE(save_input_settings(settings_profile(2, "b")));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[input_settings] Failed to parse " + file(kInputSettingsFile).string()),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(file(std::string(kInputSettingsFile) + ".bad")));
    EXPECT_EQ(parse_input_settings(), std::vector<InputSettingsProfile>{settings_profile(2, "b")});
}

} // namespace
