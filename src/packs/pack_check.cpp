/*
 * Hashes a pack image around its source table and keeps the result as a line of hex text beside
 * the pack. Writing and matching both go through pack_image_hash and check_text, so a change to
 * either makes checks already on disk stop matching. Matching hashes the mapped bytes of the open
 * pack in full.
 */
#include "packs/pack_check.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "base/whole_file_write.h"
#include "packs/hash_bytes64.h"
#include "packs/pack_file.h"
#include "packs/pack_format.h"
#include "sexp/regular_file.h"

namespace {

constexpr std::uint64_t kCheckFileBytesMax = 64;
constexpr std::uint64_t kMixStart = 0x9E3779B97F4A7C15ull;

// Zero-padded to 16 digits, so the text is always 17 characters with its newline and fits the
// buffer with its terminator.
std::string check_text(std::uint64_t hash)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64 "\n", hash);
    return text;
}

} // namespace

std::string pack_check_path(const std::string& pack_path)
{
    return pack_path + ".check";
}

std::uint64_t pack_image_hash(std::string_view image)
{
    const std::uint64_t size = image.size();
    // An image shorter than a header keeps this empty gap at its end, so all of its bytes are
    // hashed.
    std::uint64_t skip_from = size;
    std::uint64_t skip_to = size;
    if (size >= sizeof(PackHeader)) {
        PackHeader header;
        std::memcpy(&header, image.data(), sizeof header);
        // The header's values are clamped to the image: with 1000 bytes, an offset of 900 and a
        // table of 200, the gap is 900 to 1000 and the second part is empty.
        skip_from = std::min<std::uint64_t>(header.source_table_offset, size);
        const std::uint64_t table = std::uint64_t(header.source_count) * sizeof(PackSourceRecord);
        skip_to = table > size - skip_from ? size : skip_from + table;
    }
    // The two parts' hashes mixed in order: bytes moved across the gap still change it.
    const std::uint64_t before = hash_bytes64(image.data(), skip_from);
    const std::uint64_t after = hash_bytes64(image.data() + skip_to, size - skip_to);
    return (before ^ kMixStart) * 31 + after;
}

bool write_pack_check(const std::string& pack_path, std::string_view image, std::string& error)
{
    return write_file_whole_unsynced(pack_check_path(pack_path), check_text(pack_image_hash(image)), error);
}

bool pack_check_matches(const PackFile& pack)
{
    std::string text;
    if (read_regular_file(pack_check_path(pack.path), kCheckFileBytesMax, text) != RegularFileResult::ok) {
        return false;
    }
    const std::string_view image(reinterpret_cast<const char*>(pack.mapping.data()), pack.mapping.size());
    // The whole text must be equal, newline included. A check file that can't be read has already
    // counted as a mismatch.
    return text == check_text(pack_image_hash(image));
}
