#pragma once

#include <cstdint>

#include "setup/extract_run.h"

namespace extract {

// One sound-effect bank file of the audio family's table, and its bank number.
struct SeBankRow {
    std::int32_t asset = 0;
    std::int32_t bank = 0;
};

// The family's running totals over its banks.
struct SeCueCounts {
    std::int32_t decoded = 0; // cues written as WAV files
    std::int32_t unread = 0;  // cues and banks that couldn't be read
};

// Decodes every cue of the bank to audio/se/<B>/NN[_name].wav and writes audio/se/<B>.sexp
// with its manifest line. True also for a file that isn't a bank (counted unread); false
// only when a file can't be written.
bool extract_se_banks(GameDisc& disc, ExtractContext& context, const SeBankRow& row, FamilyManifest& manifest,
                      SeCueCounts& counts);

} // namespace extract
