#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PackFile;

// A texture copied out of a pack, so that the pack can be closed before the upload.
struct TextureBlob {
    std::shared_ptr<const PackFile> pack; // a hold on the pack it is read from; null none
    std::string name;
    std::uint8_t format = 2; // renderer code: 0 BC1, 1 BC3, 2 BC7
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t levels = 0;
    std::vector<std::uint8_t> bytes; // the whole mip chain
};
