/*
 * Moves WAV data from disk to the mixer in stages: file bytes go into an SDL converter, and its 48
 * kHz stereo floats go into a ring for each stream. Game-side calls open files and post commands,
 * while the reader does the conversion; music_mutex keeps an open and a fill pass apart. Each
 * start gets a new id, and filling waits until applied_id matches it. music_start_reader must come
 * first, since an open fails without a converter. Music alternates between two streams so that one
 * track can fade out under the next.
 */
#include "audio/music_streams.h"

#include <SDL3/SDL_log.h>
#include <SDL3/SDL_thread.h>
#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "audio/audio_ring.h"
#include "audio/wav_file.h"

namespace {

// The fill loop runs while the lead is at most this, so it stops at 48000 frames or more. One last
// full conversion can take the lead to 47999 + 4096 = 52095.
constexpr std::uint64_t kAheadFrames = 47999; // keep about a second converted
constexpr std::int64_t kFileReadBytes = 147456;
constexpr std::uint64_t kConvertFrames = 4096;
constexpr int kMusicFrameBytes = 8; // stereo float
constexpr int kMovieStream = 2;
constexpr SDL_AudioSpec kMixSpec{SDL_AUDIO_F32LE, 2, 48000};
constexpr SDL_AudioSpec kFirstSource{SDL_AUDIO_S16LE, 2, 44100};

void ensure_buffers(Audio& audio)
{
    // Sized once and then reused. music_fill_streams calls this too, so a pass also works where no
    // thread was started.
    if (audio.reader_file_buffer.empty())
        audio.reader_file_buffer.resize(std::size_t(kFileReadBytes));
    if (audio.reader_convert_buffer.empty())
        audio.reader_convert_buffer.resize(2 * kConvertFrames);
}

void post(Audio& audio, std::uint8_t kind, int stream, float a0 = 0.0f, float a1 = 0.0f, int tag = 0,
          int value = 0)
{
    AudioCommand c;
    c.kind = kind;
    c.slot = stream;
    c.a[0] = a0;
    c.a[1] = a1;
    c.tag = tag;
    c.value = value;
    audio_post_command(audio, c);
}

float millibel_gain(int mb, int silent_below)
{
    // 2000 mB are a factor of ten in amplitude: -2000 gives 0.1 and -600 about 0.5. Below the
    // limit the result is exactly 0.
    return mb >= silent_below ? std::pow(10.0f, float(mb) / 2000.0f) : 0.0f;
}

float music_gain(const Audio& audio)
{
    // The product is cut to a whole curve index, and the mask keeps it in 0..255: step 200 at
    // fraction 0.5 reads entry 100.
    const int index = int(float(audio.music_volume_step) * audio.music_volume_fraction) & 255;
    return millibel_gain(audio.volume_curve[std::size_t(index)], -9999);
}

float movie_gain(const Audio& audio)
{
    // The movie follows the volume step alone, not the music's fraction. The limit is tested
    // before the 500 mB are taken off, so the quietest audible value is -9499 - 500 = -9999 mB. A
    // curve value of 0 gives -500 mB, a gain of about 0.56.
    const int m = audio.volume_curve[std::size_t(std::clamp(audio.music_volume_step, 0, 255))] * 96 / 100;
    return m >= -9499 ? std::pow(10.0f, float(m - 500) / 2000.0f) : 0.0f;
}

bool source_format(const WavInfo& info, SDL_AudioFormat& format)
{
    // Format tag 3 is IEEE float. It is tested before the bit count, or 32-bit float would be
    // taken for 32-bit integers.
    if (info.format == 3) {
        format = SDL_AUDIO_F32LE;
        return true;
    }
    switch (info.bits) {
    case 8:
        format = SDL_AUDIO_U8;
        return true;
    case 16:
        format = SDL_AUDIO_S16LE;
        return true;
    case 32:
        format = SDL_AUDIO_S32LE;
        return true;
    default:
        return false; // 24-bit PCM has no converter format
    }
}

void fill_stream(Audio& audio, MusicStream& s)
{
    std::vector<float>& converted = audio.reader_convert_buffer;
    std::vector<unsigned char>& bytes = audio.reader_file_buffer;
    // Each turn does one thing: move converted frames to the ring, feed the converter, flush it,
    // or end. Both positions are running frame counts, and only the ring index is taken modulo the
    // ring size, so their difference is the number of frames waiting.
    while (s.write_pos.load(std::memory_order_relaxed) - s.read_pos.load(std::memory_order_acquire) <=
           kAheadFrames) {
        const std::uint64_t write = s.write_pos.load(std::memory_order_relaxed);
        const std::uint64_t room =
            s.read_pos.load(std::memory_order_acquire) + MusicStream::kRingFrames - write;
        if (room > 0) {
            const std::uint64_t ask = std::min(room, kConvertFrames);
            const int got =
                SDL_GetAudioStreamData(s.converter.get(), converted.data(), int(ask) * kMusicFrameBytes);
            // A failed call gives -1 and a converter short of input gives 0; both count as no
            // frames and lead on to the file read below.
            const std::uint64_t frames = got > 0 ? std::uint64_t(got / kMusicFrameBytes) : 0;
            if (frames > 0) {
                for (std::uint64_t i = 0; i < frames; ++i) {
                    const std::size_t at = std::size_t((write + i) % MusicStream::kRingFrames);
                    s.ring[2 * at] = converted[std::size_t(2 * i)];
                    s.ring[2 * at + 1] = converted[std::size_t(2 * i + 1)];
                }
                // Stored after the samples with release order, so a thread that loads write_pos
                // with acquire also sees the frames it covers.
                s.write_pos.store(write + frames, std::memory_order_release);
                continue;
            }
        }
        // A loop goes back to the first sample without a flush, so the converter runs on across
        // the seam. Otherwise the converter is flushed once to give up the tail it holds back,
        // later turns drain that, and only then does reading drop to 0.
        if (s.read_offset >= s.data_end) {
            if (s.looped != 0) {
                s.read_offset = s.data_begin;
            } else if (s.flushed == 0) {
                SDL_FlushAudioStream(s.converter.get());
                s.flushed = 1;
                continue;
            } else {
                s.reading.store(0, std::memory_order_relaxed);
                return;
            }
        }
        std::int64_t n = std::min(s.data_end - s.read_offset, kFileReadBytes);
        // Only whole sample frames go to the converter. With 4-byte blocks, 10 bytes left become
        // 8, and a last 2 become 0, which ends the stream below.
        n -= n % s.block_align;
        std::size_t got = 0;
        if (n > 0 && std::fseek(s.file.get(), long(s.read_offset), SEEK_SET) == 0)
            got = std::fread(bytes.data(), 1, std::size_t(n), s.file.get());
        // A short read can stop inside a frame. The offset moves on only by the whole frames kept,
        // so the next seek starts at the cut one.
        got -= got % std::size_t(s.block_align);
        if (n > 0 && got > 0) {
            SDL_PutAudioStreamData(s.converter.get(), bytes.data(), int(got));
            s.read_offset += std::int64_t(got);
            continue;
        }
        // Nothing more can be read: end after what came.
        s.looped = 0;
        // Both settings are needed: a looped file with no data, or one whose reads fail, would
        // otherwise go round here for ever with music_mutex held.
        s.read_offset = s.data_end;
    }
}

int SDLCALL reader_thread(void* data)
{
    Audio& audio = *static_cast<Audio*>(data);
    SDL_SetCurrentThreadPriority(SDL_THREAD_PRIORITY_HIGH);
    while (!audio.reader_stop.load()) {
        music_fill_streams(audio);
        SDL_Delay(10);
    }
    return 0;
}

double seconds_now()
{
    return double(SDL_GetTicks()) / 1000.0;
}

} // namespace

