#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/mpeg/mpeg_buffer.h"
#include "audio/mpeg/mpeg_frame.h"

// Picture types.
inline constexpr int mpeg_picture_i = 1;
inline constexpr int mpeg_picture_p = 2;
inline constexpr int mpeg_picture_b = 3;

// Decodes an MPEG-1 video elementary stream into frames in display order. Never copied or
// moved: the frames it hands out point into it.
struct MpegVideo {
    struct Motion {
        std::int32_t full_px = 0;
        std::int32_t is_set = 0;
        std::int32_t r_size = 0;
        std::int32_t h = 0;
        std::int32_t v = 0;
    };

    MpegVideo() = default;
    MpegVideo(const MpegVideo&) = delete;
    MpegVideo& operator=(const MpegVideo&) = delete;

    double frame_rate = 0.0;
    double pixel_aspect_ratio = 0.0;
    double time = 0.0;
    std::int32_t frames_decoded = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t mb_width = 0;
    std::int32_t mb_height = 0;
    std::int32_t mb_size = 0;
    std::int32_t luma_width = 0;
    std::int32_t luma_height = 0;
    std::int32_t chroma_width = 0;
    std::int32_t chroma_height = 0;
    std::int32_t start_code = -1;
    std::int32_t picture_type = 0;
    Motion motion_forward;
    Motion motion_backward;
    bool has_sequence_header = false;
    std::int32_t quantizer_scale = 0;
    bool slice_begin = false;
    std::int32_t macroblock_address = 0;
    std::int32_t mb_row = 0;
    std::int32_t mb_col = 0;
    std::int32_t macroblock_type = 0;
    std::int32_t macroblock_intra = 0;
    std::array<std::int32_t, 3> dc_predictor{};
    MpegBuffer* buffer = nullptr;
    std::unique_ptr<MpegBuffer> owned_buffer; // set when the buffer belongs to the decoder
    MpegFrame frame_current;
    MpegFrame frame_forward;
    MpegFrame frame_backward;
    std::vector<std::uint8_t> frame_memory; // the three frames' planes, made once
    std::array<std::int32_t, 64> block_data{};
    std::array<std::uint8_t, 64> intra_quant_matrix{};
    std::array<std::uint8_t, 64> non_intra_quant_matrix{};
    bool has_reference_frame = false;
    bool assume_no_b_frames = false;
};

// Both look for the sequence header at once. The first borrows the buffer, the second owns it.
std::unique_ptr<MpegVideo> mpeg_video_create(MpegBuffer& buffer);
std::unique_ptr<MpegVideo> mpeg_video_create(std::unique_ptr<MpegBuffer> buffer);
void mpeg_video_destroy(std::unique_ptr<MpegVideo> video);
bool mpeg_video_has_header(MpegVideo& video);
double mpeg_video_frame_rate(MpegVideo& video);
double mpeg_video_pixel_aspect(MpegVideo& video);
int mpeg_video_width(MpegVideo& video);
int mpeg_video_height(MpegVideo& video);
// The next frame in display order, valid until the next call; null when none can be had yet.
const MpegFrame* mpeg_video_decode(MpegVideo& video);
void mpeg_video_rewind(MpegVideo& video);
void mpeg_video_set_time(MpegVideo& video, double time);
double mpeg_video_time(const MpegVideo& video);
bool mpeg_video_has_ended(const MpegVideo& video);
void mpeg_video_set_no_delay(MpegVideo& video, bool no_delay);
