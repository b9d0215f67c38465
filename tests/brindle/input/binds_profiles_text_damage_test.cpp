/*
 * Damages a valid binds text at random and checks that the reader either refuses it cleanly or
 * keeps only storable profiles. Each round makes a few single-character edits to a new copy of the
 * seed text and reads the result. A refusal must come with notes and no profiles. An accepted text
 * has its profiles checked for ids, names, repeated binds and finite shaping, then goes through
 * write, read and write again, where both written texts must match.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "brindle/input/bind_equality.h"
#include "brindle/input/binds_profiles_text.h"

namespace {

// Holds escaped quotes, a bare name, both action keys and optional shaping, so that the edits can
// land on many kinds of input.
constexpr const char* kSeed =
    "(binds_profiles\n"
    "  (profile (id 10000000) (name \"Pad \\\"one\\\"\")\n"
    "    (button_binds (bind (device_button 111) (action 4)) (bind (device_button 2) "
    "(brindle_action 5)))\n"
    "    (analog_1d_binds (bind (device_axis 1) (axis_1d 2) (scale 0.5) (deadzone 0.1)))\n"
    "    (analog_2d_binds (bind (device_stick 0) (axis_2d 1) (scale_x -1) (deadzone "
    "0.2))))\n"
    "  (profile (id 12) (name Keys) (button_binds (bind (device_button 22) (action 9)))))\n";

// Compares each pair once through the same_bind overload for the bind type. The cost is quadratic,
// which is fine for lists this short.
template <typename Bind>
bool has_duplicates(const std::vector<Bind>& binds)
{
    for (std::size_t i = 0; i < binds.size(); ++i)
        for (std::size_t j = i + 1; j < binds.size(); ++j)
            if (same_bind(binds[i], binds[j]))
                return true;
    return false;
}

template <typename Bind>
bool all_finite(const std::vector<Bind>& binds)
{
    for (const Bind& bind : binds)
        if (!bind_is_finite(bind))
            return false;
    return true;
}

// Whatever a damaged file holds, what the reader keeps is storable and the writer's
// text of it reads back to the same text.
TEST(BindsProfilesTextDamage, ReaderKeepsOnlyWhatTheWriterCanRepeat)
{
    const std::string seed = kSeed;
    // Mostly characters the format itself uses, so that edits break structure and numbers and not
    // just names. The letters can also spell nan and inf.
    const std::string alphabet = "()\" \n\\;#-+.e0123456789abdinfsx_";
    std::mt19937 random(31337);
    int read_whole = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = seed;
        std::uniform_int_distribution<int> edits(1, 6);
        for (int e = edits(random); e > 0; --e) {
            // The upper bound is inclusive and is taken anew for each edit, as the length changes.
            // A position equal to the size appends on insert; the erase and replace cases have no
            // character there and leave the text alone.
            std::uniform_int_distribution<std::size_t> at(0, text.size());
            const std::size_t pos = at(random);
            std::uniform_int_distribution<int> how(0, 2);
            const char byte =
                alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
            switch (how(random)) {
            case 0:
                text.insert(pos, 1, byte);
                break;
            case 1:
                if (pos < text.size())
                    text.erase(pos, 1);
                break;
            default:
                if (pos < text.size())
                    text[pos] = byte;
                break;
            }
        }
        const BindsProfilesLoad load = read_binds_profile(text, kBindsProfilesRootName);
        if (!load.ok) {
            EXPECT_TRUE(load.profiles.empty()) << text;
            EXPECT_FALSE(load.notes.empty()) << text;
            continue;
        }
        ++read_whole;
        for (const BindsProfile& profile : load.profiles) {
            ASSERT_GT(profile.id, 0) << text;
            ASSERT_FALSE(profile.name.empty()) << text;
            ASSERT_FALSE(has_duplicates(profile.button_binds())) << text;
            ASSERT_FALSE(has_duplicates(profile.axis_1d_binds_list())) << text;
            ASSERT_FALSE(has_duplicates(profile.axis_2d_binds_list())) << text;
            ASSERT_TRUE(all_finite(profile.axis_1d_binds_list())) << text;
            ASSERT_TRUE(all_finite(profile.axis_2d_binds_list())) << text;
        }
        std::string once;
        // The comparison is between texts and not profiles, because the writer shortens floats to
        // six significant digits. A value may change on the first write but must stay put from
        // then on.
        write_binds_profile(load.profiles, kBindsProfilesRootName, once);
        const BindsProfilesLoad again = read_binds_profile(once, kBindsProfilesRootName);
        ASSERT_TRUE(again.ok) << once;
        // A note here would mean the writer produced something the reader skips.
        ASSERT_TRUE(again.notes.empty()) << once;
        std::string twice;
        write_binds_profile(again.profiles, kBindsProfilesRootName, twice);
        ASSERT_EQ(twice, once) << text;
    }
    // Half the damaged texts still parse, so the checks above ran often.
    EXPECT_GT(read_whole, 1000) << read_whole;
}

} // namespace
