/*
 * Builds an Audio whose three fight banks hold made-up cues, and turns the commands posted to its
 * ring into plain CueCall records that a test can compare and print. A test takes the Audio from
 * recording_audio, lets the fight post to it, drains the ring with take_calls and narrows the
 * result with starts, started or count_of. voices_playing and loops_playing read the voice state
 * in the banks instead, so draining the ring doesn't change their answers.
 */
#include "battle/sound/sound_cue_log.h"

#include <algorithm>
#include <cstdio>

#include "audio/audio_command.h"
#include "audio/sound_bank.h"

namespace sound_test {

namespace {

// The cues the fight starts without a place: the signal, the score and the
// stage-group-2 one-shots.
constexpr int kFlatBattleCues[] = {12, 19, 26, 27, 28};

SoundCue cue_of(bool is3d)
{
    constexpr int kVoices = 4;
    SoundCue cue;
    cue.is3d = is3d ? 1 : 0;
    cue.has_wave = 1;
    cue.frames = 64;
    cue.samples.assign(64, 100);
    cue.mix_voices.resize(kVoices);
    cue.voices.resize(kVoices);
    // Built at full size and moved in as a whole: atomics can be neither copied nor moved, so
    // resize wouldn't compile here.
    cue.done_tags = std::vector<std::atomic<std::int32_t>>(kVoices);
    return cue;
}

void install(Audio& audio, int slot, const char* name)
{
    auto bank = std::make_unique<SoundBank>();
    bank->name = name;
    bank->active = 1;
    for (int c = 0; c < 64; ++c) {
        // Flat cues exist in slot 1 alone: cue 12 is flat there but 3D in slots 2 and 3.
        const bool flat = slot == 1 && std::find(std::begin(kFlatBattleCues), std::end(kFlatBattleCues), c) !=
                                           std::end(kFlatBattleCues);
        bank->cues.push_back(cue_of(!flat));
    }
    // The slot holds a plain pointer and owned_banks keeps the bank alive. The pointer is taken
    // first because bank is empty after the move; the bank itself stays at the same address.
    audio.banks[std::size_t(slot)] = bank.get();
    audio.owned_banks.push_back(std::move(bank));
}

// Fields that a command kind doesn't fill keep their CueCall defaults, so whole records can be
// compared with ==.
CueCall call_of(Audio& audio, const AudioCommand& c)
{
    CueCall call;
    call.slot = c.slot;
    call.cue = c.cue;
    call.voice = c.voice;
    switch (c.kind) {
    case kStartVoice: {
        call.kind = CueCall::kStart;
        const SoundBank* bank = audio.banks[std::size_t(c.slot)];
        // A slot without a bank counts as flat. With a bank, the cue must be one of its cues, as
        // the index isn't checked.
        const bool is3d = bank != nullptr && bank->cues[std::size_t(c.cue)].is3d != 0;
        // A looped start of a 3D cue gives 3, a one-shot start of cue 12 in slot 1 gives 0.
        call.flags = (c.value != 0 ? 1 : 0) | (is3d ? 2 : 0);
        std::copy(c.a, c.a + 3, call.at);
        break;
    }
    case kStopVoice:
        call.kind = CueCall::kStopVoice;
        break;
    case kStopCue:
        call.kind = CueCall::kStopCue;
        break;
    case kSetPitch:
        call.kind = CueCall::kPitch;
        call.value = c.value;
        break;
    case kSetPlace:
        call.kind = CueCall::kPlace;
        std::copy(c.a, c.a + 3, call.at);
        break;
    case kSetListener:
        call.kind = CueCall::kListener;
        std::copy(c.listener.position, c.listener.position + 3, call.at);
        break;
    case kSetReverb:
        call.kind = CueCall::kReverb;
        call.value = c.reverb.room;
        break;
    default:
        call.kind = CueCall::kOther;
        break;
    }
    return call;
}

} // namespace

std::string to_string(const CueCall& call)
{
    // Indexed by CueCall::Kind, so the names must stay in the order of the enum.
    static constexpr const char* kNames[] = {"start", "stop-voice", "stop-cue", "pitch",
                                             "place", "listener",   "reverb",   "other"};
    char line[160];
    std::snprintf(line, sizeof line, "%s %d/%d voice %d flags %d value %d at %.3f %.3f %.3f",
                  kNames[call.kind], call.slot, call.cue, call.voice, call.flags, call.value,
                  double(call.at[0]), double(call.at[1]), double(call.at[2]));
    return line;
}

std::unique_ptr<Audio> recording_audio()
{
    auto audio = std::make_unique<Audio>();
    install(*audio, 1, "battle");
    install(*audio, 2, "battle_old");
    install(*audio, 3, "battle_player");
    const char* names[] = {"city", "room", "room-2", "aqualine"};
    for (int i = 0; i < 4; ++i) {
        ReverbPreset preset;
        preset.name = names[i];
        // Each preset gets its own room level, the one reverb value call_of keeps, so a recorded
        // reverb call tells which preset was set.
        preset.params.room = -100 * (i + 1);
        audio->reverb_presets.push_back(preset);
    }
    return audio;
}

std::vector<CueCall> take_calls(Audio& audio)
{
    std::vector<CueCall> calls;
    // The write position is read once, so the loop has a fixed end. Both positions are running
    // counts, and the modulo finds the ring entry.
    const std::uint64_t write = audio.ring_write.load();
    for (std::uint64_t read = audio.ring_read.load(); read != write; ++read)
        calls.push_back(call_of(audio, audio.ring[read % Audio::kRingSize]));
    // Marks the commands as consumed; the next take starts here.
    audio.ring_read.store(write);
    return calls;
}

std::vector<CueCall> starts(const std::vector<CueCall>& calls)
{
    std::vector<CueCall> out;
    for (const CueCall& c : calls) {
        if (c.kind == CueCall::kStart)
            out.push_back(c);
    }
    return out;
}

bool started(const std::vector<CueCall>& calls, int slot, int cue)
{
    return count_of(calls, CueCall::kStart, slot, cue) > 0;
}

int count_of(const std::vector<CueCall>& calls, CueCall::Kind kind, int slot, int cue)
{
    // Voice, flags, value and place are ignored: two starts of one cue on different voices count
    // as 2.
    return int(std::count_if(calls.begin(), calls.end(), [&](const CueCall& c) {
        return c.kind == kind && c.slot == slot && c.cue == cue;
    }));
}

int voices_playing(Audio& audio, int slot, int cue)
{
    // The slot must hold a bank and the cue must exist in it; neither is checked.
    const SoundBank* bank = audio.banks[std::size_t(slot)];
    int n = 0;
    for (const VoiceState& v : bank->cues[std::size_t(cue)].voices)
        n += v.playing != 0 ? 1 : 0;
    return n;
}

std::vector<std::string> loops_playing(Audio& audio)
{
    std::vector<std::string> out;
    // Walks slots, cues and voices in rising order, so the list can be compared with a fixed one.
    // Voice 1 of cue 5 in slot 2 reads "2/5/1".
    for (int slot = 1; slot <= 3; ++slot) {
        const SoundBank* bank = audio.banks[std::size_t(slot)];
        for (std::size_t c = 0; c < bank->cues.size(); ++c) {
            for (std::size_t v = 0; v < bank->cues[c].voices.size(); ++v) {
                const VoiceState& s = bank->cues[c].voices[v];
                if (s.playing != 0 && s.loop != 0)
                    out.push_back(std::to_string(slot) + "/" + std::to_string(c) + "/" + std::to_string(v));
            }
        }
    }
    return out;
}

} // namespace sound_test
