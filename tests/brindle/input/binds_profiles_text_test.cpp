/*
 * Pins down the text form of binds profiles: the exact layout the writer produces, what the reader
 * accepts, and what it skips with or without a note. Most tests go through two helpers, one that
 * writes profiles to a string and one that flattens the reader's notes into comparable lines.
 * Float formatting has tests of its own, against a table, against printf and under a comma-decimal
 * locale. The round trips compare shaping values by their written form, since the text keeps fewer
 * digits than a float holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "brindle/input/binds_profiles_text.h"
#include "support/comma_decimal_locale.h"
#include "support/test_support.h"

namespace {

// The layout is compared byte for byte, so indentation, closing parentheses on their own lines and
// the final newline all count. Shaping at its default is absent: the 1D bind has no deadzone and
// the 2D bind has no scales.
constexpr const char* kExample = R"((binds_profiles
  (profile
    (id 10000000)
    (name "Pad")
    (button_binds
      (bind (device_button 111) (action 4))
    )
    (analog_1d_binds
      (bind (device_axis 1) (axis_1d 2) (scale 0.5))
    )
    (analog_2d_binds
      (bind (device_stick 0) (axis_2d 1) (deadzone 0.2))
    )
  )
)
)";

// The same profile as kExample, with the defaults the text leaves out given in full: scale 1 and
// dead zone 0.
BindsProfile example_profile()
{
    BindsProfile profile(10000000, "Pad");
    profile.add_button_bind({111, 4});
    profile.add_axis_1d_bind({1, 2, 0.5f, 0.0f});
    profile.add_axis_2d_bind({0, 1, 1.0f, 1.0f, 0.2f});
    return profile;
}

std::string written(const std::vector<BindsProfile>& profiles)
{
    // Starts non-empty to show that the writer replaces the string's content and doesn't append to
    // it.
    std::string text = "left over";
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(write_binds_profile(profiles, kBindsProfilesRootName, text));
    return text;
}

// Joins message and position into one string, such as "missing closing ')' @2:3", so that a whole
// note list can be checked with one comparison.
std::vector<std::string> note_texts(const BindsProfilesLoad& load)
{
    std::vector<std::string> out;
    for (const BindsNote& note : load.notes)
        out.push_back(note.message + " @" + std::to_string(note.line) + ":" + std::to_string(note.column));
    return out;
}

TEST(BindsProfilesText, WritesTheExampleExactly)
{
    EXPECT_EQ(written({example_profile()}), kExample);
}

TEST(BindsProfilesText, ReadsTheExampleFieldByField)
{
    const BindsProfilesLoad load = read_binds_profile(kExample, kBindsProfilesRootName);
    ASSERT_TRUE(load.ok);
    EXPECT_TRUE(load.notes.empty());
    EXPECT_TRUE(load.issues.empty());
    ASSERT_EQ(load.profiles.size(), 1u);
    const BindsProfile& p = load.profiles[0];
    EXPECT_EQ(p.id, 10000000);
    EXPECT_EQ(p.name, "Pad");
    ASSERT_EQ(p.button_binds().size(), 1u);
    EXPECT_EQ(p.button_binds()[0].code, 111);
    EXPECT_EQ(p.button_binds()[0].action, 4);
    ASSERT_EQ(p.axis_1d_binds_list().size(), 1u);
    EXPECT_EQ(p.axis_1d_binds_list()[0].code, 1);
    EXPECT_EQ(p.axis_1d_binds_list()[0].axis, 2);
    // Exact float comparison holds here: 0.5 has an exact binary form, and reading "0.2" must give
    // the same nearest float as the literal 0.2f.
    EXPECT_EQ(p.axis_1d_binds_list()[0].scale, 0.5f);
    EXPECT_EQ(p.axis_1d_binds_list()[0].dead_zone, 0.0f);
    ASSERT_EQ(p.axis_2d_binds_list().size(), 1u);
    EXPECT_EQ(p.axis_2d_binds_list()[0].scale_x, 1.0f);
    EXPECT_EQ(p.axis_2d_binds_list()[0].scale_y, 1.0f);
    EXPECT_EQ(p.axis_2d_binds_list()[0].dead_zone, 0.2f);
    // The lookup by axis must be filled while reading, not just the plain list.
    EXPECT_EQ(p.binds_for_axis_2d(1).size(), 1u);
    // And back to the same text.
    EXPECT_EQ(written(load.profiles), kExample);
}

TEST(BindsProfilesText, EmptyListsAndEmptyProfiles)
{
    // No profiles is still a successful write and yields a bare root form, not an empty string.
    EXPECT_EQ(written({}), "(binds_profiles\n)\n");
    EXPECT_EQ(written({BindsProfile(3, "Quote\" back\\ tab\t")}), "(binds_profiles\n"
                                                                  "  (profile\n"
                                                                  "    (id 3)\n"
                                                                  "    (name \"Quote\\\" back\\\\ tab\\t\")\n"
                                                                  "    (button_binds\n"
                                                                  "    )\n"
                                                                  "    (analog_1d_binds\n"
                                                                  "    )\n"
                                                                  "    (analog_2d_binds\n"
                                                                  "    )\n"
                                                                  "  )\n"
                                                                  ")\n");
}

// Each shaping value is left out on its own, so one bind can show scale_y without scale_x. All
// binds of a kind share a source code and differ in target, which keeps them distinct.
TEST(BindsProfilesText, ShapingWrittenOnlyAwayFromItsDefault)
{
    BindsProfile profile(1, "P");
    profile.add_axis_1d_bind({7, 2, 1.0f, 0.0f});
    profile.add_axis_1d_bind({7, 3, -1.0f, 0.0f});
    // A dead zone this small must still be written, so the check against the default can't be a
    // loose one.
    profile.add_axis_1d_bind({7, 4, 1.0f, 0.00001f});
    profile.add_axis_2d_bind({5, 1, 1.0f, -1.0f, 0.0f});
    profile.add_axis_2d_bind({5, 2, 2000000.0f, 1.0f, 0.0001f});
    const std::string text = written({profile});
    EXPECT_NE(text.find("      (bind (device_axis 7) (axis_1d 2))\n"), std::string::npos) << text;
    EXPECT_NE(text.find("      (bind (device_axis 7) (axis_1d 3) (scale -1))\n"), std::string::npos) << text;
    EXPECT_NE(text.find("      (bind (device_axis 7) (axis_1d 4) (deadzone 1e-05))\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("      (bind (device_stick 5) (axis_2d 1) (scale_y -1))\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("      (bind (device_stick 5) (axis_2d 2) (scale_x 2e+06) (deadzone 0.0001))\n"),
              std::string::npos)
        << text;
}

TEST(BindsProfilesText, FloatFormsTable)
{
    struct Case {
        float value;
        const char* text;
    };
    // Six significant digits with trailing zeros dropped. The exponent form starts below 1e-4 and
    // from 1e6 up: 0.0001 and 100000 stay plain, while 0.00001 becomes 1e-05 and 2000000 becomes
    // 2e+06. 123456789 is rounded to 1.23457e+08.
    const Case cases[] = {
        {1.5f, "1.5"},         {0.1f, "0.1"},     {0.0001f, "0.0001"},        {0.00001f, "1e-05"},
        {2000000.0f, "2e+06"}, {-1.0f, "-1"},     {100000.0f, "100000"},      {123456789.0f, "1.23457e+08"},
        {0.2f, "0.2"},         {1e-30f, "1e-30"}, {0.333333343f, "0.333333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(binds_float_text(c.value), c.text) << c.text;
}

TEST(BindsProfilesText, FloatFormsAgreeWithPrintf)
{
    // The C library's %g, in the C locale, is the reference form.
    std::mt19937 random(7);
    // Mantissa times a power of ten from -8 to 8 spreads the values over many magnitudes, on both
    // sides of the points where %g changes form.
    std::uniform_real_distribution<float> mantissa(-10.0f, 10.0f);
    std::uniform_int_distribution<int> exponent(-8, 8);
    for (int i = 0; i < 2000; ++i) {
        const float value = mantissa(random) * std::pow(10.0f, static_cast<float>(exponent(random)));
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", static_cast<double>(value));
        ASSERT_EQ(binds_float_text(value), expected) << value;
    }
}

TEST(BindsProfilesText, FloatFormsIgnoreTheLocale)
{
    // The locale object lives to the end of the test, so both the write and the read run under it.
    // A machine without such a locale skips the test and doesn't fail it.
    qt_test::CommaDecimalLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no comma-decimal locale";
    EXPECT_EQ(written({example_profile()}), kExample);
    const BindsProfilesLoad load = read_binds_profile(kExample, kBindsProfilesRootName);
    ASSERT_EQ(load.profiles.size(), 1u);
    // A parser that followed the locale would stop at the point in "0.5" and give 0.
    EXPECT_EQ(load.profiles[0].axis_1d_binds_list()[0].scale, 0.5f);
}

TEST(BindsProfilesText, RoundTripKeepsProfilesAndOrder)
{
    std::mt19937 random(99);
    // The range takes in negative codes and targets, which must survive the trip as well.
    std::uniform_int_distribution<std::int32_t> small(-3, 140);
    std::uniform_real_distribution<float> shape(-3.0f, 3.0f);
    std::vector<BindsProfile> profiles;
    for (int p = 0; p < 4; ++p) {
        BindsProfile profile(10000000 + p, "Profile " + std::to_string(p));
        for (int i = 0; i < 12; ++i) {
            // Values in a braced list are evaluated left to right, so the code is drawn before the
            // action and a given generator yields the same binds on each run.
            profile.add_button_bind({small(random), small(random)});
            profile.add_axis_1d_bind({small(random), small(random), shape(random), shape(random)});
            profile.add_axis_2d_bind(
                {small(random), small(random), shape(random), shape(random), shape(random)});
        }
        profiles.push_back(profile);
    }
    const std::string text = written(profiles);
    const BindsProfilesLoad load = read_binds_profile(text, kBindsProfilesRootName);
    ASSERT_TRUE(load.ok);
    ASSERT_EQ(load.profiles.size(), profiles.size());
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        const BindsProfile& a = profiles[p];
        const BindsProfile& b = load.profiles[p];
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.name, b.name);
        // The sizes are asserted first because the loops below index both profiles by the first
        // one's length.
        ASSERT_EQ(a.button_binds().size(), b.button_binds().size());
        ASSERT_EQ(a.axis_1d_binds_list().size(), b.axis_1d_binds_list().size());
        ASSERT_EQ(a.axis_2d_binds_list().size(), b.axis_2d_binds_list().size());
        for (std::size_t i = 0; i < a.button_binds().size(); ++i) {
            EXPECT_EQ(a.button_binds()[i].code, b.button_binds()[i].code);
            EXPECT_EQ(a.button_binds()[i].action, b.button_binds()[i].action);
        }
        for (std::size_t i = 0; i < a.axis_1d_binds_list().size(); ++i) {
            const Axis1dBind& x = a.axis_1d_binds_list()[i];
            const Axis1dBind& y = b.axis_1d_binds_list()[i];
            EXPECT_EQ(x.code, y.code);
            // Shaping is compared as text because only six digits are stored: 0.333333343 is
            // written as 0.333333, which reads back as a slightly different float.
            EXPECT_EQ(binds_float_text(x.scale), binds_float_text(y.scale));
            EXPECT_EQ(binds_float_text(x.dead_zone), binds_float_text(y.dead_zone));
        }
        for (std::size_t i = 0; i < a.axis_2d_binds_list().size(); ++i) {
            const Axis2dBind& x = a.axis_2d_binds_list()[i];
            const Axis2dBind& y = b.axis_2d_binds_list()[i];
            EXPECT_EQ(x.axis, y.axis);
            EXPECT_EQ(binds_float_text(x.scale_y), binds_float_text(y.scale_y));
        }
    }
    // What the reader gives, written again, is the same text.
    EXPECT_EQ(written(load.profiles), text);
}

TEST(BindsProfilesText, OlderKeysFixture)
{
    const std::string text =
        qt_test::read_file(qt_test::fixtures_dir() / "brindle" / "binds" / "older_keys.lisp");
    const BindsProfilesLoad load = read_binds_profile(text, kBindsProfilesRootName);
    ASSERT_TRUE(load.ok);
    // The streamed part is evaluated only when the expectation fails, and then there is at least
    // one note for [0] to reach.
    EXPECT_TRUE(load.notes.empty()) << note_texts(load)[0];
    ASSERT_EQ(load.profiles.size(), 1u);
    BindsProfile expected(10000001, "Old pad");
    expected.add_button_bind({111, 4});
    expected.add_button_bind({112, 5});
    expected.add_button_bind({113, 6}); // action wins over brindle_action
    // (action 8) without device_button is skipped although brindle_action is there.
    expected.add_axis_1d_bind({1, 2, 0.5f, 0.0f});
    expected.add_axis_1d_bind({0, 0, 1.0f, 0.0f});
    expected.add_axis_2d_bind({0, 1, 1.0f, 1.0f, 0.2f});
    expected.add_axis_2d_bind({2, 2, 1.0f, -1.0f, 0.0f});
    // Compared as a whole profile, so a wrong order or an extra bind fails too; the written form
    // is shown to make the difference visible.
    EXPECT_TRUE(identical_binds_profiles(load.profiles[0], expected)) << written(load.profiles);
    // Written back with today's keys.
    EXPECT_EQ(written(load.profiles), written({expected}));
}

// Six profiles are refused: zero id, negative id, empty name, no id, an id beyond 32 bits and a
// fractional id. An unquoted name is accepted, and a form that isn't a profile is passed over
// without a note.
TEST(BindsProfilesText, SkippedProfilesAreNoted)
{
    const char* text = "(binds_profiles\n"
                       "  (profile (id 0) (name \"Zero\"))\n"
                       "  (profile (id -4) (name \"Negative\"))\n"
                       "  (profile (id 12) (name \"\"))\n"
                       "  (profile (name \"No id\"))\n"
                       "  (profile (id 99999999999) (name \"Too big\"))\n"
                       "  (profile (id 1.5) (name \"Not whole\"))\n"
                       "  (profile (id 7) (name Bare))\n"
                       "  (profile (id 7) (name \"Again\"))\n"
                       "  (other (id 8) (name \"Not a profile\"))\n"
                       ")\n";
    const BindsProfilesLoad load = read_binds_profile(text, kBindsProfilesRootName);
    ASSERT_TRUE(load.ok);
    ASSERT_EQ(load.profiles.size(), 2u); // same ids both kept, in file order
    EXPECT_EQ(load.profiles[0].name, "Bare");
    EXPECT_EQ(load.profiles[1].name, "Again");
    // The notes carry position 1:1 whichever line the skipped profile is on, so they are
    // identical.
    EXPECT_EQ(note_texts(load), std::vector<std::string>(6, "skipped profile with missing id or name @1:1"));
}

// Forms ahead of the root are passed over and the first match wins. The second binds_profiles form
// isn't merged in, so profile 6 doesn't appear.
TEST(BindsProfilesText, RootFormLookup)
{
    const char* later = "(other 1)\n(binds_profiles (profile (id 5) (name \"A\")))\n"
                        "(binds_profiles (profile (id 6) (name \"B\")))\n";
    const BindsProfilesLoad found = read_binds_profile(later, kBindsProfilesRootName);
    ASSERT_TRUE(found.ok);
    ASSERT_EQ(found.profiles.size(), 1u);
    EXPECT_EQ(found.profiles[0].id, 5);

    // The root name has to be a bare word: the same name in quotes at the head of a form doesn't
    // count. With no form to point at, the note sits at 1:1.
    const BindsProfilesLoad missing =
        read_binds_profile("(\"binds_profiles\")\n(input_profiles)\n", kBindsProfilesRootName);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(note_texts(missing), std::vector<std::string>{"missing input profiles root form @1:1"});

    const BindsProfilesLoad broken =
        read_binds_profile("(binds_profiles\n  (profile (id 5)\n", kBindsProfilesRootName);
    EXPECT_FALSE(broken.ok);
    EXPECT_TRUE(broken.profiles.empty());
    EXPECT_EQ(note_texts(broken), std::vector<std::string>{"missing closing ')' @2:3"});
}

// Of the button binds, the first has no action, the second has a code that isn't a number, the
// fourth repeats the third and the fifth has the wrong head, which leaves {1, 2} and {4, 4}. The
// first 1D bind lacks its device_axis and the 2D bind its axis_2d. None of this adds a note.
TEST(BindsProfilesText, BindsMissingWhatTheyNeedAreSkippedSilently)
{
    const char* text =
        "(binds_profiles (profile (id 5) (name \"A\")\n"
        "  (button_binds (bind (device_button 1)) (bind (device_button x) (action 2))\n"
        "                (bind (device_button 1) (action 2)) (bind (device_button 1) (action 2))\n"
        "                (notbind (device_button 3) (action 3)) (bind (device_button 4) (action 4)))\n"
        "  (analog_1d_binds (bind (axis_1d 1)) (bind (device_axis 2) (axis_1d 2) (scale x) (deadzone "
        "\"0.5\")))\n"
        "  (analog_2d_binds (bind (device_stick 1)))))\n";
    const BindsProfilesLoad load = read_binds_profile(text, kBindsProfilesRootName);
    ASSERT_TRUE(load.ok);
    EXPECT_TRUE(load.notes.empty());
    ASSERT_EQ(load.profiles.size(), 1u);
    BindsProfile expected(5, "A");
    expected.add_button_bind({1, 2});
    expected.add_button_bind({4, 4});
    // Applies to the bare x and to the quoted "0.5" alike; a bad shaping value doesn't cost the
    // bind, unlike a bad code.
    expected.add_axis_1d_bind({2, 2, 1.0f, 0.0f}); // values that are not numbers take their defaults
    EXPECT_TRUE(identical_binds_profiles(load.profiles[0], expected)) << written(load.profiles);
}

// Covers nan and infinity in several spellings, and 1e40, which is a proper number but lies beyond
// the float range of about 3.4e38. These drop the bind, whereas a word that isn't a number falls
// back to the default.
TEST(BindsProfilesText, NonFiniteShapingIsRefusedWithANote)
{
    const char* text = "(binds_profiles (profile (id 5) (name \"A\")\n"
                       "  (analog_1d_binds (bind (device_axis 1) (axis_1d 2) (scale nan))\n"
                       "                   (bind (device_axis 1) (axis_1d 3) (deadzone -inf))\n"
                       "                   (bind (device_axis 1) (axis_1d 4) (scale 1e40))\n"
                       "                   (bind (device_axis 1) (axis_1d 5) (scale 0.5)))\n"
                       "  (analog_2d_binds (bind (device_stick 0) (axis_2d 1) (scale_y -NaN))\n"
                       "                   (bind (device_stick 0) (axis_2d 2) (deadzone Infinity)))))\n";
    const BindsProfilesLoad load = read_binds_profile(text, kBindsProfilesRootName);
    ASSERT_TRUE(load.ok);
    // The expected vector is wrapped in parentheses because the macro would otherwise split it at
    // the commas inside the braces.
    EXPECT_EQ(note_texts(load),
              (std::vector<std::string>{
                  "skipped bind with a non-finite scale or dead zone: source 1 target 2 @1:1",
                  "skipped bind with a non-finite scale or dead zone: source 1 target 3 @1:1",
                  "skipped bind with a non-finite scale or dead zone: source 1 target 4 @1:1",
                  "skipped bind with a non-finite scale or dead zone: source 0 target 1 @1:1",
                  "skipped bind with a non-finite scale or dead zone: source 0 target 2 @1:1",
              }));
    ASSERT_EQ(load.profiles.size(), 1u);
    ASSERT_EQ(load.profiles[0].axis_1d_binds_list().size(), 1u);
    // Target 5 has the one finite scale, so a refused bind doesn't take its neighbours or its
    // profile with it.
    EXPECT_EQ(load.profiles[0].axis_1d_binds_list()[0].axis, 5);
    EXPECT_TRUE(load.profiles[0].axis_2d_binds_list().empty());
}

} // namespace
