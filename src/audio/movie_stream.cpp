/*
 * Opens a movie file and hands out its video frames one by one. The decoder pulls: when its ring
 * buffer runs low, the load callback has the demultiplexer read the file up to the next video
 * packet. movie_stream_open must succeed before movie_stream_next_frame gives frames, and the end,
 * once met, lasts until the stream is closed or opened again.
 */
#include "audio/movie_stream.h"

#include <SDL3/SDL_log.h>
#include <unistd.h>

#include <span>
#include <utility>

#include "sexp/regular_file.h"

namespace {

// Only the first video stream is decoded; the movie's sound comes from its own file.
void load_video_packets(MpegDemux& demux, MpegBuffer& video_buffer)
{
    // Passes on one video packet per call and drops the other packets met on the way.
    while (const MpegPacket* packet = mpeg_demux_decode(demux)) {
        if (packet->type == mpeg_packet_video_1) {
            mpeg_buffer_write(video_buffer, std::span<const std::uint8_t>(packet->data, packet->length));
            return;
        }
    }
    // Without this signal the decoder couldn't tell the end of the file from a buffer waiting for
    // more.
    if (mpeg_demux_has_ended(demux)) {
        mpeg_buffer_signal_end(video_buffer);
    }
}

} // namespace

bool movie_stream_open(MovieStream& stream, const std::string& path)
{
    movie_stream_close(stream);
    // Only a regular file is played: the decoder's reads of a FIFO would hold the game.
    RegularFileResult why = RegularFileResult::ok;
    const int fd = open_regular_file(path, why);
    if (fd < 0) {
        if (why == RegularFileResult::not_regular) {
            SDL_Log("movie: can't play %s: not a regular file", path.c_str());
        }
        return false;
    }
    ::close(fd);
    std::unique_ptr<MpegBuffer> file = mpeg_buffer_open_path(path);
    if (!file) {
        return false;
    }
    stream.demux = mpeg_demux_create(std::move(file));
    if (!mpeg_demux_has_headers(*stream.demux)) {
        movie_stream_close(stream);
        return false;
    }
    std::unique_ptr<MpegBuffer> ring = mpeg_buffer_with_capacity(mpeg_buffer_default_size);
    MpegDemux* demux = stream.demux.get();
    // The callback holds the demultiplexer's own address, not the MovieStream's, so it stays valid
    // if the stream object is moved. It has to be set before the header is asked for, as the ring
    // has no other source.
    mpeg_buffer_set_load(*ring, [demux](MpegBuffer& buffer) { load_video_packets(*demux, buffer); });
    stream.video = mpeg_video_create(std::move(ring));
    if (!mpeg_video_has_header(*stream.video)) {
        movie_stream_close(stream);
        return false;
    }
    stream.width = static_cast<std::uint32_t>(mpeg_video_width(*stream.video));
    stream.height = static_cast<std::uint32_t>(mpeg_video_height(*stream.video));
    stream.frame_rate = mpeg_video_frame_rate(*stream.video);
    return true;
}

bool movie_stream_next_frame(MovieStream& stream)
{
    if (!stream.video || stream.ended) {
        return false;
    }
    const MpegFrame* frame = mpeg_video_decode(*stream.video);
    if (frame == nullptr) {
        stream.ended = true;
        return false;
    }
    stream.frame = frame;
    ++stream.frames_decoded;
    return true;
}

void movie_stream_close(MovieStream& stream)
{
    // The decoder goes first: its buffer's load reads from the demultiplexer.
    stream.video.reset();
    stream.demux.reset();
    // Members are assigned in declaration order, demux first, so this alone would free them the
    // wrong way round. With both already gone it clears the frame pointer, the counts and ended.
    stream = MovieStream{};
}

MovieFrameInfo movie_stream_frame_info(const MovieStream& stream)
{
    if (stream.frame == nullptr) {
        return {};
    }
    const MpegFrame& f = *stream.frame;
    // Rows are stepped by the plane's width, kept apart from the picture's; cb's width serves for
    // both chroma planes.
    return {f.width, f.height, f.y.data, f.cb.data, f.cr.data, f.y.width, f.cb.width};
}
