#pragma once

#include <cstdint>

// One row of the program table: the shader files (without ".spv") and what the pipeline
// feeds them.
struct ShaderProgram {
    const char* vertex = nullptr;
    const char* fragment = nullptr; // null: no fragment stage
    std::uint8_t layout = 0;        // vertex layout 0..4
    std::uint8_t constant0 = 0;     // specialisation constants 0 and 1
    std::uint8_t constant1 = 0;
};

inline constexpr int kShaderProgramCount = 24;

// The row of a program id; null for an id outside the table.
const ShaderProgram* shader_program(std::int32_t id);
