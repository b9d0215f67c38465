/*
 * Fills the audio state's volume curve, music file names and reverb presets from s-expression
 * files under the data folder's audio directory. Each loader reads its file through read_table and
 * walks the rows of one kind. A file that can't be used doesn't stop the caller: the curve falls
 * back to a formula, and the music names stay empty. Preset lookup searches what the loader has
 * appended, so it finds nothing before that load.
 */
#include "audio/audio_tables.h"

#include <SDL3/SDL_log.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/audio.h"
#include "audio/audio_file_values.h"
#include "base/plain_name.h"
#include "sexp/sexp_parser.h"
#include "sexp/sexp_tree.h"

namespace {

constexpr int kMusicTracks = 202;
constexpr int kCurveSteps = 256;
constexpr std::int16_t kSilentStep = -9600;
constexpr double kQuietestStep = -4845.0;
constexpr double kCurveSlope = 2280.0;

// Steps 1 to 255 follow a logarithm that reaches 0 at step 255; step 128 gives about -682. Step 1
// would come to about -5487 and is held at -4845, while step 2 gives -4801. Step 0 is set apart,
// because the formula's floor would leave it at -4845 too.
void fallback_curve(Audio& audio)
{
    audio.volume_curve[0] = kSilentStep;
    for (int i = 1; i < kCurveSteps; ++i)
        audio.volume_curve[std::size_t(i)] =
            std::int16_t(std::lround(std::max(kQuietestStep, kCurveSlope * std::log10(double(i) / 255.0))));
}

// The whole text must be a number, so "12a" fails. Base 0 also takes prefixes: "0x10" reads as 16
// and "010" as 8.
bool whole_int(bsexp::SexpRef node, long long& out)
{
    if (!bsexp::sexp_node_valid(node) || bsexp::sexp_is_list(node))
        return false;
    const std::string text(bsexp::sexp_node_text(node));
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 0);
    return end == text.c_str() + text.size();
}

// Reads a file into a document; false when it can't be read or parsed. A parse failure is
// said here; refused names what is wrong with a file that is there but can't be read (a
// FIFO, a folder, one too large), which the caller says in its own line.
bool read_table(const std::string& path, bsexp::SexpDocument& doc, std::string& refused)
{
    std::string text;
    std::string error;
    const bsexp::TextFileRead read = audio_read_file(path, text, error);
    if (read == bsexp::TextFileRead::unreadable)
        refused = error;
    if (read != bsexp::TextFileRead::read)
        return false;
    doc = bsexp::sexp_parse(std::move(text));
    if (!doc.ok)
        SDL_Log("audio: %s doesn't parse", path.c_str());
    return doc.ok;
}

} // namespace

void audio_load_volume_curve(Audio& audio)
{
    const std::string path = audio.data_dir + "/audio/volume.sexp";
    bsexp::SexpDocument doc;
    std::string refused;
    int count = 0;
    if (read_table(path, doc, refused)) {
        audio_walk_rows(doc, "volume-millibels", [&](bsexp::SexpRef row) {
            // Reading ends at the first value that is missing or not a whole number. Any count
            // short of 256 makes the fallback below overwrite the whole curve, so file values and
            // formula values never mix.
            for (int k = count; k < kCurveSteps; ++k) {
                long long value = 0;
                if (!whole_int(bsexp::sexp_nth_value(row, std::uint32_t(k)), value))
                    return;
                // Keeps the low 16 bits and reads them as signed, so both -9600 and 55936 are
                // stored as -9600.
                audio.volume_curve[std::size_t(k)] = std::int16_t(std::uint16_t(value & 0xFFFF));
                count = k + 1;
            }
        });
    }
    if (count != kCurveSteps) {
        if (refused.empty())
            SDL_Log("audio: no %s, using an approximate volume curve", path.c_str());
        else
            SDL_Log("audio: %s, using an approximate volume curve", refused.c_str());
        fallback_curve(audio);
    }
}

void audio_load_music_table(Audio& audio)
{
    // Done before the file is read, so a failed load leaves 202 empty names and none from an
    // earlier load.
    audio.music_files.assign(kMusicTracks, std::string());
    const std::string path = audio.data_dir + "/audio/music.sexp";
    bsexp::SexpDocument doc;
    std::string refused;
    if (!read_table(path, doc, refused)) {
        if (refused.empty())
            SDL_Log("audio: no %s, no music", path.c_str());
        else
            SDL_Log("audio: %s, no music", refused.c_str());
        return;
    }
    int count = 0;
    audio_walk_rows(doc, "track", [&](bsexp::SexpRef row) {
        const std::int32_t index = audio_row_int(row, "index", -1);
        const std::string file = audio_row_string(row, "file");
        // A row without an index gets -1 and drops out here, with no log line. A repeated index
        // replaces the earlier file name.
        if (index < 0 || index >= kMusicTracks || file.empty())
            return;
        // Checked before the name is joined to the data folder; a refused row leaves the track's
        // entry as it was.
        if (!is_plain_relative_name(file)) {
            SDL_Log("audio: %s: track %d: refused file name \"%s\": not a plain name inside the data folder",
                    path.c_str(), index, file.c_str());
            return;
        }
        audio.music_files[std::size_t(index)] = audio.data_dir + "/" + file;
        ++count;
    });
    SDL_Log("audio: %d music tracks", count);
}

void audio_load_reverb_presets(Audio& audio)
{
    const std::string path = audio.data_dir + "/audio/reverb.sexp";
    bsexp::SexpDocument doc;
    std::string refused;
    // A missing file isn't reported by name here, unlike the music table; a parse failure has
    // already been logged by read_table.
    if (!read_table(path, doc, refused) && !refused.empty())
        SDL_Log("audio: %s, no reverb presets", refused.c_str());
    if (doc.ok) {
        audio_walk_rows(doc, "reverb-preset", [&](bsexp::SexpRef row) {
            ReverbPreset p;
            // Default parameters, handed over as the value for a field the row lacks, so a preset
            // may list just what differs.
            const ReverbParams d;
            p.name = audio_row_string(row, "name");
            p.params.room = audio_row_int(row, "room", d.room);
            p.params.room_hf = audio_row_int(row, "room-hf", d.room_hf);
            p.params.room_rolloff = audio_row_float(row, "room-rolloff", d.room_rolloff);
            p.params.decay_time = audio_row_float(row, "decay-time", d.decay_time);
            p.params.decay_hf_ratio = audio_row_float(row, "decay-hf-ratio", d.decay_hf_ratio);
            p.params.reflections = audio_row_int(row, "reflections", d.reflections);
            p.params.reflections_delay = audio_row_float(row, "reflections-delay", d.reflections_delay);
            p.params.reverb = audio_row_int(row, "reverb", d.reverb);
            p.params.reverb_delay = audio_row_float(row, "reverb-delay", d.reverb_delay);
            p.params.diffusion = audio_row_float(row, "diffusion", d.diffusion);
            p.params.density = audio_row_float(row, "density", d.density);
            p.params.hf_reference = audio_row_float(row, "hf-reference", d.hf_reference);
            audio.reverb_presets.push_back(std::move(p));
        });
    }
    SDL_Log("audio: %d reverb presets", int(audio.reverb_presets.size()));
}

// The match is exact and the first preset loaded under a name wins. On false, out is left
// untouched.
bool audio_find_reverb_preset(const Audio& audio, const std::string& name, ReverbParams& out)
{
    for (const ReverbPreset& p : audio.reverb_presets) {
        if (p.name == name) {
            out = p.params;
            return true;
        }
    }
    return false;
}
