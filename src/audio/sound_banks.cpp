/*
 * Loads banks of sound cues from parsed row files and their WAVs, and puts them in slots. The game
 * thread fills a bank completely, lists it in its own slot table, and then posts a command with
 * the pointer for the mixer. Ownership sits apart in owned_banks, so emptying a slot doesn't
 * destroy the bank. Lookups by slot, index or name read the game-side table.
 */
#include "audio/sound_banks.h"

#include <SDL3/SDL_log.h>

#include <algorithm>

#include "audio/audio.h"
#include "audio/audio_file_values.h"
#include "audio/audio_ring.h"
#include "audio/wav_file.h"
#include "base/plain_name.h"
#include "sexp/sexp_parser.h"

namespace {

// Bounds the resize in read_cue_row: one row can grow a bank to at most 4097 cues.
constexpr std::int32_t kHighestCue = 4096;
// The extraction writes an 8-bit voice count; a larger one would only make a bank huge.
constexpr std::int32_t kMostVoices = 255;
constexpr double kBankMixRate = 48000.0;

void set_voices(SoundCue& cue, std::size_t count)
{
    // The three lists must stay the same length, one entry for each voice. done_tags is built anew
    // and moved in because atomics can't be copied, which rules out assign.
    cue.mix_voices.assign(count, MixVoice{});
    cue.voices.assign(count, VoiceState{});
    cue.done_tags = std::vector<std::atomic<std::int32_t>>(count);
}

void read_cue_row(Audio& audio, SoundBank& bank, const std::string& path, bsexp::SexpRef row, int& waves)
{
    const std::int32_t index = audio_row_int(row, "index", -1);
    if (index < 0 || index > kHighestCue)
        return;
    // Rows may come in any order: index 10 in an empty bank makes cues 0 to 10. The reference
    // below is taken after the resize, which can move the cues.
    if (bank.cues.size() <= std::size_t(index))
        bank.cues.resize(std::size_t(index) + 1);
    SoundCue& cue = bank.cues[std::size_t(index)];
    cue.name = audio_row_string(row, "name");
    cue.is3d = audio_row_int(row, "is3d", 0) != 0 ? 1 : 0;
    // Voices are set before the file is looked at, so a cue whose wave is missing or refused still
    // has its place and its voice lists.
    set_voices(cue, std::size_t(std::clamp(audio_row_int(row, "voices", 1), 1, kMostVoices)));
    const std::string file = audio_row_string(row, "file");
    if (file.empty())
        return;
    if (!is_plain_relative_name(file)) {
        SDL_Log("audio: %s: cue %d: refused file name \"%s\": not a plain name inside the data folder",
                path.c_str(), index, file.c_str());
        return;
    }
    WavInfo info;
    std::vector<std::int16_t> samples;
    std::string error;
    if (!read_wav_samples(audio.data_dir + "/" + file, info, samples, error)) {
        if (error.empty())
            SDL_Log("audio: %s cue %d: can't read %s", bank.name.c_str(), index, file.c_str());
        else
            SDL_Log("audio: %s cue %d: can't read %s: %s", bank.name.c_str(), index, file.c_str(),
                    error.c_str());
        return;
    }
    cue.samples = std::move(samples);
    cue.channels = info.channels;
    // Samples are interleaved, so 88200 of them in stereo are 44100 frames.
    cue.frames = std::int32_t(cue.samples.size() / std::size_t(info.channels));
    // A rate in the row overrides the WAV's own, and the minimum of 1 keeps the ratio above 0. A
    // rate of 22050 gives 0.459375 wave frames for each mix frame.
    const std::int32_t rate = std::max(1, audio_row_int(row, "rate", info.rate));
    // A cue plays at its own rate: its wave frames per frame of the 48 kHz mix.
    cue.rate_ratio = double(rate) / kBankMixRate;
    cue.has_wave = cue.frames > 0 ? 1 : 0;
    if (cue.has_wave != 0)
        ++waves;
}

} // namespace

