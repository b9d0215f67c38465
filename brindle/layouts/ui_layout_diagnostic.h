#pragma once

#include <cstdint>
#include <string>

// One message of the layouts reader. Only parse errors carry a real position; the
// reader's own messages sit at line 1, column 1.
struct UiLayoutDiagnostic {
    enum Severity : std::int32_t { Warning = 0, Error = 1 };

    std::int32_t severity = Warning;
    std::string message;
    std::int32_t line = 1;
    std::int32_t column = 1;
};
