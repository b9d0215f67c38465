#pragma once

#include <string>
#include <vector>

// What one family run wrote, one complete s-expression text per asset or table file, in
// the order written; the driver saves it as the family's manifest file.
struct FamilyManifest {
    std::string family;               // set by the driver before the run
    std::vector<std::string> entries; // the writer adds a line feed after each
};
