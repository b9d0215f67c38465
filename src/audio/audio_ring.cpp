/*
 * Carries commands to the mixer through a ring of fixed size and applies them to the voices, music
 * streams and levels it works with. Posting copies a command in and then moves the write count;
 * applying takes commands in order and switches on their kind. Both counts are running totals,
 * taken modulo the ring size to find a slot. Applying needs mixer_mutex held, whichever thread
 * does it. A sounding voice that is stopped or restarted is first copied into a tail.
 */
#include "audio/audio_ring.h"

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "audio/audio_mix.h"

namespace {

constexpr float kRingRate = 48000.0f;
// 192 frames are 0.004 seconds at 48000 frames a second: both constants state one floor, so change
// them together.
constexpr float kShortestFadeFrames = 192.0f;
constexpr float kShortestFadeSeconds = 0.004f;

// Null for a slot out of range, an empty slot or a cue index outside the bank; apply then ignores
// the command.
SoundCue* mixer_cue(Audio& audio, const AudioCommand& c)
{
    if (c.slot < 0 || c.slot >= Audio::kBankSlots)
        return nullptr;
    SoundBank* bank = audio.mix_banks[std::size_t(c.slot)];
    if (bank == nullptr || c.cue < 0 || std::size_t(c.cue) >= bank->cues.size())
        return nullptr;
    return &bank->cues[std::size_t(c.cue)];
}

MixVoice* mixer_voice(SoundCue& cue, std::int32_t voice)
{
    if (voice < 0 || std::size_t(voice) >= cue.mix_voices.size())
        return nullptr;
    return &cue.mix_voices[std::size_t(voice)];
}

void install_bank(Audio& audio, const AudioCommand& c)
{
    SoundBank*& slot = audio.mix_banks[std::size_t(c.slot)];
    if (SoundBank* old = slot) {
        // Tails point into the old bank's cues, so the ones in its range end before the bank is
        // queued as retired.
        for (VoiceTail& tail : audio.tails) {
            if (tail.wave == nullptr)
                continue;
            const SoundCue* begin = old->cues.data();
            if (tail.wave >= begin && tail.wave < begin + old->cues.size()) {
                tail.wave = nullptr;
                tail.fade = 0.0f;
            }
        }
        const std::uint64_t write = audio.retired_write.load(std::memory_order_relaxed);
        if (write - audio.retired_read.load(std::memory_order_acquire) < Audio::kRetiredSize) {
            audio.retired[write % Audio::kRetiredSize] = old;
            audio.retired_write.store(write + 1, std::memory_order_release);
        }
    }
    slot = c.bank;
}

// Mode 0 pauses, 1 resumes, and 2 flips each voice on its own, so paused and running voices swap.
void pause_voices(Audio& audio, std::int32_t mode)
{
    if (mode < 0 || mode > 2)
        return;
    for (SoundBank* bank : audio.mix_banks) {
        if (bank == nullptr)
            continue;
        for (SoundCue& cue : bank->cues) {
            for (MixVoice& v : cue.mix_voices) {
                const bool pause = mode == 0 || (mode == 2 && v.paused == 0);
                if (pause) {
                    // Active stays set during a pause; paused becomes 1 for a one-shot voice and 2
                    // for a looping one.
                    if (v.active != 0 && v.paused == 0)
                        v.paused = 1 + v.loop;
                } else if (v.paused != 0) {
                    v.paused = 0;
                    v.active = 1;
                }
            }
        }
    }
}

void stop_all(Audio& audio)
{
    for (SoundBank* bank : audio.mix_banks) {
        if (bank == nullptr)
            continue;
        for (SoundCue& cue : bank->cues) {
            for (MixVoice& v : cue.mix_voices) {
                if (v.active != 0 && v.ramped != 0 && v.paused == 0 && cue.has_wave != 0)
                    audio_make_tail(audio, cue, v);
                v.active = 0;
                // Cleared too, because a later resume sets active on a voice whose paused isn't 0
                // and would bring a stopped one back.
                v.paused = 0;
            }
        }
    }
}

void music_start(MusicStream& s, const AudioCommand& c)
{
    // Moves reading up to what is written so far, so frames buffered before this point are
    // skipped.
    s.read_pos.store(s.write_pos.load(std::memory_order_acquire), std::memory_order_release);
    s.mix_id = c.tag;
    // The count is cleared before the start shows as applied: the movie clock reads the
    // count only once it sees its own start.
    s.frames_played.store(0, std::memory_order_relaxed);
    s.applied_id.store(c.tag, std::memory_order_release);
    s.gain_target = c.a[0];
    if (c.a[1] > 0.0f) {
        s.gain = 0.0f;
        // The step is per frame: a target of 0.8 over 2 seconds gives 0.8 / 96000.
        s.gain_step = c.a[0] / (c.a[1] * kRingRate);
    } else {
        s.gain = c.a[0];
        s.gain_step = 1.0f;
    }
    s.stop_at_silence = 0;
    s.paused = 0;
    s.playing = 1;
}

void music_fade_out(MusicStream& s, const AudioCommand& c)
{
    if (s.playing == 0)
        return;
    s.gain_target = 0.0f;
    s.stop_at_silence = 1;
    const float frames = c.a[0] < kShortestFadeSeconds ? kShortestFadeFrames : c.a[0] * kRingRate;
    // The 0.0001 floor keeps the step above 0 when the gain is already 0.
    s.gain_step = std::max(s.gain, 0.0001f) / frames;
}

void apply(Audio& audio, const AudioCommand& c)
{
    switch (c.kind) {
    case kInstallBank:
        install_bank(audio, c);
        return;
    case kStartVoice:
    case kStopVoice:
    case kSetPitch: {
        SoundCue* cue = mixer_cue(audio, c);
        MixVoice* v = cue != nullptr ? mixer_voice(*cue, c.voice) : nullptr;
        if (v == nullptr)
            return;
        if (c.kind == kSetPitch) {
            v->pitch = c.value;
            return;
        }
        // Must come first: the tail is made from the position, ramped and paused values that the
        // lines below reset.
        if (v->active != 0)
            audio_make_tail(audio, *cue, *v);
        v->paused = 0;
        if (c.kind == kStopVoice) {
            v->active = 0;
            return;
        }
        // A stop that arrives before the voice has sounded then leaves no tail. Pitch isn't reset,
        // so the last one set carries over.
        v->ramped = 0;
        v->active = cue->has_wave;
        v->position = 0.0;
        v->loop = c.value != 0 ? 1 : 0;
        v->tag = c.tag;
        std::copy(c.a, c.a + 3, v->place);
        return;
    }
    case kStopCue: {
        SoundCue* cue = mixer_cue(audio, c);
        if (cue == nullptr)
            return;
        for (MixVoice& v : cue->mix_voices) {
            if (v.active != 0)
                audio_make_tail(audio, *cue, v);
            v.active = 0;
            v.paused = 0;
        }
        return;
    }
    case kStopAll:
        stop_all(audio);
        return;
    case kSetPlace: {
        SoundCue* cue = mixer_cue(audio, c);
        if (cue == nullptr)
            return;
        if (c.voice < 0) {
            for (MixVoice& v : cue->mix_voices)
                std::copy(c.a, c.a + 3, v.place);
        } else if (MixVoice* v = mixer_voice(*cue, c.voice)) {
            std::copy(c.a, c.a + 3, v->place);
        }
        return;
    }
    case kPauseVoices:
        pause_voices(audio, c.value);
        return;
    case kSetEffectsVolume:
        audio.effects_step = c.value;
        return;
    case kSetMixLevels:
        audio.mix_master = c.a[0];
        audio.mix_music = c.a[1];
        audio.mix_effects = c.a[2];
        return;
    case kSetListener:
        audio.mix_listener = c.listener;
        return;
    case kSetReverb:
        reverb_set_params(audio.reverb, c.reverb);
        return;
    case kMusicStart:
        music_start(audio.streams[std::size_t(c.slot)], c);
        return;
    case kMusicFadeOut:
        music_fade_out(audio.streams[std::size_t(c.slot)], c);
        return;
    case kMusicHalt: {
        MusicStream& s = audio.streams[std::size_t(c.slot)];
        s.playing = 0;
        std::int32_t expected = s.mix_id;
        // Clears busy_id only while it still equals this stream's mix_id; a different id stays.
        s.busy_id.compare_exchange_strong(expected, 0);
        return;
    }
    case kMusicGain: {
        MusicStream& s = audio.streams[std::size_t(c.slot)];
        s.gain = c.a[0];
        s.gain_target = c.a[0];
        s.gain_step = 1.0f;
        return;
    }
    case kMusicHold: {
        MusicStream& s = audio.streams[std::size_t(c.slot)];
        // 0 holds the stream, 1 lets it go on, and other values flip it.
        s.paused = c.value == 0 ? 1 : (c.value == 1 ? 0 : std::uint8_t(s.paused == 0 ? 1 : 0));
        return;
    }
    default:
        return; // a kind this mixer doesn't know is skipped
    }
}

} // namespace

