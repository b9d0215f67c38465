/*
 * Turns a user's path into a checked GameDisc: the copy is opened, its default.xbe parsed and
 * matched against the supported releases, and the container names and asset rows are read out of
 * the executable's memory image. The steps depend on that order, because the catalogue sits at
 * fixed addresses that mean something only in a recognised release. Every container named there
 * must then exist in the copy, and the first step that fails sets the failure and the message.
 */
#include "setup/game_disc.h"

#include <SDL3/SDL_log.h>

#include "base/plain_name.h"
#include "setup/xbe_release.h"

namespace {

constexpr std::uint32_t binlink_table = 0x1C3E98;
constexpr std::uint32_t binlink_entry_size = 8;
constexpr std::uint32_t asset_table = 0x285D58;
constexpr std::uint32_t asset_table_end = 0x291200;
constexpr std::uint32_t asset_row_size = 24;
constexpr std::uint32_t texture_set_kind = 3;

// Cuts a stored path down to its bare name: "d:\x\abc.bin" becomes "abc". The folders go first, so
// a dot in a folder's name can't cut a file name that has no extension.
std::string container_name(const std::string& stored)
{
    std::string name = stored;
    const std::size_t slash = name.rfind('\\');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name = name.substr(0, dot);
    return name;
}

} // namespace

void read_game_catalogue(const XbeImage& xbe, std::array<std::string, binlink_count>& binlinks,
                         std::vector<AssetRecord>& assets)
{
    // Each table entry starts with the address of the name's text, so a name takes two reads.
    for (std::uint32_t k = 0; k < binlink_count; ++k)
        binlinks[k] =
            container_name(xbe_read_cstring(xbe, xbe_read_u32(xbe, binlink_table + binlink_entry_size * k)));
    assets.clear();
    // The range holds (0x291200 - 0x285D58) / 24 = 1927 rows. Rows without a path are kept too, so
    // an asset's index stays its row number.
    for (std::uint32_t r = asset_table; r < asset_table_end; r += asset_row_size) {
        AssetRecord record;
        if (const std::uint32_t path = xbe_read_u32(xbe, r))
            record.path = xbe_read_cstring(xbe, path);
        record.size = xbe_read_u32(xbe, r + 4);
        record.kind = xbe_read_u32(xbe, r + 8);
        // The values lie elsewhere, behind a pointer: none when it is zero, two for
        // texture_set_kind, three for the other kinds.
        if (const std::uint32_t values = xbe_read_u32(xbe, r + 12)) {
            record.values.push_back(xbe_read_i32(xbe, values));
            record.values.push_back(xbe_read_i32(xbe, values + 4));
            if (record.kind != texture_set_kind)
                record.values.push_back(xbe_read_i32(xbe, values + 8));
        }
        record.binlink = xbe_read_i32(xbe, r + 16);
        record.offset = xbe_read_u32(xbe, r + 20);
        assets.push_back(std::move(record));
    }
}

bool check_game_source(GameDisc& disc, const std::string& path, SourceFailure& failure, std::string& message)
{
    disc.source_path = path;
    if (!open_game_source(disc.source, path, failure, message))
        return false;
    if (!source_has(disc.source, "default.xbe")) {
        failure = SourceFailure::not_a_game_copy;
        message = path + " has no default.xbe: it isn't a whole Xbox disc";
        return false;
    }
    std::string parse_error;
    if (!xbe_parse(disc.xbe, read_source_file(disc.source, "default.xbe", kXbeBytesMax), "default.xbe",
                   parse_error)) {
        // The parser's own detail goes to the log; the user gets the shorter message below.
        SDL_Log("setup: %s", parse_error.c_str());
        failure = SourceFailure::damaged;
        message = path + ": its default.xbe can't be read";
        return false;
    }
    if (!check_xbe_release(disc.xbe, supported_xbe_releases(), failure, message, disc.xbe_digest))
        return false;
    read_game_catalogue(disc.xbe, disc.binlinks, disc.assets);
    for (const std::string& name : disc.binlinks) {
        const std::string container = "Media/binlink/" + name + ".bin";
        // The names become folder and file names of the data.
        if (!is_plain_relative_name(name + ".bin")) {
            failure = SourceFailure::damaged;
            message = path + ": a container's name in default.xbe isn't a plain file name";
            return false;
        }
        if (!source_has(disc.source, container)) {
            failure = SourceFailure::damaged;
            message = path + " is missing " + container;
            return false;
        }
        if (!source_is_file(disc.source, container)) {
            failure = SourceFailure::damaged;
            message = path + ": " + container + " isn't a regular file";
            return false;
        }
    }
    return true;
}
