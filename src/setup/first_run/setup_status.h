#pragma once

#include <string>

// A failure's texts as the setup window shows them.
struct SetupStatus {
    std::string title;
    std::string detail;
};
