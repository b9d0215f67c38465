#pragma once

// The kind-6 entry: what each asset id is and which pack holds it.

#include <cstdint>
#include <map>
#include <string>

#include "packs/pack_entry_reader.h"
#include "packs/pack_entry_writer.h"

struct PackFile;
struct PackEntryRecord;

struct ManifestEntry {
    std::string kind; // "model-set", "texture-set", ...
    std::string dir;  // a texture set's picture folder
    std::string pack; // a name for PackLibrary::get
    std::int32_t first_slot = 0;
    std::int32_t slot_count = 0;
    std::int32_t texture_set = -1;
};

// Asset id to entry, in ascending id order.
using AssetManifest = std::map<std::int32_t, ManifestEntry>;

bool pack_load_manifest(const PackFile& pack, AssetManifest& out, std::string& error);
bool decode_manifest(const PackFile& pack, const PackEntryRecord* entry, AssetManifest& out,
                     std::string& error);
void decode_manifest_payload(PackEntryReader& reader, AssetManifest& out);
void encode_manifest_payload(PackEntryWriter& writer, const AssetManifest& manifest);
