/*
 * Turns the asset indices held in two tables of the executable into the short names that scripts
 * print. read_script_names walks both tables in order, so a name's place in its vector is the
 * portrait or background index it stands for, and asset_short_name cuts the name out of the
 * asset's path.
 */
#include "extract/scripts/script_names.h"

#include <string_view>

#include "setup/game_disc.h"

namespace extract {

namespace {

constexpr std::uint32_t script_names_portraits = 0x1C42E8;
constexpr std::uint32_t script_names_portrait_stride = 40;
constexpr std::uint32_t script_names_backgrounds = 0x1D0DA0;
constexpr std::uint32_t script_names_background_stride = 8;

} // namespace

std::string asset_short_name(const GameDisc& disc, std::int32_t asset)
{
    if (asset < 0 || static_cast<std::size_t>(asset) >= disc.assets.size())
        return std::to_string(asset);
    std::string_view name = disc.assets[static_cast<std::size_t>(asset)].path;
    if (const std::size_t slash = name.rfind('\\'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    // The size test keeps a name that is just "_tex" from being cut to nothing.
    if (name.size() > 4 && name.ends_with("_tex"))
        name.remove_suffix(4);
    if (name.empty())
        return std::to_string(asset);
    const std::size_t underscore = name.find('_');
    if (underscore != std::string_view::npos &&
        (name.starts_with("talk_") || name.starts_with("mht") || name.starts_with("sht"))) {
        // The cut is at the first underscore: "talk_ab_c" becomes "ab_c", and "mht01_x" loses all
        // of "mht01_".
        name.remove_prefix(underscore + 1);
        if (name.empty())
            return std::to_string(asset);
    }
    return std::string(name);
}

ScriptNames read_script_names(const GameDisc& disc)
{
    ScriptNames names;
    for (std::int32_t k = 0; k < script_actor_count; ++k) {
        // The asset index is the first int32 of an entry: entry 2 is read at 0x1C42E8 + 80 =
        // 0x1C4338.
        const std::uint32_t at =
            script_names_portraits + script_names_portrait_stride * static_cast<std::uint32_t>(k);
        names.actors.push_back(asset_short_name(disc, xbe_read_i32(disc.xbe, at)));
    }
    for (std::int32_t k = 0; k < script_background_count; ++k) {
        const std::uint32_t at =
            script_names_backgrounds + script_names_background_stride * static_cast<std::uint32_t>(k);
        names.backgrounds.push_back(asset_short_name(disc, xbe_read_i32(disc.xbe, at)));
    }
    return names;
}

} // namespace extract
