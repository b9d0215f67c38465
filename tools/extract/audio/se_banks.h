#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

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

// Takes one decoded cue: its path below the data folder, its rate, channels and samples.
// False when it couldn't be kept (the bank then stops).
using SeCueSink = std::function<bool(const std::string& relative, std::uint32_t rate, std::uint32_t channels,
                                     std::span<const std::int16_t> samples)>;

// The bank's index text, every cue of file (at least 12 bytes) decoded and handed to the
// sink in cue order. base is the bank's plain name, label its quoted source. False, after
// "audio: can't write <relative>", as soon as the sink refuses a cue.
bool read_se_bank(std::span<const std::uint8_t> file, const std::string& base, const SeBankRow& row,
                  const std::string& label, SeCueCounts& counts, const SeCueSink& sink, std::string& index);

// Decodes every cue of the bank to audio/se/<B>/NN[_name].wav and writes audio/se/<B>.sexp
// with its manifest line. True also for a file that isn't a bank (counted unread); false
// only when a file can't be written.
bool extract_se_banks(GameDisc& disc, ExtractContext& context, const SeBankRow& row, FamilyManifest& manifest,
                      SeCueCounts& counts);

} // namespace extract
