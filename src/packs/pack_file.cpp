/*
 * Maps a pack file and hands out pointers into its bytes without copying them. pack_file_open
 * checks the header, the tables' ranges and each entry's data range before it sets any view
 * pointer, and the lookups rely on those checks. Name offsets are the exception: pack_file_name_at
 * checks them on each use. Every view points into the mapping, so unmapping ends them all and
 * clears the pointers with it.
 */
#include "packs/pack_file.h"

#include <cstring>
#include <filesystem>
#include <utility>

namespace {

// offset and length lie inside size; formed so that nothing can wrap.
bool range_fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    // The first test keeps the subtraction from wrapping: offset 70 in a size of 64 stops there,
    // while offset 60 with length 8 fails because only 4 bytes are left.
    return offset <= size && size - offset >= length;
}

bool header_holds(const std::uint8_t* base, std::uint64_t size)
{
    // Comes first because the reads below touch the header's bytes, which a shorter file doesn't
    // have.
    if (size < kPackHeaderSize) {
        return false;
    }
    std::uint64_t magic_and_version;
    std::memcpy(&magic_and_version, base, sizeof magic_and_version);
    if (magic_and_version != kPackMagicAndVersion) {
        return false;
    }
    const auto* header = reinterpret_cast<const PackHeader*>(base);
    // A file cut short or grown since it was written fails here, before any offset in it is used.
    if (header->file_size != size) {
        return false;
    }
    // The record size is 64-bit, so a 32-bit count times 48 can't overflow.
    if (!range_fits(header->entry_table_offset, kPackEntryRecordSize * header->entry_count, size)) {
        return false;
    }
    if (!range_fits(header->source_table_offset, kPackSourceRecordSize * header->source_count, size)) {
        return false;
    }
    // An empty blob is refused because the last-byte test below would index one before its start.
    if (header->name_blob_size < 1 || !range_fits(header->name_blob_offset, header->name_blob_size, size)) {
        return false;
    }
    // Names are read up to their NUL; a blob without a final NUL would let a read run on.
    return base[header->name_blob_offset + header->name_blob_size - 1] == 0;
}

} // namespace

// The view pointers are raw, so a defaulted move would leave them set in the source; exchanging
// them for null makes the source read as not open.
PackFile::PackFile(PackFile&& other) noexcept
    : name(std::move(other.name)), path(std::move(other.path)), mapping(std::move(other.mapping)),
      header(std::exchange(other.header, nullptr)), entries(std::exchange(other.entries, nullptr)),
      sources(std::exchange(other.sources, nullptr)), name_blob(std::exchange(other.name_blob, nullptr))
{
}

PackFile& PackFile::operator=(PackFile&& other) noexcept
{
    // Without this test a self-move would null the pack's own pointers.
    if (this != &other) {
        name = std::move(other.name);
        path = std::move(other.path);
        mapping = std::move(other.mapping);
        header = std::exchange(other.header, nullptr);
        entries = std::exchange(other.entries, nullptr);
        sources = std::exchange(other.sources, nullptr);
        name_blob = std::exchange(other.name_blob, nullptr);
    }
    return *this;
}

// On failure the pack is left unmapped with a null header and error is set; on success error is
// untouched.
bool pack_file_open(const std::string& path, PackFile& pack, std::string& error)
{
    pack_file_unmap(pack);
    switch (pack.mapping.map(path)) {
    case MappedFile::Result::ok:
        break;
    case MappedFile::Result::cannot_open:
        error = "no pack " + path;
        return false;
    case MappedFile::Result::not_regular:
        error = "can't map " + path + ": not a regular file";
        return false;
    case MappedFile::Result::empty:
    case MappedFile::Result::cannot_map:
        error = "can't map " + path;
        return false;
    }

    const std::uint8_t* base = pack.mapping.data();
    const std::uint64_t size = pack.mapping.size();
    if (!header_holds(base, size)) {
        pack_file_unmap(pack);
        error = "stale or broken pack " + path;
        return false;
    }
    const auto* header = reinterpret_cast<const PackHeader*>(base);
    const auto* entries = reinterpret_cast<const PackEntryRecord*>(base + header->entry_table_offset);
    // Checking each data range once here lets pack_file_entry_data add the offset without a test.
    for (std::uint32_t i = 0; i < header->entry_count; ++i) {
        if (!range_fits(entries[i].data_offset, entries[i].data_size, size)) {
            pack_file_unmap(pack);
            error = "broken entry in " + path;
            return false;
        }
    }
    // Set only after the last check, so a non-null header means the whole pack passed.
    pack.header = header;
    pack.entries = entries;
    pack.sources = reinterpret_cast<const PackSourceRecord*>(base + header->source_table_offset);
    pack.name_blob = reinterpret_cast<const char*>(base + header->name_blob_offset);
    pack.name = std::filesystem::path(path).stem().string();
    pack.path = path;
    return true;
}

// Leaves name and path as they were; pack_file_destroy clears those too. Harmless to repeat on a
// pack that isn't open.
void pack_file_unmap(PackFile& pack)
{
    pack.mapping.unmap();
    pack.header = nullptr;
    pack.entries = nullptr;
    pack.sources = nullptr;
    pack.name_blob = nullptr;
}

void pack_file_destroy(PackFile& pack)
{
    pack_file_unmap(pack);
    pack.path.clear();
    pack.path.shrink_to_fit();
    pack.name.clear();
    pack.name.shrink_to_fit();
}

const char* pack_file_name_at(const PackFile& pack, std::uint32_t offset)
{
    // Any offset inside the blob ends at the blob's final NUL at the latest, so the caller can
    // read the result as a C string.
    if (pack.header == nullptr || offset >= pack.header->name_blob_size) {
        return "";
    }
    return pack.name_blob + offset;
}

// Linear scan in table order; the first match wins when kind and id repeat. A pack that isn't open
// counts 0 entries, so the result is null.
const PackEntryRecord* pack_file_find_by_id(const PackFile& pack, std::uint32_t kind, std::int32_t id)
{
    for (std::uint32_t i = 0; i < pack.entry_count(); ++i) {
        const PackEntryRecord& entry = pack.entries[i];
        if (entry.kind == kind && entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}

const PackEntryRecord* pack_file_find_by_name(const PackFile& pack, std::uint32_t kind, std::string_view name)
{
    for (std::uint32_t i = 0; i < pack.entry_count(); ++i) {
        const PackEntryRecord& entry = pack.entries[i];
        if (entry.kind != kind) {
            continue;
        }
        const char* entry_name = pack_file_name_at(pack, entry.name_offset);
        // The length is capped one past the wanted size, enough to tell a longer name apart:
        // looking for "ab", an entry "abc" measures 3 and fails. An empty name skips memcmp, since
        // its data pointer may be null.
        if (::strnlen(entry_name, name.size() + 1) == name.size() &&
            (name.empty() || std::memcmp(entry_name, name.data(), name.size()) == 0)) {
            return &entry;
        }
    }
    return nullptr;
}

// entry must come from this same pack, as its offset was checked against this mapping only.
const std::uint8_t* pack_file_entry_data(const PackFile& pack, const PackEntryRecord& entry)
{
    return pack.mapping.data() + entry.data_offset;
}

// The reader borrows the mapped bytes, so it must not outlive the mapping.
PackEntryReader pack_entry_reader(const PackFile& pack, const PackEntryRecord& entry)
{
    return PackEntryReader(pack_file_entry_data(pack, entry), entry.data_size);
}
