#pragma once

#include <map>
#include <string>
#include <vector>

// The UI pictures by image id, as paths relative to the data folder, and the paths loaded
// so far (the caller's sources list).
struct CookImageSet {
    std::string data_folder;
    std::map<int, std::string> paths;
    std::vector<std::string>* sources = nullptr;
    // An index line without a file name is told once a cook, not at every look-up.
    bool empty_name_told = false;
};
