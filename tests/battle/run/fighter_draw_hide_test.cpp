/*
 * Checks how a comma-separated text becomes a bit mask of fighter slots, and that the mask clears
 * the present flag of just those snapshot records.
 */
#include "battle/run/fighter_draw_hide.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/scene/draw_snapshot.h"

namespace {

struct HideMaskCase {
    const char* text;
    std::uint32_t mask;
};

TEST(FighterDrawHide, TheListGivesItsSlots)
{
    // Reading stops at the first bad entry and keeps the bits found before it: "1,6,2" gives 0x2,
    // as 6 is refused before 2 is reached.
    const HideMaskCase cases[] = {
        {nullptr, 0u},  {"", 0u},      {"0", 0x1u},   {"1", 0x2u},     {"0,1", 0x3u},
        {"5,2", 0x24u}, {"1,1", 0x2u}, {"6", 0u},     {"1,6,2", 0x2u}, {"3,x,4", 0x8u},
        {"-1", 0u},     {" 1", 0u},    {"2;3", 0x4u}, {"10", 0u},      {"4,", 0x10u},
    };
    for (const HideMaskCase& c : cases) {
        SCOPED_TRACE(c.text == nullptr ? "(unset)" : c.text);
        EXPECT_EQ(fighter_draw_hide_mask(c.text), c.mask);
    }
}

TEST(FighterDrawHide, OnlyTheMarkedRecordsLeaveTheDrawing)
{
    std::unique_ptr<DrawSnapshot> snapshot = std::make_unique<DrawSnapshot>();
    for (FighterDrawRecord& record : snapshot->fighters)
        record.present = 1;
    snapshot->fighters[3].position[0] = 7.0f;
    const DrawSnapshot before = *snapshot;
    fighter_draw_hide(*snapshot, 0x9u);
    for (int slot = 0; slot < kDrawFighterCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(snapshot->fighters[slot].present, slot == 0 || slot == 3 ? 0 : 1);
        // With present put back to 1 in a copy, one comparison covers the rest of the record.
        FighterDrawRecord rest = snapshot->fighters[slot];
        rest.present = 1;
        EXPECT_EQ(rest, before.fighters[slot]);
    }
    EXPECT_EQ(snapshot->views[0], before.views[0]);
}

} // namespace
