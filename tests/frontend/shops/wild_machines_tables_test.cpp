/*
 * Looks up numbers in a small layout pack written inline: indexes 0 to 3 return their values,
 * while a negative index, one past the end or a table absent from the pack gives -1.
 */
#include "frontend/shops/wild_machines_tables.h"

#include <gtest/gtest.h>

#include "ui/support/ui_test_packs.h"

namespace {

TEST(WildMachinesTables, NumbersOutsideTheTableAreMinusOne)
{
    ui_test::LayoutPacks packs(
        {{"wild_machines",
          "(table wild_machines_part_sprites (layout int) (count 4) (values 10 11 12 13))"}});
    Ui& ui = packs.ui();
    struct Case {
        std::int32_t i;
        std::int32_t want;
    };
    const Case cases[] = {{0, 10}, {3, 13}, {4, -1}, {-1, -1}, {-2, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(wild_machines_table_number(ui, "wild_machines_part_sprites", c.i), c.want) << c.i;
    // Captures anything the failed lookup prints; the text itself is not checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(wild_machines_table_number(ui, "wild_machines_box_places", 1), -1);
    testing::internal::GetCapturedStderr();
}

} // namespace
