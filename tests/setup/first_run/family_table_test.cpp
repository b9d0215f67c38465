/*
 * Pins the table of extract families: its order, names, labels, weights and expected counts, and
 * the lookups by row number and by name. Row numbers index the table directly, so a row that is
 * added, removed or moved has to be changed here too.
 */
#include "setup/first_run/family_table.h"

#include <gtest/gtest.h>

#include <string>

TEST(FamilyTable, SeventeenRowsInRunOrder)
{
    struct Row {
        const char* name;
        const char* label;
        int weight;
        int expected;
    };
    const Row rows[] = {
        {"textures", "Pictures", 820, 1304}, {"systemdata", "Pictures", 2, 0},
        {"models", "Models", 3, 226},        {"stages", "Stages", 2, 0},
        {"stage-props", "Stages", 1, 0},     {"fighters", "Machines", 1, 0},
        {"skeletons", "Machines", 1, 0},     {"motion", "Animation", 3, 124},
        {"tables", "Game tables", 1, 0},     {"effects", "Effects", 1, 0},
        {"audio", "Sound and music", 74, 0}, {"text", "Text", 5, 0},
        {"scripts", "Story scripts", 1, 0},  {"collision", "Stages", 1, 4},
        {"nav", "Stages", 1, 159},           {"ui", "Menus", 80, 0},
        {"scenes", "Scenes", 1, 0},
    };
    // Both sizes are asserted because the loop indexes the table by these rows: a shorter table
    // would be read past its end.
    ASSERT_EQ(family_table().size(), std::size(rows));
    ASSERT_EQ(family_count(), 17);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const ExtractFamily& family = family_table()[i];
        EXPECT_STREQ(family.name, rows[i].name);
        EXPECT_STREQ(family.label, rows[i].label);
        EXPECT_EQ(family.weight, rows[i].weight) << rows[i].name;
        EXPECT_EQ(family.expected, rows[i].expected) << rows[i].name;
        EXPECT_NE(family.run, nullptr);
        EXPECT_STREQ(family_name(static_cast<int>(i)), rows[i].name);
        EXPECT_STREQ(family_label(static_cast<int>(i)), rows[i].label);
        EXPECT_TRUE(family_known(rows[i].name));
    }
}

TEST(FamilyTable, RowsPastTheTableHaveNoNameOrLabel)
{
    // 17 is the first row past the end. The lowest int is written as a subtraction because
    // 2147483648 doesn't fit an int before the minus is applied.
    const int rows[] = {-1, 17, 18, -2147483647 - 1, 2147483647};
    for (const int row : rows) {
        EXPECT_STREQ(family_label(row), "") << row;
        EXPECT_STREQ(family_name(row), "") << row;
    }
    EXPECT_STREQ(family_label(8), "Game tables");
    EXPECT_STREQ(family_label(0), "Pictures");
    EXPECT_STREQ(family_label(16), "Scenes");
}

TEST(FamilyTable, KnownNamesMatchWhole)
{
    const char* unknown[] = {"", "Textures", "texture", "texturesx", "stage_props", "ui ", "all"};
    for (const char* name : unknown) {
        EXPECT_FALSE(family_known(name)) << name;
    }
    // This string has three characters, the last a zero byte. A comparison that stopped at the
    // zero would see "ui" and wrongly match.
    EXPECT_FALSE(family_known(std::string("ui\0", 3)));
}
