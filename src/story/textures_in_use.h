#pragma once

#include <cstdint>
#include <map>
#include <string>

struct ImageCatalogue;

// Which picture file sits at each texture index.
using TexturesInUse = std::map<std::int32_t, std::string>;

// Enters the files of texture set `set` at consecutive indexes from first_slot (the set's
// own first slot when negative), replacing what sat there, empty paths too. False, with
// nothing changed, when the catalogue has no such set. Indexes past the int32 range are
// left out.
bool texture_set_use(TexturesInUse& in_use, const ImageCatalogue& catalogue, std::int32_t set,
                     std::int32_t first_slot);
