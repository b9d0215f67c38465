#pragma once

#include <cstdint>
#include <string>

// One remark of the binds-file reader: a parse error at the parser's 1-based position,
// or one of the reader's own notes (always line 1, column 1).
struct BindsNote {
    std::string message;
    std::int32_t line = 1;
    std::int32_t column = 1;
};
