#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct PackFile;

// Texture name to renderer texture id, loaded from the pack in use on first ask. A cached -1
// is a name that failed: it is neither tried nor reported again.
struct SceneTextureCache {
    std::map<std::string, std::int32_t, std::less<>> ids; // byte-wise order
    // The pack missing names are read from; not owned: whoever sets it clears it before the
    // pack is closed.
    const PackFile* pack = nullptr;
};
