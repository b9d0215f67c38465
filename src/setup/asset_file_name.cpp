/*
 * Builds the output file name for one catalogue asset. The number is checked against the
 * catalogue, the name part comes from the container table or the stored path, and the joined
 * result must pass the plain-name check before the caller's name is touched. A failure sets only
 * error.
 */
#include "setup/asset_file_name.h"

#include <cstdio>
#include <string_view>

#include "base/plain_name.h"

namespace {

std::string asset_name_from_path(std::string_view path)
{
    const std::size_t slash = path.rfind('\\');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: "D:\Media\a.b.xpr" gives "a.b".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

} // namespace

bool asset_file_name(const GameDisc& disc, std::int32_t asset, std::string& name, std::string& error)
{
    if (asset < 0 || static_cast<std::size_t>(asset) >= disc.assets.size()) {
        error = "asset " + std::to_string(asset) + ": no such asset";
        return false;
    }
    const AssetRecord& record = disc.assets[static_cast<std::size_t>(asset)];
    char number[16];
    // Four digits is a minimum width: 7 gives "0007_", 12345 gives "12345_", and the longest
    // number still fits the buffer.
    std::snprintf(number, sizeof number, "%04d_", static_cast<int>(asset));
    std::string made = number;
    if (record.binlink >= 0 && static_cast<std::size_t>(record.binlink) < disc.binlinks.size()) {
        made += disc.binlinks[static_cast<std::size_t>(record.binlink)];
    } else if (record.binlink >= 0) {
        error = "asset " + std::to_string(asset) + ": no container " + std::to_string(record.binlink);
        return false;
    } else {
        made += asset_name_from_path(record.path);
    }
    if (!is_plain_relative_name(made)) {
        error = "asset " + std::to_string(asset) + ": \"" + made + "\" isn't a plain name";
        return false;
    }
    name = std::move(made);
    return true;
}
