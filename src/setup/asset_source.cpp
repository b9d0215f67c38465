/*
 * Finds and reads the bytes of a catalogue asset on the disc copy. A record with a negative
 * binlink is a file of its own, found by its converted path; otherwise its bytes lie at an offset
 * inside a container file. The label and the read choose between the two through the same helper.
 */
#include "setup/asset_source.h"

#include <cstdio>

std::string asset_disc_path(const AssetRecord& record)
{
    std::string path = record.path;
    // "D:\Media\a.bin" loses three characters and ends as "Media/a.bin"; without the colon only
    // the separators change.
    if (path.size() >= 4 && path[1] == ':')
        path = path.substr(3);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

namespace {

// A container number past the table names no container: its reads fail, its label has no name.
const std::string* container_of(const GameDisc& disc, const AssetRecord& record)
{
    static const std::string none;
    if (record.binlink < 0)
        return nullptr;
    return static_cast<std::size_t>(record.binlink) < disc.binlinks.size()
               ? &disc.binlinks[static_cast<std::size_t>(record.binlink)]
               : &none;
}

} // namespace

std::string asset_label(const GameDisc& disc, int index)
{
    // at() throws for an index outside the catalogue, where read_asset_source returns empty bytes.
    const AssetRecord& record = disc.assets.at(static_cast<std::size_t>(index));
    const std::string* container = container_of(disc, record);
    if (!container)
        return asset_disc_path(record);
    char offset[16];
    std::snprintf(offset, sizeof offset, "+0x%x", static_cast<unsigned>(record.offset));
    return *container + offset;
}

std::vector<std::uint8_t> read_asset_source(const GameDisc& disc, int index)
{
    std::vector<std::uint8_t> bytes;
    if (index < 0 || static_cast<std::size_t>(index) >= disc.assets.size())
        return bytes;
    const AssetRecord& record = disc.assets[static_cast<std::size_t>(index)];
    // Stays false when the container number is past the table, as no read is tried then.
    bool read = false;
    const std::string* container = container_of(disc, record);
    if (!container)
        read = source_read_range(disc.source, asset_disc_path(record), 0, record.size, bytes);
    else if (!container->empty() || static_cast<std::size_t>(record.binlink) < disc.binlinks.size())
        read = source_read_range(disc.source, "Media/binlink/" + *container + ".bin", record.offset,
                                 record.size, bytes);
    if (!read)
        bytes.clear();
    return bytes;
}
