// The extracted-folder check itself, on small folders: it holds the manifest to the files
// there and each sound to its family's record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "support/test_support.h"

namespace {

// A mono or stereo 16-bit PCM file of the samples.
std::string check_wav_bytes(std::uint32_t rate, std::uint16_t channels,
                            const std::vector<std::int16_t>& samples)
{
    std::string out;
    // Low byte first, as RIFF wants: 22050 is 0x5622, so four bytes come out as 22 56 00 00.
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += char((value >> (8 * i)) & 0xFF);
    };
    // Two bytes for each sample, counted over all channels together; the four samples of check_run
    // give 8.
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, so 8 bytes of samples give 44 in a 52-byte file.
    put(36 + data, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * 2, 4);
    put(channels * 2u, 2);
    put(16, 2);
    out += "data";
    put(data, 4);
    for (std::int16_t sample : samples)
        put(std::uint16_t(sample), 2);
    return out;
}

struct CheckFolder {
    // Goes in after the last manifest line, so it has to bring its own line end.
    std::string manifest_more; // more manifest lines
    // Lands inside the cue's parentheses, straight after (channels 1), hence the leading space in
    // " (clipped 1)".
    std::string record_more;   // more fields in the cue's record
    std::uint32_t wav_rate = 22050;
    std::int16_t wav_peak = 12000;
    // A path relative to the data folder.
    const char* stray = nullptr; // a file no manifest line names
};

// Returns the shell's status for the check and leaves its text in out. The folder lives in a local
// TempDir, so it lasts until the check has ended.
int check_run(const CheckFolder& folder, std::string& out)
{
    qt_test::TempDir dir;
    const auto data = dir.path() / "data";
    qt_test::write_file(data / "manifest.sexp",
                        ";; joined\n(table (name t) (file \"tables/t.sexp\"))\n"
                        "(se-bank (asset 1) (table \"audio/se/b.sexp\") (dir \"audio/se/b\"))\n"
                        "(model-set (asset 2) (file \"models/misc/m.gltf\"))\n" +
                            folder.manifest_more);
    // No manifest line names this file, yet the sound case must pass with it there.
    qt_test::write_file(data / "manifest/audio.sexp", ";; audio\n");
    qt_test::write_file(data / "tables/t.sexp", "(row 1)\n");
    // A model's buffer is named by the model the manifest names.
    qt_test::write_file(data / "models/misc/m.gltf",
                        "{\"buffers\": [{\"uri\": \"m.bin\", \"byteLength\": 4}]}");
    // Four bytes, to agree with the byteLength in the model.
    qt_test::write_file(data / "models/misc/m.bin", std::string(4, '\0'));
    qt_test::write_file(data / "audio/se/b.sexp",
                        "(bank\n  (cue (index 0) (file \"audio/se/b/00.wav\") (rate 22050) "
                        "(channels 1)" +
                            folder.record_more + "))\n");
    // The record above stays at 22050 and one channel, so another wav_rate alone makes the two
    // disagree. The other samples are near zero, which leaves wav_peak as the only one that can
    // reach full scale.
    qt_test::write_file(data / "audio/se/b/00.wav",
                        check_wav_bytes(folder.wav_rate, 1, {0, folder.wav_peak, -5, 7}));
    if (folder.stray != nullptr)
        qt_test::write_file(data / folder.stray, "(x)\n");
    return e2e::e2e_shell(
        std::string("'") + QT_APP_PYTHON + "' '" + QT_E2E_EXTRACTED_CHECK + "' '" + data.string() + "'", out);
}

} // namespace

TEST(E2eExtractedCheck, HoldsTheManifestToTheFolderAndEachSoundToItsRecord)
{
    struct Case {
        const char* what;
        CheckFolder folder;
        const char* fault; // nullptr: the folder passes
    };
    const Case cases[] = {
        {"sound", {"", "", 22050, 12000, nullptr}, nullptr},
        {"a file nothing names",
         {"", "", 22050, 12000, "tables/u.sexp"},
         "tables/u.sexp: in the folder, the manifest does not name it"},
        {"a named file not there",
         {"(table (name u) (file \"tables/u.sexp\"))\n", "", 22050, 12000, nullptr},
         "tables/u.sexp: the manifest names it, the folder has no such file"},
        {"another rate than the record's",
         {"", "", 44100, 12000, nullptr},
         "rate 44100, channels 1; the record says 22050, 1"},
        {"a full-scale sample the record does not count",
         {"", "", 22050, -32768, nullptr},
         "the record says clipped: False"},
        {"a full-scale sample the record counts", {"", " (clipped 1)", 22050, 32767, nullptr}, nullptr},
        {"clipped by the record, not by sox",
         {"", " (clipped 1)", 22050, 12000, nullptr},
         "the record says clipped: True"},
    };
    for (const Case& c : cases) {
        std::string out;
        const int status = check_run(c.folder, out);
        // Expected in the failing cases too: a fault must not keep the check from counting the
        // sound. The line end keeps a count such as 10 from matching.
        EXPECT_NE(out.find("wav 1\n"), std::string::npos) << c.what << "\n" << out;
        if (c.fault == nullptr) {
            EXPECT_EQ(status, 0) << c.what << "\n" << out;
        } else {
            EXPECT_NE(status, 0) << c.what << "\n" << out;
            EXPECT_NE(out.find(c.fault), std::string::npos) << c.what << "\n" << out;
        }
    }
}
