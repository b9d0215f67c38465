/*
 * Computes one 64-bit fingerprint over the core pack and the plan's packs whose names match a
 * prefix, and prints it with totals and the time taken. hash_game_packs passes a running value
 * through hash_pack for one pack after another, core first and then in plan order, so the result
 * depends on that order as well as on the contents.
 */
#include "packs/data_hash.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "packs/pack_file.h"
#include "packs/pack_library.h"

namespace {

constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;
constexpr std::uint64_t kDataHashGolden = 0x9e3779b97f4a7c15ull;
constexpr double kBytesPerMb = 1048576.0;

// Stage and machine-part packs; the rest (battle, paint, ...) are not fingerprinted.
constexpr std::string_view kHashedPrefixes[] = {"stage", "leg", "body", "arm_", "back_"};

void mix(std::uint64_t& h, std::uint64_t v)
{
    std::uint64_t t = (h ^ v) * kDataHashGolden;
    h = t ^ (t >> 32);
}

// The length goes in first, so moving bytes between two neighbouring strings gives different
// input. For 11 bytes it mixes 11, one word of 8 bytes and a tail of 3 bytes padded with zeros;
// for 16 it mixes 16, two words and a zero tail.
void mix_bytes(std::uint64_t& h, const void* bytes, std::uint64_t n)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    mix(h, n);
    std::uint64_t blocks = n / 8;
    for (std::uint64_t i = 0; i < blocks; ++i) {
        std::uint64_t w;
        std::memcpy(&w, p + i * 8, 8);
        mix(h, w);
    }
    std::uint64_t tail = 0;
    if (n % 8 != 0) {
        std::memcpy(&tail, p + blocks * 8, n % 8);
    }
    mix(h, tail);
}

bool is_hashed_pack(std::string_view name)
{
    for (std::string_view prefix : kHashedPrefixes) {
        // A plain prefix test: arm_left matches, army does not, and legend would match through
        // leg.
        if (name.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace

void hash_pack(std::uint64_t& h, const PackFile& pack, DataHashStats& stats)
{
    mix_bytes(h, pack.name.data(), pack.name.size());
    for (std::uint32_t i = 0; i < pack.entry_count(); ++i) {
        const PackEntryRecord& entry = pack.entries[i];
        // Textures are left out of the hash and of the entry and byte totals.
        if (entry.kind == pack_kind_texture) {
            continue;
        }
        mix(h, entry.kind);
        mix(h, static_cast<std::uint64_t>(static_cast<std::int64_t>(entry.id)));
        const char* name = pack_file_name_at(pack, entry.name_offset);
        mix_bytes(h, name, std::strlen(name));
        mix_bytes(h, pack_file_entry_data(pack, entry), entry.data_size);
        stats.entries += 1;
        stats.bytes += entry.data_size;
    }
    stats.packs += 1;
}

bool hash_game_packs(PackLibrary& library, DataHashStats& stats, std::string& error)
{
    stats = DataHashStats{};
    std::uint64_t h = kFnvOffsetBasis;
    hash_pack(h, library.core(), stats);
    for (const PackPlan& pack_plan : library.plan().packs) {
        if (!is_hashed_pack(pack_plan.name)) {
            continue;
        }
        // Asked before get, which may leave the pack cached. Only a pack that was not cached
        // before is erased, and only after hash_pack has finished reading it.
        const bool was_cached = library.is_cached(pack_plan.name);
        const PackFile* pack = library.get(pack_plan.name, error);
        if (pack == nullptr) {
            return false;
        }
        hash_pack(h, *pack, stats);
        if (!was_cached) {
            library.erase(pack_plan.name);
        }
    }
    // Set only after the last pack, so a failed run leaves hash at 0.
    stats.hash = h;
    return true;
}

void print_data_hash(PackLibrary& library)
{
    const auto start = std::chrono::steady_clock::now();
    DataHashStats stats;
    std::string error;
    if (!hash_game_packs(library, stats, error)) {
        std::fprintf(stderr, "data hash: %s\n", error.c_str());
        return;
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double ms =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) / 1e6;
    std::printf("data hash: %016llx (%d packs, %d entries, %.1f MB) in %.1f ms\n",
                static_cast<unsigned long long>(stats.hash), stats.packs, stats.entries,
                static_cast<double>(stats.bytes) / kBytesPerMb, ms);
}
