/*
 * Sets up an Audio in which every track is the same short silent file, and reads back from its
 * streams what was started. The file must exist and be listed before the reader starts, and the
 * reader is stopped before the members go away.
 */
#include "frontend/menu_music_audio.h"

#include <string>

#include "audio/music_streams.h"

namespace frontend_test {

namespace {

constexpr int kMusicTracks = 202;

// Appends the lowest byte first whatever the host's byte order: 48000 in four bytes is 80 BB 00
// 00.
void put_le(std::string& s, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s += char((v >> (8 * i)) & 0xFFu);
}

// A tenth of a second of 16-bit mono silence at 48 kHz.
std::string silent_wav()
{
    const std::string samples(2 * 4800, '\0');
    std::string wav = "RIFF";
    // The size leaves out the first 8 bytes: 36 + 9600 samples bytes = 9636 for a file of 9644.
    put_le(wav, std::uint32_t(36 + samples.size()), 4);
    wav += "WAVEfmt ";
    put_le(wav, 16, 4);
    put_le(wav, 1, 2); // PCM
    put_le(wav, 1, 2);
    put_le(wav, 48000, 4);
    put_le(wav, 48000 * 2, 4);
    put_le(wav, 2, 2);
    put_le(wav, 16, 2);
    wav += "data";
    put_le(wav, std::uint32_t(samples.size()), 4);
    return wav + samples;
}

} // namespace

MenuMusicAudio::MenuMusicAudio()
{
    const std::string path = (dir_ / "track.wav").string();
    qt_test::write_file(path, silent_wav());
    audio_->stream_music = false; // no reader thread: nothing here is ever mixed
    audio_->music_files.assign(kMusicTracks, path);
    music_start_reader(*audio_);
}

MenuMusicAudio::~MenuMusicAudio()
{
    music_stop_reader(*audio_);
}

std::int32_t MenuMusicAudio::track() const
{
    return music_current_track(*audio_);
}

bool MenuMusicAudio::looped() const
{
    // The stream number is negative when no music plays, so it is checked before it is used as an
    // index.
    return audio_->music_stream >= 0 && audio_->streams[std::size_t(audio_->music_stream)].looped != 0;
}

std::int32_t MenuMusicAudio::starts() const
{
    return audio_->stream_serial;
}

} // namespace frontend_test
