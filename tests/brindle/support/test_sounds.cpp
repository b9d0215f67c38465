/*
 * Makes small sound files in memory for tests, so none have to be stored. sine_samples gives float
 * samples, which wav_bytes writes as 16-bit PCM and ogg_vorbis_bytes encodes with libvorbis into
 * Ogg pages. wav_sample_value shares its rounding with wav_bytes, so a test can work out the value
 * a written sample should have after reading.
 */
#include "brindle/support/test_sounds.h"

#include <SDL3/SDL.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qt_test {

namespace {

// Low byte first whatever the host's byte order, as WAV needs: 0x1234 becomes 34 12.
void put_u16(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put_u32(std::string& out, std::uint32_t v)
{
    put_u16(out, static_cast<std::uint16_t>(v & 0xffff));
    put_u16(out, static_cast<std::uint16_t>(v >> 16));
}

// The clamp comes before the scaling so that loud samples saturate instead of overflowing. -1
// gives -32767, so -32768 never comes out.
std::int16_t to_s16(float x)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

// A page only points into the stream's memory, so its bytes are copied out before the next call on
// that stream.
void append_page(std::string& out, const ogg_page& page)
{
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

} // namespace

// At 1000 Hz and a rate of 8000, sample 2 is a quarter turn and so the peak.
std::vector<float> sine_samples(double frequency, double peak, int rate, std::size_t frames)
{
    std::vector<float> samples(frames);
    for (std::size_t n = 0; n < frames; ++n)
        samples[n] = static_cast<float>(peak * std::sin(2.0 * std::numbers::pi * frequency *
                                                        static_cast<double>(n) / static_cast<double>(rate)));
    return samples;
}

void use_audio_driver(const char* driver)
{
    // The override priority makes the hint win over the environment variable of the same name.
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, driver, SDL_HINT_OVERRIDE);
}

float wav_sample_value(float x)
{
    // Written with 32767 but read with 32768, so 1.0 comes back as 32767/32768, just under 1.
    return static_cast<float>(to_s16(x)) / 32768.0f;
}

std::string wav_bytes(const std::vector<float>& mono, int rate)
{
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(mono.size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. 100 samples give 200 data bytes, 236 here and a file of 244
    // bytes.
    put_u32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put_u32(out, 16);
    put_u16(out, 1); // PCM
    put_u16(out, 1); // mono
    put_u32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, at two bytes a frame; the next two fields are bytes per frame and bits per
    // sample.
    put_u32(out, static_cast<std::uint32_t>(rate) * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    out += "data";
    put_u32(out, data_bytes);
    for (const float x : mono)
        put_u16(out, static_cast<std::uint16_t>(to_s16(x)));
    return out;
}

std::string ogg_vorbis_bytes(const std::vector<float>& mono, int rate)
{
    std::string out;
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.6f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    ogg_page page;
    // Flushing forces the three header packets out now, so that audio begins on a page of its own,
    // as Ogg Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        append_page(out, page);

    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(mono.size()));
    std::copy(mono.begin(), mono.end(), buffer[0]);
    vorbis_analysis_wrote(&dsp, static_cast<int>(mono.size()));
    // A count of zero marks the end of the input; without it the encoder would hold back the last
    // blocks and not mark the stream's end.
    vorbis_analysis_wrote(&dsp, 0);

    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            // pageout gives a page only once enough data has gathered; the flush after the loop
            // takes what is left.
            while (ogg_stream_pageout(&stream, &page) != 0)
                append_page(out, page);
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        append_page(out, page);

    // Torn down in reverse: the block refers to the dsp state, and that to the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace qt_test
