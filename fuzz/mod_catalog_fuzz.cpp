// Feeds the input as the mod server's catalog reply to the catalog reader. It may not
// crash or end the program, and whatever it takes in stays within the reader's bounds:
// no empty or NUL-holding id, no file path that is empty, too long or holds a NUL.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "brindle/mods/mod_server_client.h"
#include "fuzz_check.h"

// A cast of an out-of-range number is a fault this target hunts: any report of the
// undefined-behaviour checker ends the run, so the input is kept.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::vector<ModCatalogEntry> catalog(1);
    catalog[0].id = "kept";
    std::string error;
    if (!read_mod_catalog(body, catalog, error))
        CHECK(!error.empty());
    CHECK(catalog.size() <= kMaxCatalogEntries);
    for (const ModCatalogEntry& entry : catalog) {
        CHECK(!entry.id.empty() && entry.id.find('\0') == std::string::npos);
        CHECK(entry.folder.find('\0') == std::string::npos);
        CHECK(!entry.installed && entry.status.empty());
        CHECK(entry.files.size() <= kMaxCatalogFiles);
        for (const ModCatalogFile& file : entry.files) {
            CHECK(!file.path.empty() && file.path.size() <= kMaxModPathBytes);
            CHECK(file.path.find('\0') == std::string::npos);
        }
    }
    return 0;
}
