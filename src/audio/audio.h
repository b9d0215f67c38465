#pragma once

#include <SDL3/SDL_audio.h>
#include <SDL3/SDL_thread.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/audio_command.h"
#include "audio/audio_start_options.h"
#include "audio/listener.h"
#include "audio/music_stream.h"
#include "audio/paced_mix.h"
#include "audio/reverb.h"
#include "audio/reverb_preset.h"
#include "audio/sound_bank.h"
#include "audio/voice_tail.h"

class AudioDevicePort;

// The game's sound engine, one per run. The game thread changes the mixer's state only by
// posting commands to the ring; the mixer runs on SDL's audio thread and touches the
// mixer-side fields with mixer_mutex held. Indexes and counters shared between the two
// threads are atomic: release when an entry is published, acquire when it is taken.
struct Audio {
    static constexpr int kBankSlots = 8;
    static constexpr std::uint64_t kRingSize = 8192;
    static constexpr std::uint64_t kRetiredSize = 16;
    static constexpr int kTails = 32;
    static constexpr int kStreams = 3;
    static constexpr int kBlockFrames = 256;
    static constexpr int kMaxEvents = 256;
    static constexpr int kMaxNames = 64;

    struct DeviceEvent {
        bool added = false;
        std::uint32_t id = 0;
    };
    struct DeviceName {
        std::uint32_t id = 0;
        std::string name;
    };
    // What the last health line printed, to print differences.
    struct HealthTotals {
        std::uint64_t asks = 0;
        std::uint64_t frames = 0;
        std::uint64_t starts = 0;
        std::uint64_t cuts = 0;
        std::uint64_t refused = 0;
        std::uint64_t stopped = 0;
        std::uint64_t ring_full = 0;
    };

    // Game side.
    std::string data_dir;
    bool open_device = true;
    bool stream_music = true;
    std::array<std::int16_t, 256> volume_curve{}; // mB per volume step
    std::array<SoundBank*, kBankSlots> banks{};
    std::vector<std::unique_ptr<SoundBank>> owned_banks;
    std::int32_t music_volume_step = 255;
    float music_volume_fraction = 1.0f;
    float master_gain = 1.0f;
    float music_gain = 1.0f;
    float effects_gain = 1.0f;
    Listener listener;
    bool has_2d_place = false;
    float place_2d[3] = {};
    std::vector<std::string> music_files;
    std::vector<ReverbPreset> reverb_presets;
    std::int32_t music_stream = -1;
    std::int32_t stream_serial = 0;
    std::uint64_t stop_serial = 0;
    bool trace = false;
    std::int64_t step = -1;
    std::uint64_t starts = 0;
    std::uint64_t cuts = 0;
    std::uint64_t refused = 0;
    std::uint64_t stopped = 0;
    std::uint64_t ring_full = 0;
    std::array<MusicStream, kStreams> streams;
    std::array<AudioCommand, kRingSize> ring;
    std::atomic<std::uint64_t> ring_write{0};
    std::atomic<std::uint64_t> ring_read{0};
    std::array<SoundBank*, kRetiredSize> retired{};
    std::atomic<std::uint64_t> retired_write{0};
    std::atomic<std::uint64_t> retired_read{0};
    std::mutex mixer_mutex;
    std::atomic<std::int32_t> voices_playing{0};
    // The music reader.
    std::mutex music_mutex;
    SDL_Thread* reader_thread = nullptr;
    std::atomic<bool> reader_stop{false};
    std::vector<unsigned char> reader_file_buffer; // one read of any stream
    std::vector<float> reader_convert_buffer;      // one converter read

    // The output device.
    SDL_AudioStream* stream = nullptr;
    std::uint32_t device_id = 0;
    bool device_wanted = false;
    // Callback statistics, written on the audio thread.
    std::atomic<std::uint64_t> asks{0};
    std::atomic<std::uint64_t> frames_out{0};
    std::atomic<std::uint64_t> first_ask_ns{0};
    std::atomic<std::uint64_t> last_ask_ns{0};
    std::atomic<std::uint64_t> gap_avg_ns{0};
    std::atomic<std::uint64_t> gap_max_ns{0};
    std::atomic<std::uint64_t> ask_max_ns{0};
    std::atomic<std::uint64_t> ask_long_max_ns{0};
    std::atomic<std::uint32_t> late{0};
    std::atomic<std::uint32_t> nan_blocks{0};
    std::atomic<std::uint8_t> in_callback{0};
    std::atomic<std::uint8_t> first_ask_pending{0};
    std::atomic<std::int32_t> priority_result{0}; // 0 not tried, 1 raised, -1 refused
    std::atomic<std::uint64_t> priority_ns{0};
    std::mutex events_mutex;
    std::vector<DeviceEvent> device_events;
    std::string device_name;
    // The open device's format, asked before it starts: a paced callback that waits for the
    // game holds the device's lock from then on.
    int device_channels = 0;
    int device_rate = 0;
    int device_frames = 0;
    std::string lost_name;
    double lost_at = -1.0;
    std::uint32_t wanted_id = 0;
    std::vector<DeviceName> name_cache;
    std::string default_name;
    double opened_at = 0.0;
    double next_try_at = 0.0;
    double last_watch_at = 0.0;
    double last_default_check_at = 0.0;
    double last_health_at = 0.0;
    double asks_stopped_at = -1.0;
    std::int32_t misses = 0;
    std::int32_t opens = 0;
    std::int32_t default_mismatches = 0;
    bool chosen_device = false;
    bool asking_seen = false;
    bool slow_ask_logged = false;
    bool second_logged = false;

    // Mixer side.
    std::array<SoundBank*, kBankSlots> mix_banks{};
    std::array<VoiceTail, kTails> tails{};
    Listener mix_listener;
    Reverb reverb;
    std::int32_t effects_step = 225;
    float mix_master = 1.0f;
    float mix_music = 1.0f;
    float mix_effects = 1.0f;
    float send[kBlockFrames] = {};

    HealthTotals health_totals;
    // Capture runs: the mix handed over update by update (audio_paced_mix.h).
    PacedMix paced;
    // The clock and device calls of the watch; the SDL one unless a test puts its own.
    AudioDevicePort* device_port = nullptr;
};

// The started engine, or null when SDL audio can't start ("audio: SDL audio: %s"): the game
// then runs silent. data_dir is the folder the sound files are read below. device_port, when
// given, stands in for SDL's devices and clock.
std::unique_ptr<Audio> audio_start(const std::string& data_dir, const AudioStartOptions& options,
                                   AudioDevicePort* device_port = nullptr);
// Stops the output and the music reader and frees everything; null is accepted.
void audio_stop(std::unique_ptr<Audio> audio);
// Once per rendered frame on the game thread: frees the retired banks and watches the device.
void audio_update(Audio& audio);
// Frees the banks the mixer handed back.
void audio_free_retired_banks(Audio& audio);
// Clamps each level to 0..1, keeps them and posts them to the mixer.
void audio_set_mix_levels(Audio& audio, float master, float music, float effects);
// One "sound step" trace line.
void audio_trace_step(Audio& audio, const char* event, int slot, int cue, int voice, const char* note);
