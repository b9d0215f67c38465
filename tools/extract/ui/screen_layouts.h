#pragma once

#include <span>

#include "extract/ui/layout_catalogue.h"
#include "extract/ui/ui_asset_uses.h"
#include "setup/extract_context.h"
#include "setup/family_manifest.h"
#include "setup/game_disc.h"

namespace extract {

// Writes one ui/layouts/<screen>.sexp per first screen of the catalogue, in byte order of
// the names, with its placed tables in catalogue order and a "ui-layouts" manifest line
// each; records every sprite use of the tables, then the code's own sprite uses and set
// loads. False after "ui: can't write %s" at the first file that fails, and, silently, at a
// cancel (looked at before each table).
bool write_screen_layouts(const GameDisc& disc, const ExtractContext& context,
                          std::span<const LayoutCatalogueRow> catalogue, UiAssetUses& uses,
                          FamilyManifest& manifest);

} // namespace extract
