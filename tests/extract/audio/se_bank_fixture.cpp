/*
 * Sets up a made-up disc with sound banks, runs extract_se_banks on it and offers the expected and
 * the written samples for comparison. bank has a Python model build the bytes and report where the
 * data of each cue lies, raw_bank puts bytes on the disc, and run extracts. decoded reads from the
 * bank stored last, so it belongs to the latest bank call.
 */
#include "se_bank_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

#include "audio_oracles.h"
#include "extract/audio/ima_adpcm.h"

namespace se_bank_test {

SeBankFixture::SeBankFixture()
{
    disc.source.root = (dir / "game").string();
    // Records are reached by asset number without a range check, so tests must use numbers from 0
    // to 1924.
    disc.assets.resize(1925);
    context.out_dir = (dir / "out").string();
    std::filesystem::create_directories(dir / "out");
    std::filesystem::create_directories(dir / "game/Media/sound");
}

void SeBankFixture::raw_bank(int asset, const std::string& name, const std::string& bytes)
{
    qt_test::write_file(dir / ("game/Media/sound/" + name + ".bin"), bytes);
    AssetRecord& record = disc.assets[std::size_t(asset)];
    // The record holds a console-style path with a drive and backslashes, while the file lies
    // below the disc's root folder.
    record.path = "D:\\Media\\sound\\" + name + ".bin";
    record.size = std::uint32_t(bytes.size());
    bank_bytes = bytes;
}

void SeBankFixture::bank(int asset, const std::string& name, const std::string& json)
{
    qt_test::write_file(dir / "bank.json", json);
    const std::string out =
        audio_oracle::python_model("se_bank_build.py", audio_oracle::quoted(dir / "bank.json") + " " +
                                                           audio_oracle::quoted(dir / "bank.bin"));
    raw_bank(asset, name, qt_test::read_file(dir / "bank.bin"));
    // Cues of an earlier bank would otherwise stay, with offsets into bytes that were replaced.
    data.clear();
    std::istringstream lines(out);
    int cue = 0;
    std::size_t at = 0, bytes = 0;
    while (lines >> cue >> at >> bytes)
        data[cue] = {at, bytes};
}

bool SeBankFixture::run(int asset, int bank)
{
    testing::internal::CaptureStderr();
    const bool ok = extract::extract_se_banks(disc, context, {asset, bank}, manifest, counts);
    errors = testing::internal::GetCapturedStderr();
    return ok;
}

std::string SeBankFixture::index(const std::string& name) const
{
    return qt_test::read_file(out("audio/se/" + name + ".sexp"));
}

std::vector<std::int16_t> SeBankFixture::decoded(int cue, std::uint32_t channels, std::uint64_t frames) const
{
    // at throws for a cue the model did not report, so a wrong number is not decoded as an empty
    // one.
    const auto [at, bytes] = data.at(cue);
    return extract::decode_xbox_ima_adpcm(reinterpret_cast<const std::uint8_t*>(bank_bytes.data()) + at,
                                          bytes, channels, frames);
}

std::vector<std::int16_t> SeBankFixture::wav_samples(const std::string& relative) const
{
    const std::string bytes = qt_test::read_file(out(relative));
    std::vector<std::int16_t> samples;
    // Skips the 44-byte header; an odd last byte is ignored. The casts to unsigned keep a low byte
    // of 0x80 or more from filling the high byte with ones: 0x34 and 0xFF give 0xFF34, which is
    // -204.
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples.push_back(std::int16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8));
    return samples;
}

} // namespace se_bank_test
