#pragma once

#include <cstdint>
#include <map>
#include <string>

// The run's message texts by id, built on the first lookup. Loaded is set before the file
// is read, so a file that fails is never tried again.
struct MessageTable {
    bool loaded = false;
    std::map<std::uint32_t, std::string> texts;
};

// The scene texts' talk-script names by id, read once like the messages.
struct SceneTextTable {
    bool loaded = false;
    std::map<std::int32_t, std::string> scripts;
};
