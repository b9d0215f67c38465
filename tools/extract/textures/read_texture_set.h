#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "extract/textures/texture_picture.h"
#include "setup/extract_context.h"

namespace extract {

// Decodes every texture of one texture-set file, in file order. All or nothing: on a fault
// the list is empty and error holds the reason; on success error is left as it was. A side
// past 4096 and a set whose pictures pass 256 MiB decoded are faults. Empty with "cancelled"
// once the context's cancel is raised (looked at before each picture; null: no cancel).
std::vector<TexturePicture> read_texture_set(std::span<const std::uint8_t> bytes, std::string& error,
                                             const ExtractContext* context = nullptr);

} // namespace extract
