// Runs the cook's fighter table reader, whose weapon-blocks form holds the weapon blocks,
// over texts from the input: cut at the first NUL byte, the pieces become the route-graph
// file and tables/fighter_assets.sexp. What it reads is written as the cook writes it; the
// game's decoder takes those bytes back whole and, where its check passes, writes them the
// same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cook/readers/fighter_assets_reader.h"
#include "fuzz_support.h"
#include "packs/fighter_table.h"
#include "packs/pack_entry_reader.h"
#include "packs/pack_entry_writer.h"

namespace {

std::vector<std::uint8_t> weapon_blocks_payload(const FighterTable& table)
{
    PackEntryWriter writer;
    encode_fighter_table_payload(writer, table);
    return std::move(writer.bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto pieces = qt_fuzz::split_at_nul(data, size, 2);
    const std::string folder = qt_fuzz::scratch_folder() + "/weapon_blocks";
    qt_fuzz::write_plain(folder + "/tables/sv_graphs.sexp", pieces.size() > 1 ? pieces[0] : "");
    qt_fuzz::write_plain(folder + "/tables/fighter_assets.sexp", pieces.back());
    FighterTable table;
    std::string error;
    if (!read_fighter_assets(folder, table, error)) {
        return 0;
    }
    for (const WeaponBlock& block : table.weapon_blocks) {
        if (block.frames_present > 1 || block.clip_present > 1) {
            __builtin_trap();
        }
    }
    const std::vector<std::uint8_t> bytes = weapon_blocks_payload(table);
    PackEntryReader reader(bytes.data(), bytes.size());
    FighterTable decoded;
    decode_fighter_table_payload(reader, decoded);
    if (!reader.ok || reader.remaining() != 0 || decoded.weapon_blocks.size() != table.weapon_blocks.size()) {
        __builtin_trap();
    }
    std::string what;
    if (validate_fighter_table(decoded, what) && weapon_blocks_payload(decoded) != bytes) {
        __builtin_trap();
    }
    return 0;
}
