/*
 * Checks how one parsed s-expression node becomes a setting value. A single list holds one sample
 * per rule, and each is looked up by its position, so a new sample belongs at the end.
 */
#include "brindle/settings/setting_value_sexp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"

using namespace bsexp;

namespace {

TEST(SexpSettingValue, Rules)
{
    SexpDocument doc = sexp_parse_text("(\"hi\" 3 1.5 (vec2 1 2.5) (vec2 1) (vec2 1 q) yes (vec2 1 2 3) "
                                       "(other 1 2) 3000000000 -7 (\"vec2\" 1 2) "
                                       "() 1e40 +7 2147483648 1e3)");
    ASSERT_TRUE(doc.ok);
    const SexpRef l = sexp_top_form(doc, 0);
    // Counts from 0, in the order of the text above.
    auto at = [&](std::uint32_t i) { return sexp_setting_value(sexp_nth_child(l, i)); };
    EXPECT_EQ(at(0), SettingValue{std::string("hi")});
    EXPECT_EQ(at(0)->kind(), SettingValueKind::String);
    EXPECT_EQ(at(1), SettingValue{std::int32_t{3}});
    EXPECT_EQ(at(1)->kind(), SettingValueKind::Int);
    EXPECT_EQ(at(2), SettingValue{1.5f});
    EXPECT_EQ(at(2)->kind(), SettingValueKind::Float);
    EXPECT_EQ(at(3), (SettingValue{SettingVec2{1.0f, 2.5f}}));
    EXPECT_EQ(at(3)->kind(), SettingValueKind::Vec2);
    // No value comes from a vec2 with one number, a vec2 with a part that isn't a number, or a
    // bare symbol. Numbers after the second are ignored, as in (vec2 1 2 3).
    EXPECT_EQ(at(4), std::nullopt);
    EXPECT_EQ(at(5), std::nullopt);
    EXPECT_EQ(at(6), std::nullopt);
    EXPECT_EQ(at(7), (SettingValue{SettingVec2{1.0f, 2.0f}}));
    EXPECT_EQ(at(8), std::nullopt);
    EXPECT_EQ(at(9), SettingValue{3e9f}); // integer text out of int32: a float
    EXPECT_EQ(at(10), SettingValue{std::int32_t{-7}});
    // The quoted "vec2" is a string and not a symbol, so it can't head a vector.
    EXPECT_EQ(at(11), std::nullopt);
    EXPECT_EQ(at(12), std::nullopt);
    // 1e40 is past the largest float and gives infinity, not nullopt.
    EXPECT_TRUE(std::isinf(std::get<float>(at(13)->value)));
    EXPECT_EQ(at(14), SettingValue{7.0f}); // the int form takes no plus sign
    EXPECT_EQ(at(15), SettingValue{2147483648.0f});
    EXPECT_EQ(at(16), SettingValue{1000.0f});
    EXPECT_EQ(sexp_setting_value(SexpRef{}), std::nullopt);
    EXPECT_EQ(sexp_setting_value(doc.storage.get(), sexp_nth_child(l, 1).index),
              SettingValue{std::int32_t{3}});
}

} // namespace
