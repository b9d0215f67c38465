// The whole file against an independent model in Python, from the same poked bytes.

#include <algorithm>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "effects_fixture.h"
#include "effects_random.h"
#include "extract/effects/effects_file.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace {

// Saves the image's bytes to a temporary file and hands the model that file with the virtual
// address of the first section, then returns what the command printed. The quotes keep paths with
// spaces in one piece.
std::string effects_model_text(const XbeImage& xbe)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "section.bin", std::string(xbe.bytes.begin(), xbe.bytes.end()));
    int status = 0;
    const std::string out = disc_test::command_output(
        std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_EFFECTS_MODEL + "' " +
            std::to_string(xbe.sections.at(0).virtual_address) + " '" + (dir / "section.bin").string() + "'",
        status);
    // A failing exit is recorded but doesn't stop the test, so the caller still compares whatever
    // text came out.
    EXPECT_EQ(status, 0) << out;
    return out;
}

TEST(EffectsModel, TheFileEqualsTheModelsByteForByte)
{
    for (std::uint32_t seed = 11; seed <= 13; ++seed) {
        SCOPED_TRACE(seed);
        effects_test::EffectsXbe x;
        effects_test::effects_random_fill(x, seed);
        // Hand cases on top: a name with bytes above 127, 1.1 and 0.1, unread bytes set.
        effects_test::poke_u32(x.xbe, 0x20C8B0 + 4 * 61, x.text("\xE9t\xC3\xA9 \"q\""));
        // The fill's floats in this table are quarters, which a float holds exactly. 1.1 and 0.1
        // get rounded, so both writers must agree on their decimal digits.
        effects_test::poke_f32(x.xbe, 0x22E370, 1.1f);
        effects_test::poke_f32(x.xbe, 0x2325F8, 0.1f);
        effects_test::poke_u32(x.xbe, 0x215D68 + 0x1C, 0xFFFFFFFF);
        const std::string text = extract::effects_file_text(x.xbe).text;
        const std::string model = effects_model_text(x.xbe);
        EXPECT_EQ(text.size(), model.size());
        // A truth check keeps two whole files out of the failure message. The four-iterator
        // mismatch stops at the shorter text, so unequal lengths are fine.
        EXPECT_TRUE(text == model)
            << "first difference at byte "
            << std::mismatch(text.begin(), text.end(), model.begin(), model.end()).first - text.begin();
    }
    // Nothing at the table addresses.
    effects_test::EffectsXbe empty;
    EXPECT_EQ(extract::effects_file_text(empty.xbe).text, effects_model_text(empty.xbe));
}

} // namespace
