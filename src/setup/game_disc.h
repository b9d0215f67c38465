#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "setup/asset_record.h"
#include "setup/game_source.h"
#include "setup/source_failure.h"
#include "setup/xbe_image.h"

inline constexpr std::size_t binlink_count = 16;

// The recognised copy as the extraction reads it.
struct GameDisc {
    std::string source_path;
    GameSource source;
    XbeImage xbe;
    std::optional<std::uint64_t> xbe_digest; // the release check's, when it computed one
    std::vector<AssetRecord> assets;
    std::array<std::string, binlink_count> binlinks;
};

// Opens the copy, loads and checks its default.xbe (at most kXbeBytesMax bytes), reads the
// catalogue and makes sure every container is there, a regular file under a plain name. The
// message is left as it was on success.
bool check_game_source(GameDisc& disc, const std::string& path, SourceFailure& failure, std::string& message);

// The container names and the asset rows, read from the executable's fixed addresses.
void read_game_catalogue(const XbeImage& xbe, std::array<std::string, binlink_count>& binlinks,
                         std::vector<AssetRecord>& assets);
