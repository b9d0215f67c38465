#pragma once

#include <array>
#include <cstdint>

#include "model/mat4.h"

// The matrices of a node-tree walk. top is the index of the current matrix; the owner sets
// it to 0 and loads the bottom matrix before use.
struct MatrixStack {
    static constexpr std::int32_t kDepth = 64;
    std::array<Mat4, kDepth> matrices{};
    std::int32_t top = 0;
};

// Copies the current matrix one place up; a full stack (top 63) refuses the push.
void matrix_stack_push(MatrixStack& stack);
// Drops one level; at the bottom nothing happens.
void matrix_stack_pop(MatrixStack& stack);
Mat4& matrix_stack_top(MatrixStack& stack);
const Mat4& matrix_stack_top(const MatrixStack& stack);
void matrix_stack_load_identity(MatrixStack& stack);
void matrix_stack_load(MatrixStack& stack, const Mat4& m);
// The combining operations multiply on the right: current = current * M, so the new transform
// applies first, in the local frame of what the stack holds.
void matrix_stack_multiply(MatrixStack& stack, const Mat4& m);
void matrix_stack_translate(MatrixStack& stack, float x, float y, float z);
void matrix_stack_rotate_x(MatrixStack& stack, float angle);
void matrix_stack_rotate_y(MatrixStack& stack, float angle);
void matrix_stack_rotate_z(MatrixStack& stack, float angle);
void matrix_stack_scale(MatrixStack& stack, float x, float y, float z);