// The caller must not hold mixer_mutex, as a full ring locks it here. The lock lets this thread
// stand in as the ring's reader while it drains. The loaded write count stays right afterwards,
// since applying moves only the read count.
void audio_post_command(Audio& audio, const AudioCommand& command)
{
    std::uint64_t write = audio.ring_write.load(std::memory_order_relaxed);
    if (write - audio.ring_read.load(std::memory_order_acquire) >= Audio::kRingSize) {
        {
            std::lock_guard<std::mutex> lock(audio.mixer_mutex);
            audio_apply_commands(audio);
        }
        ++audio.ring_full;
    }
    if (write - audio.ring_read.load(std::memory_order_acquire) < Audio::kRingSize) {
        audio.ring[write % Audio::kRingSize] = command;
        audio.ring_write.store(write + 1, std::memory_order_release);
    }
}

void audio_apply_commands(Audio& audio)
{
    const std::uint64_t write = audio.ring_write.load(std::memory_order_acquire);
    std::uint64_t read = audio.ring_read.load(std::memory_order_relaxed);
    while (read != write) {
        // Copied out before the read count moves, because the slot can be overwritten as soon as
        // the poster sees it free.
        const AudioCommand command = audio.ring[read % Audio::kRingSize];
        ++read;
        audio.ring_read.store(read, std::memory_order_release);
        apply(audio, command);
    }
}

// The tail takes its own position, step and gains, so the voice can be reused at once; callers
// reset the voice themselves. The cue is kept by pointer and must outlive the tail.
void audio_make_tail(Audio& audio, const SoundCue& cue, MixVoice& voice)
{
    if (voice.ramped == 0 || cue.has_wave == 0 || voice.paused != 0)
        return;
    VoiceTail* chosen = nullptr;
    for (VoiceTail& t : audio.tails) {
        if (t.wave == nullptr) {
            chosen = &t;
            break;
        }
    }
    // With no free tail, the one with the lowest fade is replaced: of 0.9, 0.2 and 0.6, the 0.2
    // one goes.
    if (chosen == nullptr) {
        chosen = &audio.tails[0];
        for (VoiceTail& t : audio.tails) {
            if (t.fade < chosen->fade)
                chosen = &t;
        }
    }
    chosen->wave = &cue;
    chosen->position = voice.position;
    chosen->step = audio_voice_step(cue, voice.pitch);
    chosen->loop = voice.loop;
    chosen->gain_left = voice.gain_left;
    chosen->gain_right = voice.gain_right;
    chosen->send = voice.send;
    chosen->fade = 1.0f;
}
