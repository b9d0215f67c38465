#pragma once

#include <string>
#include <vector>

// One line of ui/images.sexp.
struct UiImageEntry {
    std::string file;                 // relative to ui/images/
    std::vector<std::string> screens; // screen words that show it
    bool standard = false;            // a "standard-image" line
};
