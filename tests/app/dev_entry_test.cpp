#include <gtest/gtest.h>

#include "app/dev_entry.h"

namespace {

TEST(DevEntry, ParsesAWholeNumberWithinTheLoadouts)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
        bool error;
    };
    const Case cases[] = {
        {nullptr, std::nullopt, false},
        {"0", 0, false},
        {"11", 11, false},
        {"12", std::nullopt, true},
        {"-1", std::nullopt, true},
        {"4x", std::nullopt, true},
        {"", std::nullopt, true},
        {"99999999999999999999", std::nullopt, true},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parse_dev_entry(c.text, 12, error), c.value) << (c.text ? c.text : "(unset)");
        EXPECT_EQ(!error.empty(), c.error) << error;
    }
    std::string error;
    parse_dev_entry("12", 12, error);
    EXPECT_EQ(error, "dev: GRAVELSTORM_DEV_ENTRY 12 names no loadout (0..11)");
    const std::string long_text(5000, '7');
    parse_dev_entry(long_text.c_str(), 12, error);
    EXPECT_EQ(error,
              "dev: GRAVELSTORM_DEV_ENTRY \"" + std::string(80, '7') + "...\" is not a decimal number");
}

} // namespace
