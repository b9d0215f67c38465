#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "audio/mpeg/mpeg_buffer.h"
#include "audio/mpeg/mpeg_samples.h"
#include "audio/mpeg/mpeg_synthesis.h"

// Channel modes of the frame header.
inline constexpr int mpeg_audio_stereo = 0;
inline constexpr int mpeg_audio_joint_stereo = 1;
inline constexpr int mpeg_audio_dual_channel = 2;
inline constexpr int mpeg_audio_mono = 3;

// Decodes an MPEG-1 Layer II audio elementary stream into blocks of 1152 stereo frames.
// Never copied or moved: the block it hands out lives in it.
struct MpegAudio {
    MpegAudio() = default;
    MpegAudio(const MpegAudio&) = delete;
    MpegAudio& operator=(const MpegAudio&) = delete;

    double time = 0.0;
    std::int32_t samples_decoded = 0;
    // The first header's fields; mode and bound are the current frame's.
    std::int32_t samplerate_index = 0;
    std::int32_t bitrate_index = 0;
    std::int32_t version = 0;
    std::int32_t layer = 0;
    std::int32_t mode = 0;
    std::int32_t bound = 0;
    std::int32_t next_frame_data_size = 0; // bytes of the current frame still to come; 0 none
    bool has_header = false;
    MpegBuffer* buffer = nullptr;
    std::unique_ptr<MpegBuffer> owned_buffer; // set when the buffer belongs to the decoder
    // Per channel and subband: quantisation class, scale-factor selection, scale factors
    // of the three parts and the three samples of the granule being decoded.
    std::array<std::array<std::uint8_t, 32>, 2> allocation{};
    std::array<std::array<std::uint8_t, 32>, 2> scale_factor_info{};
    std::array<std::array<std::array<std::uint8_t, 3>, 32>, 2> scale_factor{};
    std::array<std::array<std::array<float, 32>, 3>, 2> sample{};
    std::array<MpegSynthesis, 2> synthesis;
    MpegSamples samples;
};

// Both read the first header at once. The first borrows the buffer, the second owns it.
std::unique_ptr<MpegAudio> mpeg_audio_create(MpegBuffer& buffer);
std::unique_ptr<MpegAudio> mpeg_audio_create(std::unique_ptr<MpegBuffer> buffer);
void mpeg_audio_destroy(std::unique_ptr<MpegAudio> audio);
bool mpeg_audio_has_header(MpegAudio& audio);
// Hz; 0 until a header was read.
int mpeg_audio_sample_rate(MpegAudio& audio);
double mpeg_audio_time(const MpegAudio& audio);
void mpeg_audio_set_time(MpegAudio& audio, double time);
void mpeg_audio_rewind(MpegAudio& audio);
bool mpeg_audio_has_ended(const MpegAudio& audio);
// The next frame's samples, valid until the next call; null when the frame's data isn't
// whole yet, when there is no more, or when the frame is refused.
const MpegSamples* mpeg_audio_decode(MpegAudio& audio);
