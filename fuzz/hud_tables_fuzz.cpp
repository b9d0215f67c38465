// Runs the HUD's readers over texts from the input: cut at NUL bytes, the pieces become the
// core pack's two layout files, the identity, pilot, chip and reaction-profile tables and
// the bark table, read through the menus' file index as a fight start reads them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/hud/bark_table.h"
#include "battle/hud/barks_table_load.h"
#include "battle/hud/battle_hud_state.h"
#include "battle/hud/hud_load.h"
#include "battle/hud/id_table_read.h"
#include "fuzz_core_pack.h"
#include "ui/sprites/ui_images.h"
#include "ui/ui.h"

namespace {

constexpr std::string_view kHudFiles[] = {
    "ui/layouts/hud.sexp", "ui/layouts/battle.sexp",        "tables/identities.sexp", "tables/pilots.sexp",
    "tables/chips.sexp",   "tables/reaction_profiles.sexp", "tables/barks.sexp",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto pieces = qt_fuzz::split_at_nul(data, size, std::size(kHudFiles));
    PackBuilder builder;
    for (std::size_t i = 0; i < std::size(kHudFiles); ++i) {
        builder.add_entry(pack_kind_sexp, kPackNoId, std::string(kHudFiles[i]),
                          qt_fuzz::bytes_of(i < pieces.size() ? pieces[i] : std::string_view()));
    }
    PackLibrary library;
    qt_fuzz::open_core_pack(builder, "hud", library);
    Ui ui;
    ui.packs = &library;
    ui_build_file_index(ui, library);

    auto hud = std::make_unique<hud::HudState>();
    std::string error;
    if (hud::hud_tables_load(*hud, ui, error)) {
        const hud::HudIdentityTables& ids = hud->identities;
        const std::size_t most = std::size_t(hud::kMaxTableId);
        if (ids.identity_names.size() > most || ids.pilot_identities.size() > most ||
            ids.chip_names.size() > most || ids.reaction_profiles.size() > most ||
            ids.identity_names.size() != ids.identity_sprites.size() ||
            ids.chip_names.size() != ids.chip_families.size()) {
            __builtin_trap();
        }
    }
    hud::BarkTable barks;
    if (hud::barks_table_load(barks, library.core(), error) && !barks.loaded) {
        __builtin_trap();
    }
    return 0;
}
