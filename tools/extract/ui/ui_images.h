#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "extract/ui/ui_asset_uses.h"
#include "extract/ui/ui_timelines_text.h"
#include "setup/extract_context.h"
#include "setup/family_manifest.h"
#include "setup/game_disc.h"

namespace extract {

// Registry slots from here on are portrait textures, looked up by sprite id instead.
inline constexpr std::int32_t kPortraitSlotBase = 534;

// A texture of a set that fills a slot.
struct SlotTexture {
    std::int32_t asset = 0;
    std::int32_t texture = 0;
};

// Slot (0 to 533) to the textures that fill it, lowest asset first.
using SlotTable = std::vector<std::vector<SlotTexture>>;

// Every texture set (kind 3) with two slot values {first <= 533, count > 0} fills slots
// first to first + count - 1, in asset order; only slots 0 to 533 are kept, so a huge count
// costs nothing (find_slot_texture looks below 0 among the sets themselves).
SlotTable make_slot_table(const GameDisc& disc);

// The texture a registry row's slot below 534 takes: the first of the slot's list, {-1, 0}
// when no set fills it. A negative slot is filled by a set whose first slot lies below it.
SlotTexture find_slot_texture(const GameDisc& disc, const SlotTable& table, std::int32_t slot);

// Sprite id to the asset of the first portrait record that names it.
std::map<std::int32_t, std::int32_t> make_portrait_map(const XbeImage& xbe);

// The folder and index name of a texture set: its container's name, or its file name
// without the extension and a final "_tex" (kept when that would leave 4 characters or fewer).
std::string texture_set_name(const GameDisc& disc, std::int32_t asset);

// The art word of a cut picture by its registry slot, else by its opaque texels' colours.
std::string ui_image_art(std::int32_t slot, std::span<const std::uint8_t> rgba);

// Cuts every registry row's sprite out of its texture set into ui/images/, lists every row,
// each set used and the standard pictures in ui/images.sexp, and adds the sets' and the
// index's manifest lines. False after a PNG or the index can't be written, and, silently,
// at a cancel (looked at before each registry row). rows below the registry's count reads
// only its first rows (a fuzz run's share of the registry).
bool write_ui_images(const GameDisc& disc, const ExtractContext& context, const UiAssetUses& uses,
                     FamilyManifest& manifest, std::int32_t rows = kRenderRegistryRows);

} // namespace extract