void music_start_reader(Audio& audio)
{
    ensure_buffers(audio);
    // The source format is only a first value; music_open_stream sets the real one for each file.
    for (MusicStream& s : audio.streams)
        s.converter.reset(SDL_CreateAudioStream(&kFirstSource, &kMixSpec));
    if (audio.stream_music)
        audio.reader_thread = SDL_CreateThread(reader_thread, "audio reader", &audio);
}

void music_stop_reader(Audio& audio)
{
    // The flag comes first, then the join, and only then are files and converters freed, because a
    // running pass still uses them. The wait is at most the current pass and its 10 ms sleep.
    audio.reader_stop = true;
    if (audio.reader_thread != nullptr)
        SDL_WaitThread(audio.reader_thread, nullptr);
    audio.reader_thread = nullptr;
    for (MusicStream& s : audio.streams) {
        s.file.reset();
        s.converter.reset();
    }
}

void music_fill_streams(Audio& audio)
{
    // Held for the whole pass, so music_open_stream can't swap a file or its offsets in the middle
    // of a fill.
    std::lock_guard<std::mutex> lock(audio.music_mutex);
    ensure_buffers(audio);
    for (MusicStream& s : audio.streams) {
        // Until the mixer applied the start, the ring is not yet reset for the new file.
        if (s.file == nullptr || s.reading.load(std::memory_order_relaxed) == 0 ||
            s.applied_id.load(std::memory_order_acquire) != s.stream_id || s.converter == nullptr)
            continue;
        fill_stream(audio, s);
    }
}

