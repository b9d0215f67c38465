/*
 * Checks when a training lesson counts as done and which lesson follows it. The battle_state of
 * the trainee's slot is the lesson number; sub_phase 0 waits for text, 1 is the practice and 2
 * means the goal was met. training_lesson_check compares the fighter with a copy kept from the
 * start of the step and moves the practice on to 2, while fighter_update_state starts the practice
 * and goes from a finished lesson to the next one or to the end. Progress builds up over several
 * checks, so a case must make its moves in the order a player would.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/fighter_state_machine.h"
#include "world/flow/training_lessons.h"
#include "world/world.h"

namespace {

using fixed::kOne;

struct LessonFixture : ::testing::Test {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> world = std::make_unique<World>();
    FighterStepStart kept;

    void SetUp() override
    {
        // The tables below call SetUp again for each case, so the world is made new here to keep
        // progress from one case out of the next.
        world = std::make_unique<World>();
        world->battle_data = data;
        world_reset_battle_state(*world, kFrontEndFreePlay);
        FighterSlot& f = world->fighters[0];
        f.in_use = 1;
        f.seat = 0;
        f.grounded = 1;
        // Starting values that on their own meet none of the movement goals; a case sets the move
        // state or motion it needs.
        f.move_state = 11;
        f.previous_motion = -1;
        kept = FighterStepStart{};
    }
    void lesson(std::int32_t n, std::int32_t sub = 1)
    {
        slot().battle_state = n;
        slot().sub_phase = sub;
        // The kept copy gets the same lesson and phase, which tells the check that the practice
        // was already running when the step began.
        kept.battle_state = n;
        kept.sub_phase = sub;
    }
    FighterSlot& f() { return world->fighters[0]; }
    BattleSlotState& slot() { return world->battle_state.slots[0]; }
    // One goal check with the fighter moved by (dx, dz) since the kept position.
    void check(std::int32_t dx = 0, std::int32_t dz = 0)
    {
        kept.heading = f().heading;
        for (int k = 0; k < 3; ++k) {
            kept.position[k] = f().position[k];
        }
        f().position[0] += dx;
        f().position[2] += dz;
        training_lesson_check(*world, 0, kept);
    }
};

// act plays the trainee through one or more checks, and done says whether that should meet the
// goal of the lesson.
struct GoalCase {
    const char* name;
    std::int32_t lesson;
    std::function<void(LessonFixture&)> act;
    bool done;
};

TEST_F(LessonFixture, GoalsTable)
{
    const std::vector<GoalCase> cases = {
        {"walk both ways", 25,
         [](LessonFixture& t) {
             t.f().move_state = 0;
             // One raw unit over 15 each way. The two directions are counted apart, so the next
             // case fails with 40 forward and nothing back.
             t.check(0, 15 * kOne + 1);
             t.check(0, -(15 * kOne + 1));
         },
         true},
        {"walk forward only", 25,
         [](LessonFixture& t) {
             t.f().move_state = 0;
             t.check(0, 40 * kOne);
         },
         false},
        {"running does not count", 25,
         [](LessonFixture& t) {
             // Same movement and more, but in another move state, so the distance is not credited.
             t.f().move_state = 2;
             t.check(0, 20 * kOne);
             t.check(0, -20 * kOne);
         },
         false},
        {"full left turn", 26,
         [](LessonFixture& t) {
             t.f().move_state = 12;
             // Each step is a sixteenth of a turn, and 16 of them wrap the heading back to where
             // it started. Comparing first and last heading would give nothing, so the turn has to
             // be summed step by step.
             for (int i = 0; i < 16; ++i) {
                 const std::uint32_t h = t.f().heading;
                 t.kept.heading = h;
                 t.f().heading = h + 0x10000000u;
                 t.kept.position[0] = t.f().position[0];
                 training_lesson_check(*t.world, 0, t.kept);
             }
         },
         true},
        {"half left turn", 26,
         [](LessonFixture& t) {
             t.f().move_state = 12;
             for (int i = 0; i < 8; ++i) {
                 t.kept.heading = t.f().heading;
                 t.f().heading += 0x10000000u;
                 training_lesson_check(*t.world, 0, t.kept);
             }
         },
         false},
        {"full right turn", 27,
         [](LessonFixture& t) {
             t.f().move_state = 12;
             // Seventeen steps downward, a sixteenth more than a full turn. The direction is part
             // of the goal: left adds to the heading and right subtracts.
             for (int i = 0; i < 17; ++i) {
                 t.kept.heading = t.f().heading;
                 t.f().heading -= 0x10000000u;
                 training_lesson_check(*t.world, 0, t.kept);
             }
         },
         true},
        {"run 80", 28,
         [](LessonFixture& t) {
             t.f().move_state = 3;
             t.check(0, -80 * kOne);
         },
         true},
        {"jump and land", 29,
         [](LessonFixture& t) {
             t.f().grounded = 0;
             t.f().move_state = 4;
             // The check in the air notes the jump but does not finish the lesson; landing does,
             // as the case after this one shows by staying up.
             t.check();
             t.f().grounded = 1;
             t.f().move_state = 11;
             t.check();
         },
         true},
        {"still in the air", 29,
         [](LessonFixture& t) {
             t.f().grounded = 0;
             t.f().move_state = 4;
             t.check();
         },
         false},
        {"high jump", 30,
         [](LessonFixture& t) {
             t.f().grounded = 0;
             // A height of 9 is enough and 8 in the next case is not, although both land.
             t.f().position[1] = 9 * kOne;
             t.check();
             t.f().grounded = 1;
             t.check();
         },
         true},
        {"low jump", 30,
         [](LessonFixture& t) {
             t.f().grounded = 0;
             t.f().position[1] = 8 * kOne;
             t.check();
             t.f().grounded = 1;
             t.check();
         },
         false},
        {"side steps", 31,
         [](LessonFixture& t) {
             // The side steps are read from previous_motion, and their order does not have to
             // follow the numbers.
             for (const std::int32_t m : {13, 16, 15, 14}) {
                 t.f().previous_motion = m;
                 t.check();
             }
         },
         true},
        {"torso both ways", 32,
         [](LessonFixture& t) {
             t.f().torso_yaw = 0x20000000u;
             t.check();
             // The yaw is unsigned, so a turn to the other side is a wrapped negative: -0x1FFFFFFF
             // is stored as 0xE0000001, just under an eighth of a turn.
             t.f().torso_yaw = static_cast<std::uint32_t>(-0x1FFFFFFF);
             t.check();
         },
         true},
        {"torso one way", 32,
         [](LessonFixture& t) {
             t.f().torso_yaw = 0x1FFFFFFFu;
             t.check();
         },
         false},
        {"torso centred", 33, [](LessonFixture& t) { t.check(); }, true},
        {"three knock-outs", 36,
         [](LessonFixture& t) {
             // In this lesson partner holds the knock-out count at the start of the practice, so 5
             // minus 2 gives the three that are needed.
             t.slot().partner = 2;
             t.f().combat.ko_count = 5;
             t.check();
         },
         true},
        {"nine of ten", 40,
         [](LessonFixture& t) {
             t.f().combat.ko_count = 9;
             t.check();
         },
         false},
        {"camouflage on", 43,
         [](LessonFixture& t) {
             t.f().camo.camo_state = 4;
             t.check();
         },
         true},
        {"side step distance", 45,
         [](LessonFixture& t) {
             // Distances along both axes are added over the checks, 9 and then 6, making 15.
             t.check(9 * kOne, 0);
             t.check(0, 6 * kOne);
         },
         true},
    };
    for (const GoalCase& c : cases) {
        SetUp();
        lesson(c.lesson);
        c.act(*this);
        EXPECT_EQ(slot().sub_phase, c.done ? 2 : 1) << c.name;
        if (c.done) {
            EXPECT_EQ(f().lock_button_mask, 0u) << c.name;
            // Meeting the goal locks the axes again while the closing text is up.
            EXPECT_EQ(f().lock_axis[0] & f().lock_axis[3], 1) << c.name;
            EXPECT_EQ(world->battle_state.scene_text_pending, 1) << c.name;
            // Text codes lie 8 apart per lesson, and the closing text is 4 past the lesson's
            // first: lesson 25 gives 2371712 + 200 + 4 = 2371916.
            EXPECT_EQ(world->battle_state.scene_text_code, 2371896 - 184 + 8 * c.lesson + 4) << c.name;
        }
    }
}

TEST_F(LessonFixture, GoalMetInTheStepThePracticeStartedDoesNotCount)
{
    lesson(33);
    // Lesson 33 is met by standing still, so it would pass at once. A kept phase of 0 says the
    // practice began during this very step, and such a step is not judged.
    kept.sub_phase = 0;
    training_lesson_check(*world, 0, kept);
    EXPECT_EQ(slot().sub_phase, 1);
}

TEST_F(LessonFixture, PendingTextKeepsTheTraineeLocked)
{
    lesson(25, 0);
    world->battle_state.scene_text_pending = 1;
    // The lesson cannot begin while its text waits to be shown, and the axes stay locked
    // meanwhile. Once it is cleared, lesson 25 frees axis 0 for walking and leaves axis 1 locked.
    fighter_update_state(*world, 0);
    EXPECT_EQ(slot().sub_phase, 0);
    EXPECT_EQ(f().lock_axis[0], 1);
    world->battle_state.scene_text_pending = 0;
    fighter_update_state(*world, 0);
    EXPECT_EQ(slot().sub_phase, 1);
    EXPECT_EQ(f().lock_axis[0], 0);
    EXPECT_EQ(f().lock_axis[1], 1);
    EXPECT_EQ(f().locomotion_off, 0);
}

TEST_F(LessonFixture, ControlStyleChoosesTheSideStepOrTorsoCourse)
{
    struct Case {
        std::int32_t from;
        std::int32_t flags;
        std::int32_t next;
    };
    // With the flag set, lesson 25 leads off to 45 and 46 leads back to 26, where the other style
    // goes directly. After 31 the flag skips to 34 instead of entering the torso lessons at 32.
    const Case cases[] = {{25, 1, 45}, {25, 0, 26}, {31, 1, 34}, {31, 0, 32}, {46, 1, 26}, {30, 0, 31}};
    for (const Case& c : cases) {
        SetUp();
        f().control_flags = c.flags;
        lesson(c.from, 2);
        fighter_update_state(*world, 0);
        EXPECT_EQ(slot().battle_state, c.next) << c.from;
        EXPECT_EQ(slot().sub_phase, 0) << c.from;
    }
}

TEST_F(LessonFixture, CoursesEndTheTraining)
{
    // Each of these closes a course, so finishing it has no next lesson and moves the battle to
    // phase 6.
    for (const std::int32_t last : {34, 41, 44}) {
        SetUp();
        lesson(last, 2);
        fighter_update_state(*world, 0);
        EXPECT_EQ(world->battle_phase, 6) << last;
    }
}

} // namespace