bool audio_load_bank(Audio& audio, const std::string& name, SoundBank& bank)
{
    const std::string path = audio.data_dir + "/audio/se/" + name + ".sexp";
    bank.name = name;
    bank.cues.clear();
    std::string text;
    std::string error;
    const bsexp::TextFileRead read = audio_read_file(path, text, error);
    if (read == bsexp::TextFileRead::unreadable) {
        SDL_Log("audio: no bank: %s", error.c_str());
        return false;
    }
    if (read != bsexp::TextFileRead::read) {
        SDL_Log("audio: no bank %s", path.c_str());
        return false;
    }
    const bsexp::SexpDocument doc = bsexp::sexp_parse(std::move(text));
    if (!doc.ok) {
        SDL_Log("audio: %s doesn't parse", path.c_str());
        SDL_Log("audio: no bank %s", path.c_str());
        return false;
    }
    int waves = 0;
    audio_walk_rows(doc, "cue", [&](bsexp::SexpRef row) { read_cue_row(audio, bank, path, row, waves); });
    // Cues that no row described, left by gaps in the indices, still get one voice, so no cue has
    // empty voice lists.
    for (SoundCue& cue : bank.cues) {
        if (cue.mix_voices.empty())
            set_voices(cue, 1);
    }
    SDL_Log("audio: bank %s, %d cues, %d waves", name.c_str(), int(bank.cues.size()), waves);
    return true;
}

bool audio_load_bank_slot(Audio& audio, int slot, const std::string& name, float gain)
{
    if (slot < 0 || slot >= Audio::kBankSlots)
        return false;
    // A name already present in any slot counts as success; the slot and gain asked for are then
    // ignored.
    for (const SoundBank* b : audio.banks) {
        if (b != nullptr && b->name == name)
            return true;
    }
    // A slot in use is not replaced: it must be emptied with audio_unload_bank_slot first.
    if (audio.banks[std::size_t(slot)] != nullptr)
        return false;
    audio_free_retired_banks(audio);
    auto bank = std::make_unique<SoundBank>();
    if (!audio_load_bank(audio, name, *bank))
        return false;
    bank->active = 1;
    bank->gain = gain;
    audio.banks[std::size_t(slot)] = bank.get();
    AudioCommand install;
    install.kind = kInstallBank;
    install.slot = slot;
    install.bank = bank.get();
    // The owner takes the bank before the command goes out, so the posted pointer already refers
    // to a bank that is kept. Moving the unique_ptr doesn't move the bank itself.
    audio.owned_banks.push_back(std::move(bank));
    audio_post_command(audio, install);
    return true;
}

void audio_unload_bank_slot(Audio& audio, int slot)
{
    if (slot < 0 || slot >= Audio::kBankSlots || audio.banks[std::size_t(slot)] == nullptr)
        return;
    // Lookups stop finding the bank at once, but it isn't destroyed here: it stays in owned_banks,
    // since the mixer may use it until it handles the command.
    audio.banks[std::size_t(slot)] = nullptr;
    AudioCommand install;
    install.kind = kInstallBank;
    install.slot = slot;
    audio_post_command(audio, install);
}

void audio_mute_bank_slot(Audio& audio, int slot, bool muted)
{
    if (slot < 0 || slot >= Audio::kBankSlots)
        return;
    if (SoundBank* bank = audio.banks[std::size_t(slot)])
        bank->muted = muted ? 1 : 0;
}

SoundCue* audio_get_cue(Audio& audio, int slot, int cue)
{
    if (slot < 0 || slot >= Audio::kBankSlots)
        return nullptr;
    SoundBank* bank = audio.banks[std::size_t(slot)];
    if (bank == nullptr || cue < 0 || std::size_t(cue) >= bank->cues.size())
        return nullptr;
    // The pointer goes into the bank's own list, so it must not be kept beyond the bank's life. A
    // cue without a wave is returned too.
    return &bank->cues[std::size_t(cue)];
}

bool audio_cue_is_3d(Audio& audio, int slot, int cue)
{
    const SoundCue* c = audio_get_cue(audio, slot, cue);
    return c != nullptr && c->is3d != 0;
}

std::pair<int, int> audio_find_cue(Audio& audio, const std::string& name)
{
    // Cues in index gaps were given no name, so an empty one is turned away before the search.
    // With repeated names, the lowest slot wins, then the lowest index.
    if (name.empty())
        return {-1, -1};
    for (int slot = 0; slot < Audio::kBankSlots; ++slot) {
        const SoundBank* bank = audio.banks[std::size_t(slot)];
        if (bank == nullptr)
            continue;
        for (std::size_t c = 0; c < bank->cues.size(); ++c) {
            if (bank->cues[c].name == name)
                return {slot, int(c)};
        }
    }
    return {-1, -1};
}