bool music_open_stream(Audio& audio, int stream, const std::string& path, bool looped, int track, float gain,
                       float fade_in)
{
    MusicStream& s = audio.streams[std::size_t(stream)];
    // Posted before anything can fail: even when the open returns false, the old sound has been
    // told to halt and its file is closed.
    post(audio, kMusicHalt, stream);
    {
        std::lock_guard<std::mutex> lock(audio.music_mutex);
        s.file.reset();
        s.reading.store(0, std::memory_order_relaxed);
    }
    std::lock_guard<std::mutex> lock(audio.music_mutex);
    if (path.empty())
        return false;
    // Only a regular file is streamed: a FIFO would hold the reader (and the game) on a read.
    std::string error;
    std::unique_ptr<std::FILE, MusicStream::FileCloser> file(open_regular_stream(path, error));
    if (file == nullptr) {
        if (!error.empty())
            SDL_Log("audio: can't stream %s: %s", path.c_str(), error.c_str());
        return false;
    }
    WavInfo info;
    SDL_AudioFormat format = SDL_AUDIO_UNKNOWN;
    if (!read_wav_header(file.get(), info) || !source_format(info, format) || s.converter == nullptr) {
        SDL_Log("audio: can't stream %s", path.c_str());
        return false;
    }
    const SDL_AudioSpec source{format, info.channels, info.rate};
    // Drops what the converter still holds of the last file, which would otherwise come out ahead
    // of the new one.
    SDL_ClearAudioStream(s.converter.get());
    SDL_SetAudioStreamFormat(s.converter.get(), &source, &kMixSpec);
    s.file = std::move(file);
    s.data_begin = info.data_offset;
    s.data_end = info.data_offset + info.data_size;
    s.read_offset = s.data_begin;
    s.block_align = info.block_align;
    s.looped = looped ? 1 : 0;
    s.flushed = 0;
    // The id steps from -1 to 1 and leaves out 0, because a busy_id of 0 marks a free stream.
    audio.stream_serial = audio.stream_serial == -1 ? 1 : audio.stream_serial + 1;
    const std::int32_t id = audio.stream_serial;
    s.stream_id = id;
    s.reading.store(1, std::memory_order_relaxed);
    s.track = track;
    // Set before the start is posted, so music_play already sees the stream as taken while the
    // command waits.
    s.busy_id.store(id);
    post(audio, kMusicStart, stream, gain, fade_in, id);
    return true;
}

