#pragma once

#include <cstdint>
#include <string>

#include "extract/ui/layout_catalogue.h"
#include "extract/ui/layout_types.h"
#include "extract/ui/ui_asset_uses.h"
#include "extract/ui/ui_sjis.h"
#include "setup/xbe_image.h"

namespace extract {

// The text of one element of the letter at the address; p and s name what they point at.
std::string print_layout_value(const XbeImage& xbe, const LayoutLabels& labels, UiSjisMap& map, char letter,
                               std::uint32_t address);

// The whole "(table ...)" form of one placed catalogue row, ending with a newline; every
// sprite element of 0 or more is recorded once for each of the row's screens.
std::string write_layout_table(const XbeImage& xbe, const LayoutLabels& labels, UiSjisMap& map,
                               const LayoutCatalogueRow& row, const LayoutType& type, UiAssetUses& uses);

} // namespace extract
