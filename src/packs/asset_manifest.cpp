/*
 * Turns the manifest entry of a pack into a map keyed by asset id, and such a map back into
 * payload bytes. pack_load_manifest finds the entry, decode_manifest hands it to the shared
 * decode_pack_entry, and that calls back through ManifestCodec into decode_manifest_payload.
 * encode_manifest_payload writes the same fields in the same order, so the two must change
 * together.
 */
#include "packs/asset_manifest.h"

#include "packs/entry_loader.h"

namespace {

// Least payload bytes of a record: id, three string counts and three integers.
constexpr std::uint32_t manifest_record_least_bytes = 4 + 3 * 4 + 3 * 4;

// Pack names are checked where they are used: PackLibrary::get only opens names of the plan.
struct ManifestCodec {
    static void reset(AssetManifest& out) { out.clear(); }
    static void decode(PackEntryReader& reader, AssetManifest& out) { decode_manifest_payload(reader, out); }
    static bool validate(const AssetManifest&, std::string&) { return true; }
};

} // namespace

void decode_manifest_payload(PackEntryReader& reader, AssetManifest& out)
{
    const std::uint32_t count = reader.read_record_count(manifest_record_least_bytes);
    for (std::uint32_t i = 0; i < count; ++i) {
        // A repeated id lands on the entry already in the map, so the last record wins. The map is
        // not cleared here; decode_pack_entry does that through reset before decoding.
        ManifestEntry& entry = out[reader.read_i32()];
        entry.kind = reader.read_string();
        entry.dir = reader.read_string();
        entry.pack = reader.read_string();
        entry.first_slot = reader.read_i32();
        entry.slot_count = reader.read_i32();
        entry.texture_set = reader.read_i32();
    }
}

void encode_manifest_payload(PackEntryWriter& writer, const AssetManifest& manifest)
{
    writer.count(manifest.size());
    for (const auto& [id, entry] : manifest) {
        writer.i32(id).str(entry.kind).str(entry.dir).str(entry.pack);
        writer.i32(entry.first_slot).i32(entry.slot_count).i32(entry.texture_set);
    }
}

bool decode_manifest(const PackFile& pack, const PackEntryRecord* entry, AssetManifest& out,
                     std::string& error)
{
    return decode_pack_entry<AssetManifest, ManifestCodec>(pack, entry, "manifest", kPackNoId, out, error);
}

bool pack_load_manifest(const PackFile& pack, AssetManifest& out, std::string& error)
{
    return decode_manifest(pack, pack_file_find_by_id(pack, pack_kind_manifest, kPackNoId), out, error);
}
