#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "extract/text/harvested_string.h"
#include "setup/family_manifest.h"

namespace extract {

// Writes text/tables.sexp (the table strings) and text/strings.sexp (the loose ones) into
// text_dir, raising the counters per line, and adds their two entries. False, without a
// message, when either file can't be written.
bool write_string_tables(const std::vector<HarvestedString>& strings, const std::string& text_dir,
                         FamilyManifest& manifest, std::int32_t& table_count, std::int32_t& loose_count);

} // namespace extract
