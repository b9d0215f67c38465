// Maps arbitrary bytes as a pack and runs every lookup over what opens.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "packs/cook_plan_entry.h"
#include "packs/data_hash.h"
#include "packs/pack_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int fd = ::memfd_create("pack", 0);
    // The file outlives the call, so it is emptied first: after a 100-byte input, a 10-byte one
    // would otherwise keep 90 old bytes at its end. A short write skips the input.
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        return 0;
    }
    // Lets an open by path reach the memory file, which has no name in any folder.
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    PackFile pack;
    std::string error;
    if (!pack_file_open(path, pack, error)) {
        return 0;
    }
    // Volatile, so the compiler has to keep the reads that feed it.
    volatile std::size_t sink = 0;
    for (std::uint32_t i = 0; i < pack.entry_count(); ++i) {
        const PackEntryRecord& entry = pack.entries[i];
        const char* name = pack_file_name_at(pack, entry.name_offset);
        sink = sink + std::strlen(name);
        // Only null is a failure: where two entries share a kind and name, either may be the one
        // found.
        if (pack_file_find_by_name(pack, entry.kind, name) == nullptr ||
            pack_file_find_by_id(pack, entry.kind, entry.id) == nullptr) {
            __builtin_trap();
        }
        PackEntryReader reader = pack_entry_reader(pack, entry);
        // Ends only when a read clears ok.
        while (reader.ok) {
            sink = sink + reader.read_u8();
        }
    }
    for (std::uint32_t i = 0; i < pack.source_count(); ++i) {
        sink = sink + std::strlen(pack_file_name_at(pack, pack.sources[i].name_offset));
    }
    if (const PackEntryRecord* plan_entry = pack_file_find_by_id(pack, pack_kind_cook_plan, kPackNoId)) {
        PackEntryReader reader = pack_entry_reader(pack, *plan_entry);
        CookPlan plan;
        read_cook_plan(reader, plan);
        sink = sink + plan.packs.size();
    }
    std::uint64_t h = 0;
    DataHashStats stats;
    // The hash is compared with nothing; the call is there for the reads it makes.
    hash_pack(h, pack, stats);
    return 0;
}
