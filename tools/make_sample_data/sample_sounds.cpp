/*
 * Synthesizes sine tones as 16-bit mono WAV data and writes them through a SampleWriter together
 * with the text tables that name them. Samples from tone_samples go two ways: tone_wav packs them
 * into a file, and level_clause measures the same vector for the cue's table row. The bank rows
 * repeat the rate, frame count and length as literal text, so the numbers used for synthesis and
 * those in the text have to change together.
 */
#include "make_sample_data/sample_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "audio/wav_file.h"
#include "make_sample_data/sample_writer.h"
#include "sexp/sexp_quote.h"

namespace {

// Appends the low bytes of value, least significant first, as WAV sample data requires: 0x1234
// with bytes 2 gives 34 then 12.
void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

} // namespace

// The phase starts at zero and frequency is in Hz. Keep amplitude within -1 to 1, since a larger
// product no longer fits the 16-bit cast, and frames must not be negative because it sizes the
// reserve.
std::vector<std::int16_t> tone_samples(std::int32_t rate, std::int32_t frames, double frequency,
                                       double amplitude)
{
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames));
    const double pi = 3.14159265358979323846;
    for (std::int32_t i = 0; i < frames; ++i) {
        const double s = amplitude * std::sin(2.0 * pi * frequency * i / rate);
        samples.push_back(static_cast<std::int16_t>(std::lround(s * 32767.0)));
    }
    return samples;
}

std::string tone_wav(std::int32_t rate, const std::vector<std::int16_t>& samples)
{
    std::string data;
    data.reserve(samples.size() * 2);
    for (const std::int16_t s : samples) {
        // Going through uint16_t keeps the two's complement bits: -2 becomes 0xfffe and is stored
        // as fe ff.
        put(data, static_cast<std::uint32_t>(static_cast<std::uint16_t>(s)), 2);
    }
    return wav_file_bytes(data, 1, rate, 16);
}

std::string level_clause(const std::vector<std::int16_t>& samples)
{
    std::uint32_t peak = 0;
    std::uint64_t clipped = 0;
    double sum = 0.0;
    for (const std::int16_t s : samples) {
        // Widening before abs lets -32768 give 32768, which is exactly 0 dB below.
        peak = std::max(peak, static_cast<std::uint32_t>(std::abs(static_cast<std::int32_t>(s))));
        clipped += s == 32767 || s == -32768 ? 1 : 0;
        sum += static_cast<double>(s) * s;
    }
    // This also catches an empty vector, so neither the logarithm of zero nor the division by
    // size() is reached.
    if (peak == 0) {
        return "(silent)";
    }
    const double peak_db = 20.0 * std::log10(peak / 32768.0);
    // The divisor is 32768 squared, and 10 log10 of the mean square equals 20 log10 of the RMS. A
    // tone of amplitude 0.5 comes out near -6.02 peak and -9.03 RMS.
    const double rms_db = 10.0 * std::log10((sum / static_cast<double>(samples.size())) / 1073741824.0);
    char text[96];
    std::snprintf(text, sizeof text, "(peak-db %.2f) (rms-db %.2f)", peak_db, rms_db);
    std::string out = text;
    if (clipped > 0) {
        out += " (clipped " + std::to_string(clipped) + ")";
    }
    return out;
}

namespace {

// The rows below spell out 22050, 2205 and 44100 as text, so they must follow this value.
constexpr std::int32_t kToneRate = 22050;

// A bank of cue rows without waves, in the form the audio family writes.
std::string silent_bank(const char* name)
{
    std::string bank =
        std::string(";; ") + name + ": made up by make_sample_data\n(se-bank (name \"" + name + "\")";
    for (int cue = 0; cue < kSampleMenuBankCues; ++cue)
        bank += "\n  (cue (index " + std::to_string(cue) + ") (voices 2))";
    return bank + ")\n";
}

} // namespace

void write_sample_menu_sounds(SampleWriter& out)
{
    std::string sys = ";; sys: made up by make_sample_data\n(se-bank (name \"sys\")";
    for (int cue = 0; cue < kSampleMenuBankCues; ++cue) {
        sys += "\n  (cue (index " + std::to_string(cue) + ") (voices 2)";
        const int* at = std::find(std::begin(kSampleMenuCues), std::end(kSampleMenuCues), cue);
        if (at != std::end(kSampleMenuCues)) {
            // Pitch follows the position in the list, not the cue number: cue 8 is at position 3
            // and gets 500 + 3 x 70 = 710 Hz.
            const double pitch =
                kSampleMenuToneBase + kSampleMenuToneStep * double(at - std::begin(kSampleMenuCues));
            const std::string file = "audio/se/sys/" + std::to_string(cue) + ".wav";
            const std::vector<std::int16_t> samples = tone_samples(kToneRate, kToneRate / 10, pitch, 0.5);
            out.bytes(file, tone_wav(kToneRate, samples));
            sys += " (file " + bsexp::sexp_quote_string(file) +
                   ") (rate 22050) (channels 1) (frames 2205) (seconds 0.100) (is3d 0) " +
                   level_clause(samples);
        }
        // Closes the row for toned and silent cues alike.
        sys += ")";
    }
    out.text("audio/se/sys.sexp", sys + ")\n");
    out.text("audio/se/battle.sexp", silent_bank("battle"));
    out.text("audio/se/battle_old.sexp", silent_bank("battle_old"));

    // Two seconds of whole periods, so the loop joins without a click.
    const std::string track = "audio/music/" + std::to_string(kSampleTitleTrack) + ".wav";
    out.bytes(track, tone_wav(kToneRate, tone_samples(kToneRate, 2 * kToneRate, kSampleTitleTone, 0.25)));
    out.text("audio/music.sexp", ";; music: made up by make_sample_data\n(track (index " +
                                     std::to_string(kSampleTitleTrack) + ") (name \"title\") (file " +
                                     bsexp::sexp_quote_string(track) +
                                     ") (rate 22050) (channels 1) (frames 44100) (seconds 2.000))\n");

    std::string movies = ";; movies: made up by make_sample_data; none of the files is there\n";
    for (int movie = 0; movie < 11; ++movie) {
        const std::string name = "movie_" + std::to_string(movie);
        movies += "(movie (index " + std::to_string(movie) + ") (name \"" + name + "\") (file \"movies/" +
                  name + ".mpg\") (audio (file \"movies/" + name + ".wav\") (seconds 1.0)) (missing 1))\n";
    }
    out.text("audio/movies.sexp", movies);
}
