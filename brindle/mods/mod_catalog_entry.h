#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/mods/mod_catalog_file.h"

// One mod the mod server offers, as its catalog describes it.
struct ModCatalogEntry {
    std::string id;      // never empty when parsed
    std::string folder;  // its folder under the mods folder; the id when missing
    std::string title;   // the id when missing
    std::string author;  // "Unknown" when missing
    std::string version; // "0.0.0" when missing
    std::string description;
    std::vector<std::string> dependencies; // mod ids
    std::string game_version;              // empty: any
    std::vector<std::string> apis;
    std::vector<ModCatalogFile> files;
    std::uint64_t size_bytes = 0; // of the whole mod, as announced
    bool required = false;        // part of the core set
    bool installed = false;       // set by the mods browser
    std::string status;           // the mods browser's label for the entry

    friend bool operator==(const ModCatalogEntry&, const ModCatalogEntry&) = default;
};
