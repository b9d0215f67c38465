#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "packs/pack_builder.h"

namespace qt_test {

// The texture sets a Ui puts in use when it loads, with the key their one texture takes.
struct MenuTextureSet {
    std::int32_t set;
    std::int32_t key;
};
inline constexpr MenuTextureSet kMenuTextureSets[] = {{1684, 518}, {1685, 519}, {1636, 520}, {1637, 521}};

// One 4 x 4 BC1 block of one colour (0xRRGGBB, kept to 5:6:5 bits).
std::vector<std::uint8_t> bc1_block_of(std::uint32_t rgb);
// Adds a 4 x 4 BC1 texture entry of one colour under name.
void add_plain_texture(PackBuilder& builder, const std::string& name, std::uint32_t rgb);

// The smallest menu files a Ui loads: ui/images.sexp (one image, in the data folder and as an
// entry of the core pack), the game font text/font.sexp, ui/layouts/portraits.sexp (28 actors,
// 180 portrait sprites), and manifest.sexp, written anew, naming the start texture sets, whose
// textures (and the image's) go into the core pack. file_packs of a Ui finds them all in core.
// Also the front end's start tables (add_front_end_start_tables).
void add_menu_files(PackBuilder& core, const std::filesystem::path& data);
// The tables the front end's start reads: each one the core pack lacks is added to it from
// the sample data's least set, and each one the data folder lacks is written there with
// the pack's text.
void add_front_end_start_tables(PackBuilder& core, const std::filesystem::path& data);

// The file name of a start texture set's texture, as the core pack holds it.
std::string menu_texture_name(std::int32_t set);

} // namespace qt_test
