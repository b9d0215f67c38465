#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "setup/extract_context.h"
#include "setup/family_manifest.h"
#include "setup/game_disc.h"
#include "setup/xbe_image.h"

namespace extract {

// The working context of one family run that writes table files; every table writer
// receives it by reference.
struct TablesContext {
    GameDisc& game;
    const XbeImage& xbe;
    std::string tables_dir;   // the output folder + "/tables"
    FamilyManifest& manifest; // one entry per table file written
    // Shift-JIS code (lead byte high) to Unicode code point, from the game's font tables.
    std::unordered_map<std::uint16_t, std::uint32_t> cp932_map;
    std::int32_t no_unicode_count = 0; // characters written as U+FFFD
    std::int32_t files_written = 0;
    // The family run's context: a table write is refused once its cancel is raised, so a
    // cancel lands between two tables. Null: no cancel.
    const ExtractContext* run = nullptr;
};

} // namespace extract
