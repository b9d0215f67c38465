#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "extract/audio/se_banks.h"
#include "support/test_support.h"

namespace se_bank_test {

// A game folder with made-up banks at the family's asset ids, and an output folder.
struct SeBankFixture {
    qt_test::TempDir dir;
    GameDisc disc;
    ExtractContext context;
    FamilyManifest manifest;
    extract::SeCueCounts counts;
    std::map<int, std::pair<std::size_t, std::size_t>> data; // cue: data offset, bytes
    std::string bank_bytes;
    std::string errors; // what the last run printed on standard error

    SeBankFixture();
    // Builds the bank of the JSON description as Media/sound/<name>.bin for the asset.
    void bank(int asset, const std::string& name, const std::string& json);
    // Writes the bytes as the asset's file.
    void raw_bank(int asset, const std::string& name, const std::string& bytes);
    bool run(int asset, int bank);
    std::string index(const std::string& name) const;
    std::filesystem::path out(const std::string& relative) const { return dir / ("out/" + relative); }
    // What the decoder makes of cue's data chunk in the last bank built.
    std::vector<std::int16_t> decoded(int cue, std::uint32_t channels, std::uint64_t frames) const;
    // The samples of a written WAV (after its 44-byte header).
    std::vector<std::int16_t> wav_samples(const std::string& relative) const;
};

} // namespace se_bank_test
