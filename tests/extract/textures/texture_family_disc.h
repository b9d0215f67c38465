#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "setup/extract_context.h"
#include "setup/family_manifest.h"
#include "setup/game_disc.h"
#include "support/test_support.h"

namespace texfamily_test {

// A made-up copy in a temporary folder: a container Media/binlink/tex.bin (container 0)
// and loose files, with the catalogue filled by hand. The data folder is beside it.
struct FamilyDisc {
    qt_test::TempDir dir;
    GameDisc disc;
    std::string out_dir;
    std::vector<std::uint8_t> container;
    std::vector<std::vector<std::uint8_t>> stored; // each asset's bytes, by asset number

    void contained(std::uint32_t kind, const std::vector<std::uint8_t>& bytes,
                   std::vector<std::int32_t> values);
    void loose(std::uint32_t kind, const std::string& catalogue_path, const std::string& file,
               const std::vector<std::uint8_t>& bytes);
    // Writes the container and opens the folder as the game source.
    void open();
};

// Set A: a 4 x 4 opaque DXT1 picture of 3 levels and an 8 x 4 DXT5 one at alpha 128.
std::vector<std::uint8_t> texture_set_a();
// Set B: a 2 x 2 P8 picture of 1 level, one palette entry at alpha 128.
std::vector<std::uint8_t> texture_set_b();
// One texture of format code 0x12.
std::vector<std::uint8_t> texture_set_unread_format();
// 1 x 1 opaque DXT1 pictures.
std::vector<std::uint8_t> texture_set_of_dots(int count);

// Assets 0 to 5: set A with slots 10 2, a collision grid, set B loose without slots, an empty
// asset, a set of an unread format, and set B again with three catalogue values.
void fill_family_disc(FamilyDisc& f);

struct FamilyRun {
    bool result = false;
    std::string out;
    std::string err;
};

// Runs the textures family with its standard output and error caught.
FamilyRun run_textures(FamilyDisc& f, ExtractContext& context, FamilyManifest& manifest);

std::string bytes_text(const std::vector<std::uint8_t>& bytes);

} // namespace texfamily_test
