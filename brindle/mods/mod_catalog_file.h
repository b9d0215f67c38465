#pragma once

#include <cstdint>
#include <string>

// One file of a mod the mod server offers.
struct ModCatalogFile {
    std::string path; // relative to the mod's folder, "/" between folders; never empty when parsed
    std::uint64_t size_bytes = 0; // as announced; 0 when missing

    friend bool operator==(const ModCatalogFile&, const ModCatalogFile&) = default;
};
