#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "story/portrait_actor.h"
#include "story/portrait_sprite.h"
#include "story/sheet_image.h"
#include "story/texture_set.h"

inline constexpr std::size_t kPortraitActors = 28;
inline constexpr std::size_t kPortraitSprites = 180;
// Highest image id and texture index the readers take: a damaged file naming one in the
// millions would size the vectors to match.
inline constexpr std::int32_t kCatalogueMaxIndex = 65536;

// Where every 2D picture comes from: sheet images by image id, texture sets by set id,
// and the portraits of the story actors with their position offsets.
struct ImageCatalogue {
    std::vector<SheetImage> images;
    TextureSets texture_sets;
    std::vector<PortraitActor> actors;
    std::vector<PortraitSprite> sprites;
    std::array<std::int32_t, kPortraitActors> bias{};
};

// The three readers take the data folder and read straight from it, never from a pack;
// they append to what the catalogue holds. Errors are the s-expression loader's texts,
// and for the portraits "portraits.sexp: expected 28 actors and 180 portrait sprites".

// ui/images.sexp, then the portraits, then the texture sets, stopping at the first failure.
bool read_image_sheets(ImageCatalogue& catalogue, const std::string& data_folder, std::string& error);
// ui/layouts/portraits.sexp.
bool read_portraits(ImageCatalogue& catalogue, const std::string& data_folder, std::string& error);
// The texture-set forms of manifest.sexp.
bool read_texture_sets(ImageCatalogue& catalogue, const std::string& data_folder, std::string& error);
