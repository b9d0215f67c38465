/*
 * Runs world_lock_target_part over a table of small worlds and checks which row it returns, or
 * that it returns none. Each row carries its own index in codes[0], so the returned pointer can be
 * told apart by value.
 */
#include "world/stage/world_lock_target_part.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/data/lock_target_part_row.h"
#include "world/support/world_builder.h"

namespace {

struct LockTargetCase {
    const char* name;
    std::int32_t phase;
    std::int32_t seat0;
    std::int32_t code0;
    std::int32_t code1;
    bool data;
    int rows;
    int want; // row index, -1 none
};

TEST(WorldLockTargetPart, TheFirstSeatedFighterWithARowCodeChoosesTheRow)
{
    // Codes 8 to 18 stand for rows 0 to 10, so code 9 gives row 1 and code 12 gives row 4. Codes
    // outside that range pass the choice on to the next fighter.
    const LockTargetCase cases[] = {
        {"phase 3", 3, 0, 9, 0, true, 11, 1},
        {"phase 6", 6, 0, 18, 0, true, 11, 10},
        {"phase 0", 0, 0, 9, 0, true, 11, -1},
        {"phase 2", 2, 0, 9, 0, true, 11, -1},
        {"code 8", 3, 0, 8, 0, true, 11, 0},
        {"code 7 skipped", 3, 0, 7, 12, true, 11, 4},
        {"code 19 skipped", 3, 0, 19, 0, true, 11, -1},
        {"computer pilot skipped", 3, -1, 9, 10, true, 11, 2},
        {"past the table", 3, 0, 18, 0, true, 3, -1},
        {"no table", 3, 0, 9, 0, true, 0, -1},
        {"no data", 3, 0, 9, 0, false, 11, -1},
    };
    for (const LockTargetCase& c : cases) {
        WorldBuilder b;
        b.phase(c.phase);
        b.fighter(0, c.seat0, fixed::Vec3{0, 0, 0});
        // Fighter 1 is seated in every case, so its code decides once fighter 0 is skipped.
        b.fighter(1, 2, fixed::Vec3{0, 0, 0});
        b.slot_state(0).battle_state = c.code0;
        b.slot_state(1).battle_state = c.code1;
        // Code 11 would give row 3, which no case expects, so a search that read this slot would
        // show up.
        b.slot_state(2).battle_state = 11; // not in use
        for (int k = 0; k < c.rows; ++k) {
            LockTargetPartRow row;
            row.codes[0] = k;
            b.data().lock_target_parts.push_back(row);
        }
        if (!c.data)
            b.without_fight();
        const std::unique_ptr<World> world = b.build();
        const LockTargetPartRow* row = world_lock_target_part(*world);
        if (c.want < 0) {
            EXPECT_EQ(row, nullptr) << c.name;
        } else {
            // ASSERT rather than EXPECT, because the next line reads through the pointer.
            ASSERT_NE(row, nullptr) << c.name;
            EXPECT_EQ(row->codes[0], c.want) << c.name;
        }
    }
}

} // namespace
