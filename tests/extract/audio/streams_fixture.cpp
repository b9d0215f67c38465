/*
 * Builds a made-up game folder and executable for the music and movie extractors and runs them
 * with their output captured. The constructor fills the tables with neutral values, then a test
 * overwrites single rows, adds sound or movie files and calls a run. Names are stored one after
 * another behind the tables through next_name, so each call takes new space. SourceWav makes the
 * WAV images to put in those files, including ones whose headers disagree with their data.
 */
#include "streams_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "audio_oracles.h"
#include "extract/audio/audio_streams.h"

namespace streams_test {

StreamsFixture::StreamsFixture()
{
    disc.source.root = (dir / "game").string();
    context.out_dir = (dir / "out").string();
    std::filesystem::create_directories(dir / "out");
    std::filesystem::create_directories(dir / "game/Media/sound");
    std::filesystem::create_directories(dir / "game/Media/movie");
    // One section covers the whole range from file offset 0, so an address minus kStart is its
    // place in the bytes.
    disc.xbe.bytes.assign(kEnd - kStart, 0);
    disc.xbe.sections.push_back({"DATA", kStart, kEnd - kStart, 0, kEnd - kStart});
    // Every name pointer starts at an empty string (kNames holds a 0).
    for (int row = 0; row < 202; ++row)
        put_u32(0x254398 + 4 * std::uint32_t(row), kNames);
    for (int movie = 0; movie < 11; ++movie)
        put_u32(0x25943C + 4 * std::uint32_t(movie), kNames);
    // Zeroed memory would read as track 0, which is a real row; -1 keeps songs and states from
    // using a track until a test sets one.
    for (int song = 0; song < 81; ++song)
        song_track(song, -1);
    for (int state = 0; state < 160; ++state)
        state_track(state, -1);
}

void StreamsFixture::put_u32(std::uint32_t address, std::uint32_t value)
{
    // The address has to lie between kStart and four bytes before kEnd. The value is stored in the
    // host's byte order, which matches the image on a little-endian machine.
    std::memcpy(disc.xbe.bytes.data() + (address - kStart), &value, 4);
}

void StreamsFixture::music_name(int row, const std::string& name)
{
    // The copy includes the closing zero, which separates this name from the next. The names of
    // one fixture, movie paths included, have to fit between kNames and kEnd.
    std::memcpy(disc.xbe.bytes.data() + (next_name - kStart), name.c_str(), name.size() + 1);
    put_u32(0x254398 + 4 * std::uint32_t(row), next_name);
    next_name += std::uint32_t(name.size() + 1);
}

void StreamsFixture::movie_path(int movie, const std::string& path)
{
    std::memcpy(disc.xbe.bytes.data() + (next_name - kStart), path.c_str(), path.size() + 1);
    put_u32(0x25943C + 4 * std::uint32_t(movie), next_name);
    next_name += std::uint32_t(path.size() + 1);
}

void StreamsFixture::song_track(int song, std::int32_t track)
{
    // Song records are 428 bytes apart and only the track field is written: song 2's is 856 bytes
    // after song 0's.
    put_u32(0x1EFCC8 + 428 * std::uint32_t(song), std::uint32_t(track));
}

void StreamsFixture::state_track(int state, std::int32_t track)
{
    put_u32(0x256148 + 4 * std::uint32_t(state), std::uint32_t(track));
}

void StreamsFixture::sound_file(const std::string& name, const std::string& bytes)
{
    qt_test::write_file(dir / ("game/Media/sound/" + name), bytes);
}

void StreamsFixture::movie_file(const std::string& name, const std::string& bytes)
{
    qt_test::write_file(dir / ("game/Media/movie/" + name), bytes);
}

bool StreamsFixture::run_music()
{
    // Both captures have to be closed again before the next run, since the test library allows one
    // at a time per stream. Each run replaces the text of the last.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool ok = extract::extract_music(disc, context, manifest);
    errors = testing::internal::GetCapturedStderr();
    printed = testing::internal::GetCapturedStdout();
    return ok;
}

bool StreamsFixture::run_movies()
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool ok = extract::extract_movies(disc, context, manifest);
    errors = testing::internal::GetCapturedStderr();
    printed = testing::internal::GetCapturedStdout();
    return ok;
}

std::string SourceWav::build() const
{
    std::string fmt;
    audio_oracle::put_u16(fmt, tag);
    audio_oracle::put_u16(fmt, channels);
    audio_oracle::put_u32(fmt, rate);
    // Bytes per second, then bytes per frame: the defaults give 176400 and 4.
    audio_oracle::put_u32(fmt, rate * channels * bits / 8);
    audio_oracle::put_u16(fmt, std::uint32_t(channels * bits / 8));
    audio_oracle::put_u16(fmt, bits);
    // Under 16 the fields are cut short; above 16 zeros are added.
    fmt.resize(fmt_bytes, '\0');
    std::string body = "WAVEfmt ";
    audio_oracle::put_u32(body, std::uint32_t(fmt_bytes));
    body += fmt;
    // Chunks start at even offsets, and the filler byte is not part of the declared size: 17 is
    // declared as 17 but takes 18.
    if (fmt_bytes % 2)
        body += '\0';
    // pad is the whole chunk with its 8-byte header, so it is 0 or at least 8. A pad of 20 writes
    // 12 bytes of filler and moves the data by 20.
    if (pad > 0) {
        body += "junk";
        audio_oracle::put_u32(body, std::uint32_t(pad - 8));
        body += std::string(pad - 8, 'j');
    }
    body += "data";
    // A declared size may differ from the real one, for files that end early or sizes that are
    // wrong.
    audio_oracle::put_u32(body, declared < 0 ? std::uint32_t(data.size()) : std::uint32_t(declared));
    body += data + after;
    std::string wav = "RIFF";
    audio_oracle::put_u32(wav, std::uint32_t(body.size()));
    return wav + body;
}

std::string random_pcm(std::size_t values, std::uint32_t seed)
{
    return audio_oracle::random_bytes(values * 2, seed);
}

} // namespace streams_test
