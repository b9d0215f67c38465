/*
 * Names a chip from the part id already in its slot, so that id must be set before the call; the
 * old name goes even when the catalogue has no row.
 */
#include "frontend/shops/owned_chip_name.h"

#include "tables/part_catalogue.h"
#include "world/game_state/garages.h"

namespace {

constexpr std::size_t kOcnNamedCodes = 8; // the ninth code always stays -1

} // namespace

void owned_chip_default_name(const PartCatalogue& catalogue, Garages& garages, std::int32_t slot)
{
    if (slot < 0 || slot >= kOwnedPartSlotCount)
        return;
    OwnedPart& part = garages.owned[std::size_t(slot)];
    part.name.fill(-1);
    const ChipRow* chip = catalogue_chip(catalogue, part.part);
    if (chip == nullptr)
        return;
    for (std::size_t i = 0; i < kOcnNamedCodes && i < chip->name_glyphs.size(); ++i) {
        // Codes 5, 7, -1, 9 give the name 5, 7; the 9 is not copied.
        if (chip->name_glyphs[i] == -1)
            break;
        part.name[i] = chip->name_glyphs[i];
    }
}
