#include "model/matrix_stack.h"

#include <cmath>
#include <cstddef>

namespace {

// Column c of m as four floats, read and written whole.
struct Column {
    float v[4];
};

Column column(const Mat4& m, int c)
{
    return {{m[4 * c], m[4 * c + 1], m[4 * c + 2], m[4 * c + 3]}};
}

void set_column(Mat4& m, int c, const Column& value)
{
    for (int r = 0; r < 4; ++r)
        m[4 * c + r] = value.v[r];
}

// a * p + b * q, row by row.
Column mix(const Column& a, float p, const Column& b, float q)
{
    Column out;
    for (int r = 0; r < 4; ++r)
        out.v[r] = a.v[r] * p + b.v[r] * q;
    return out;
}

// Columns i and j of m turned by the angle, as right-multiplying by a rotation whose
// column i is (cos, sin) and column j is (-sin, cos) in the rows i and j.
void rotate_columns(Mat4& m, int i, int j, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Column a = column(m, i);
    const Column b = column(m, j);
    set_column(m, i, mix(a, c, b, s));
    set_column(m, j, mix(a, -s, b, c));
}

} // namespace

void matrix_stack_push(MatrixStack& stack)
{
    if (stack.top >= MatrixStack::kDepth - 1 || stack.top < 0)
        return;
    stack.matrices[std::size_t(stack.top + 1)] = stack.matrices[std::size_t(stack.top)];
    ++stack.top;
}

void matrix_stack_pop(MatrixStack& stack)
{
    if (stack.top > 0)
        --stack.top;
}

Mat4& matrix_stack_top(MatrixStack& stack)
{
    return stack.matrices[std::size_t(stack.top)];
}

const Mat4& matrix_stack_top(const MatrixStack& stack)
{
    return stack.matrices[std::size_t(stack.top)];
}

void matrix_stack_load_identity(MatrixStack& stack)
{
    mat4_identity(matrix_stack_top(stack));
}

void matrix_stack_load(MatrixStack& stack, const Mat4& m)
{
    matrix_stack_top(stack) = m;
}

void matrix_stack_multiply(MatrixStack& stack, const Mat4& m)
{
    Mat4& top = matrix_stack_top(stack);
    mat4_multiply(top, m, top);
}

void matrix_stack_translate(MatrixStack& stack, float x, float y, float z)
{
    Mat4& top = matrix_stack_top(stack);
    const Column c0 = column(top, 0);
    const Column c1 = column(top, 1);
    const Column c2 = column(top, 2);
    const Column c3 = column(top, 3);
    Column out;
    for (int r = 0; r < 4; ++r)
        out.v[r] = c0.v[r] * x + c1.v[r] * y + c2.v[r] * z + c3.v[r];
    set_column(top, 3, out);
}

void matrix_stack_rotate_x(MatrixStack& stack, float angle)
{
    // Rx: column 1 = (0, cos, sin), column 2 = (0, -sin, cos).
    rotate_columns(matrix_stack_top(stack), 1, 2, angle);
}

void matrix_stack_rotate_y(MatrixStack& stack, float angle)
{
    // Ry: column 2 = (sin, 0, cos), column 0 = (cos, 0, -sin): the pair (2, 0) turns as (i, j).
    rotate_columns(matrix_stack_top(stack), 2, 0, angle);
}

void matrix_stack_rotate_z(MatrixStack& stack, float angle)
{
    // Rz: column 0 = (cos, sin), column 1 = (-sin, cos).
    rotate_columns(matrix_stack_top(stack), 0, 1, angle);
}

void matrix_stack_scale(MatrixStack& stack, float x, float y, float z)
{
    Mat4& top = matrix_stack_top(stack);
    const float factors[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 4; ++r)
            top[std::size_t(4 * c + r)] *= factors[c];
    }
}
