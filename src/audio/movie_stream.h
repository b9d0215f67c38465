#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "audio/movie_frame_info.h"
#include "audio/mpeg/mpeg_demux.h"
#include "audio/mpeg/mpeg_frame.h"
#include "audio/mpeg/mpeg_video.h"

// One open movie file: its demultiplexer (which owns the file buffer) and the decoder of its
// first video stream (which owns the ring buffer the demultiplexer's video packets go to).
struct MovieStream {
    std::unique_ptr<MpegDemux> demux;
    std::unique_ptr<MpegVideo> video;
    const MpegFrame* frame = nullptr; // the last decoded frame; valid until the next decode
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    double frame_rate = 0.0; // 0 when the header's code has no rate
    std::int32_t frames_decoded = 0;
    bool ended = false;
};

// False, with everything closed, when the file can't be opened or lacks its pack, system
// or sequence header.
bool movie_stream_open(MovieStream& stream, const std::string& path);
bool movie_stream_next_frame(MovieStream& stream);
void movie_stream_close(MovieStream& stream);
MovieFrameInfo movie_stream_frame_info(const MovieStream& stream);