void music_stop(Audio& audio, float fade)
{
    if (audio.music_stream == -1)
        return;
    if (audio.trace)
        SDL_Log("music step %lld at %.2f s stop", static_cast<long long>(audio.step), seconds_now());
    // The serial records the order of stops, by which music_play picks a stream when both are
    // busy. The stream stays busy during its fade, but it is no longer the current one.
    ++audio.stop_serial;
    audio.streams[std::size_t(audio.music_stream)].stop_serial = audio.stop_serial;
    post(audio, kMusicFadeOut, audio.music_stream, fade);
    audio.music_stream = -1;
}

void music_play(Audio& audio, int track, bool looped, float fraction, float fade)
{
    if (track < 0 || std::size_t(track) >= audio.music_files.size())
        return;
    // A bad track number has returned by now and leaves the music alone; a file that fails to open
    // comes after this stop, so the old track fades out anyway.
    music_stop(audio, fade);
    int stream = 0;
    if (audio.streams[0].busy_id.load() == 0)
        stream = 0;
    else if (audio.streams[1].busy_id.load() == 0)
        stream = 1;
    else
        stream = audio.streams[1].stop_serial < audio.streams[0].stop_serial ? 1 : 0;
    const float old_fraction = audio.music_volume_fraction;
    // Set before the open because music_gain reads it for the start command; a failed open puts
    // the old value back.
    audio.music_volume_fraction = std::clamp(fraction, 0.0f, 1.0f);
    const std::string& path = audio.music_files[std::size_t(track)];
    if (audio.trace) {
        const std::size_t slash = path.rfind('/');
        const std::string name =
            path.empty() ? "(missing)" : (slash == std::string::npos ? path : path.substr(slash + 1));
        SDL_Log("music step %lld at %.2f s start %d %s%s", static_cast<long long>(audio.step), seconds_now(),
                track, name.c_str(), looped ? " looped" : "");
    }
    if (music_open_stream(audio, stream, path, looped, track, music_gain(audio), fade))
        audio.music_stream = stream;
    else
        audio.music_volume_fraction = old_fraction;
}

void audio_set_music_volume(Audio& audio, int step, float fraction)
{
    step = std::clamp(step, 0, 255);
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // Repeating the same step with fraction 1 changes nothing, so a track started at fraction 0.5
    // keeps it.
    if (step == audio.music_volume_step && fraction == 1.0f)
        return;
    audio.music_volume_step = step;
    audio.music_volume_fraction = fraction;
    if (audio.music_stream != -1)
        post(audio, kMusicGain, audio.music_stream, music_gain(audio));
}

void music_pause(Audio& audio, int mode)
{
    if (audio.music_stream != -1)
        post(audio, kMusicHold, audio.music_stream, 0.0f, 0.0f, 0, mode);
}

int music_current_track(const Audio& audio)
{
    if (audio.music_stream == -1)
        return -1;
    const MusicStream& s = audio.streams[std::size_t(audio.music_stream)];
    // music_stream keeps its value when a track runs out, so busy_id decides whether the track
    // number still holds.
    return s.busy_id.load() != 0 ? s.track : -1;
}

bool music_is_playing(const Audio& audio)
{
    return music_current_track(audio) != -1;
}

bool movie_audio_start(Audio& audio, const std::string& path)
{
    // music_stream is left alone, so a movie's sound doesn't replace the current music.
    return music_open_stream(audio, kMovieStream, path, false, -1, movie_gain(audio), 0.0f);
}

void movie_audio_stop(Audio& audio)
{
    MusicStream& s = audio.streams[kMovieStream];
    if (s.busy_id.load() == 0)
        return;
    ++audio.stop_serial;
    s.stop_serial = audio.stop_serial;
    post(audio, kMusicFadeOut, kMovieStream, 0.0f);
}

double movie_audio_position(const Audio& audio)
{
    // Until the mixer has applied this start, frames_played still counts the last sound.
    const MusicStream& s = audio.streams[kMovieStream];
    if (s.applied_id.load(std::memory_order_acquire) != s.stream_id)
        return 0.0;
    // Counted in frames of the 48 kHz mix: 72000 frames are 1.5 s.
    return double(s.frames_played.load()) / 48000.0;
}
