// Runs the sound engine's readers of the data folder over files from the input: cut at NUL
// bytes, the pieces become the volume curve, the music list, the reverb presets, a bank,
// the movie list and, last (it keeps its NUL bytes), the WAV the bank's cues may name.
// Every name kept must stay inside the folder.
#include <SDL3/SDL_log.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_tables.h"
#include "audio/movie_list.h"
#include "audio/sound_banks.h"
#include "audio/wav_file.h"
#include "fuzz_support.h"

namespace {

constexpr std::string_view kSoundFiles[] = {
    "audio/volume.sexp", "audio/music.sexp",  "audio/reverb.sexp",
    "audio/se/f.sexp",   "audio/movies.sexp", "w.wav",
};

void SDLCALL no_log(void*, int, SDL_LogPriority, const char*)
{
}

// A name the readers joined to the folder: the folder, "/", then a name without "..".
bool inside(const std::string& path, const std::string& folder)
{
    return path.empty() || (path.rfind(folder + "/", 0) == 0 && path.find("/../") == std::string::npos &&
                            !path.ends_with("/.."));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SDL_SetLogOutputFunction(no_log, nullptr);
    const auto pieces = qt_fuzz::split_at_nul(data, size, std::size(kSoundFiles));
    const std::string folder = qt_fuzz::scratch_folder() + "/sound";
    for (std::size_t i = 0; i < std::size(kSoundFiles); ++i) {
        qt_fuzz::write_plain(folder + "/" + std::string(kSoundFiles[i]), i < pieces.size() ? pieces[i] : "");
    }
    // One engine state for the process: it holds megabytes of stream rings, too many to make
    // anew for every input. The readers replace what they fill; the presets only append.
    static const std::unique_ptr<Audio> audio = std::make_unique<Audio>();
    audio->data_dir = folder;
    audio->reverb_presets.clear();
    audio_load_volume_curve(*audio);
    audio_load_music_table(*audio);
    if (audio->music_files.size() != 202) {
        std::abort();
    }
    for (const std::string& file : audio->music_files) {
        if (!inside(file, folder)) {
            std::abort();
        }
    }
    audio_load_reverb_presets(*audio);

    SoundBank bank;
    if (audio_load_bank(*audio, "f", bank)) {
        if (bank.cues.size() > 4097) {
            std::abort();
        }
        for (const SoundCue& cue : bank.cues) {
            if (cue.mix_voices.empty() || cue.mix_voices.size() > 255 ||
                (cue.has_wave != 0 &&
                 (cue.channels < 1 || cue.channels > 2 ||
                  cue.samples.size() != std::size_t(cue.frames) * std::size_t(cue.channels)))) {
                std::abort();
            }
        }
    }
    WavInfo info;
    std::vector<std::int16_t> samples;
    if (read_wav_samples(folder + "/w.wav", info, samples) &&
        (info.channels < 1 || info.channels > 2 || samples.size() % std::size_t(info.channels) != 0 ||
         std::int64_t(samples.size()) * 2 > info.data_size * 2 + 2 || info.data_size > kWavDataBytesMax)) {
        std::abort();
    }

    std::vector<MovieEntry> movies;
    movie_load_list(movies, folder);
    for (const MovieEntry& movie : movies) {
        if (!inside(movie.file, folder) || !inside(movie.audio, folder)) {
            std::abort();
        }
    }
    return 0;
}
