/*
 * Checks a fixed-depth matrix stack whose operations change the top matrix in place. Each
 * combining operation must equal a plain product in which the new matrix applies before the one
 * already on the stack. The other tests follow the top index through pushes and pops, including a
 * push on a full stack and pops on a stack already at its bottom. The stack is loaded before
 * anything else is done to it.
 */
#include "model/matrix_stack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

Mat4 matrix_stack_test_start()
{
    // Any affine matrix that is not symmetric, so that a product in the wrong order shows.
    Mat4 m;
    Mat4 turn;
    // The output is also the first operand; the result turns about x first and about y second.
    mat4_multiply(m, mat4_rotation_x(m, 0.4f), mat4_rotation_y(turn, -1.1f));
    m[12] = 3;
    m[13] = -4;
    m[14] = 5;
    // Stretching one element makes the upper part more than a pure rotation.
    m[0] *= 2;
    return m;
}

void matrix_stack_expect_near(const Mat4& got, const Mat4& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-5f) << "element " << i;
}

TEST(MatrixStack, CombiningOperationsMultiplyOnTheRight)
{
    // Pairs a stack operation with the builder of the matrix it should have multiplied in; both
    // must use the same numbers.
    struct Case {
        const char* name;
        void (*apply)(MatrixStack&);
        Mat4& (*build)(Mat4&);
    };
    const Case cases[] = {
        {"translate", [](MatrixStack& s) { matrix_stack_translate(s, 1.5f, -2, 7); },
         [](Mat4& m) -> Mat4& { return mat4_translation(m, 1.5f, -2, 7); }},
        {"rotate x", [](MatrixStack& s) { matrix_stack_rotate_x(s, 0.9f); },
         [](Mat4& m) -> Mat4& { return mat4_rotation_x(m, 0.9f); }},
        {"rotate y", [](MatrixStack& s) { matrix_stack_rotate_y(s, -2.2f); },
         [](Mat4& m) -> Mat4& { return mat4_rotation_y(m, -2.2f); }},
        {"rotate z", [](MatrixStack& s) { matrix_stack_rotate_z(s, 3.0f); },
         [](Mat4& m) -> Mat4& { return mat4_rotation_z(m, 3.0f); }},
        {"scale", [](MatrixStack& s) { matrix_stack_scale(s, 2, 0.5f, -3); },
         [](Mat4& m) -> Mat4& { return mat4_scale(m, 2, 0.5f, -3); }},
        {"multiply",
         [](MatrixStack& s) {
             Mat4 m;
             matrix_stack_multiply(s, mat4_translation(m, 4, 5, 6));
         },
         [](Mat4& m) -> Mat4& { return mat4_translation(m, 4, 5, 6); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MatrixStack stack;
        matrix_stack_load(stack, matrix_stack_test_start());
        test.apply(stack);
        Mat4 local;
        Mat4 expected;
        // current * M: M applies first.
        mat4_multiply(expected, test.build(local), matrix_stack_test_start());
        matrix_stack_expect_near(matrix_stack_top(stack), expected);
    }
}

TEST(MatrixStack, TranslateChangesOnlyTheLastColumn)
{
    MatrixStack stack;
    matrix_stack_load(stack, matrix_stack_test_start());
    matrix_stack_translate(stack, 1, 2, 3);
    const Mat4 start = matrix_stack_test_start();
    // Elements 0 to 11 are the first three columns. They are compared exactly, so not even
    // rounding from a full product is allowed there.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(matrix_stack_top(stack)[i], start[i]);
}

TEST(MatrixStack, PushCopiesAndPopReturns)
{
    MatrixStack stack;
    matrix_stack_load_identity(stack);
    matrix_stack_push(stack);
    // The field is an index, so it is 0 while one matrix is held and 1 after the first push.
    EXPECT_EQ(stack.top, 1);
    Mat4 identity;
    mat4_identity(identity);
    EXPECT_EQ(matrix_stack_top(stack), identity);
    // Changes the copy only; the pop must bring back the level below untouched.
    matrix_stack_translate(stack, 1, 2, 3);
    matrix_stack_pop(stack);
    EXPECT_EQ(stack.top, 0);
    EXPECT_EQ(matrix_stack_top(stack), identity);
}

TEST(MatrixStack, AFullStackRefusesThePushAndTheBottomStays)
{
    MatrixStack stack;
    matrix_stack_load_identity(stack);
    // Every level adds 1 to the x it copied from below, so the translation in x equals the level
    // number. That lets the checks below tell which level is on top.
    for (std::int32_t level = 1; level < MatrixStack::kDepth; ++level) {
        matrix_stack_push(stack);
        matrix_stack_translate(stack, 1, 0, 0);
        ASSERT_EQ(stack.top, level);
    }
    EXPECT_EQ(matrix_stack_top(stack)[12], 63.0f);
    // The 65th push changes nothing; its pop drops a level the refused push never made.
    matrix_stack_push(stack);
    EXPECT_EQ(stack.top, 63);
    // Since the refused push made no copy, this alters level 63 itself: its x goes from 63 to 64.
    matrix_stack_translate(stack, 1, 0, 0);
    EXPECT_EQ(matrix_stack_top(stack)[12], 64.0f);
    matrix_stack_pop(stack);
    // The pop drops level 63 and uncovers level 62, whose x is still 62.
    EXPECT_EQ(stack.top, 62);
    EXPECT_EQ(matrix_stack_top(stack)[12], 62.0f);

    // Only 62 levels remain above the bottom, so the last 8 of these 70 pops must do nothing.
    for (int i = 0; i < 70; ++i)
        matrix_stack_pop(stack);
    EXPECT_EQ(stack.top, 0);
    Mat4 identity;
    EXPECT_EQ(matrix_stack_top(stack), mat4_identity(identity));
}

} // namespace
