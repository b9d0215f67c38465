#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "audio/mpeg/mpeg_audio.h"
#include "audio/mpeg/mpeg_buffer.h"
#include "audio/mpeg/mpeg_demux.h"
#include "audio/mpeg/mpeg_frame.h"
#include "audio/mpeg/mpeg_samples.h"
#include "audio/mpeg/mpeg_video.h"

// Reads a program stream and decodes its first video stream and one of its audio streams
// in time, handing frames and sample blocks to callbacks; loops and seeks. Never copied or
// moved: its buffers' load operations hold its address.
struct MpegPlayer {
    using VideoCallback = std::function<void(MpegPlayer&, const MpegFrame&)>;
    using AudioCallback = std::function<void(MpegPlayer&, const MpegSamples&)>;

    MpegPlayer() = default;
    MpegPlayer(const MpegPlayer&) = delete;
    MpegPlayer& operator=(const MpegPlayer&) = delete;

    std::unique_ptr<MpegDemux> demux;
    double time = 0.0;
    bool has_ended = false;
    bool loop = false;
    bool has_decoders = false;
    bool video_enabled = true;
    std::int32_t video_packet_type = 0; // 0xE0 when video is decoded, else 0
    std::unique_ptr<MpegBuffer> video_buffer;
    std::unique_ptr<MpegVideo> video_decoder;
    bool audio_enabled = true;
    std::int32_t audio_stream_index = 0;
    std::int32_t audio_packet_type = 0; // 0xC0 + the stream index when audio is decoded, else 0
    double audio_lead_time = 0.0;
    std::unique_ptr<MpegBuffer> audio_buffer;
    std::unique_ptr<MpegAudio> audio_decoder;
    VideoCallback video_decode_callback;
    AudioCallback audio_decode_callback;
};

// Creation; a path or file that can't be opened gives null.
std::unique_ptr<MpegPlayer> mpeg_player_open_path(const std::string& path);
std::unique_ptr<MpegPlayer> mpeg_player_from_file(std::FILE* file, bool close_when_done);
// Reads a block the caller keeps alive for the player's life.
std::unique_ptr<MpegPlayer> mpeg_player_from_memory(std::span<const std::uint8_t> bytes);
// Reads a block the player holds.
std::unique_ptr<MpegPlayer> mpeg_player_from_memory(std::vector<std::uint8_t> bytes);
// The first borrows the buffer, the second owns it.
std::unique_ptr<MpegPlayer> mpeg_player_from_buffer(MpegBuffer& buffer);
std::unique_ptr<MpegPlayer> mpeg_player_from_buffer(std::unique_ptr<MpegBuffer> buffer);
void mpeg_player_destroy(std::unique_ptr<MpegPlayer> player);

bool mpeg_player_has_headers(MpegPlayer& player);
// Counts the streams in the first byte_count bytes of the data and sets the decoders up
// again from the start (time 0); false when none is found there.
bool mpeg_player_probe(MpegPlayer& player, std::uint64_t byte_count);
bool mpeg_player_video_enabled(const MpegPlayer& player);
void mpeg_player_set_video_enabled(MpegPlayer& player, bool enabled);
bool mpeg_player_audio_enabled(const MpegPlayer& player);
void mpeg_player_set_audio_enabled(MpegPlayer& player, bool enabled);
// 0 to 3; other values are ignored.
void mpeg_player_set_audio_stream(MpegPlayer& player, int index);
bool mpeg_player_loop(const MpegPlayer& player);
void mpeg_player_set_loop(MpegPlayer& player, bool loop);
double mpeg_player_audio_lead_time(const MpegPlayer& player);
void mpeg_player_set_audio_lead_time(MpegPlayer& player, double seconds);
double mpeg_player_time(const MpegPlayer& player);
bool mpeg_player_has_ended(const MpegPlayer& player);

int mpeg_player_width(MpegPlayer& player);
int mpeg_player_height(MpegPlayer& player);
double mpeg_player_frame_rate(MpegPlayer& player);
double mpeg_player_pixel_aspect(MpegPlayer& player);
int mpeg_player_sample_rate(MpegPlayer& player);
// Of the video stream.
double mpeg_player_duration(MpegPlayer& player);
int mpeg_player_video_streams(MpegPlayer& player);
int mpeg_player_audio_streams(MpegPlayer& player);

void mpeg_player_set_video_callback(MpegPlayer& player, MpegPlayer::VideoCallback callback);
void mpeg_player_set_audio_callback(MpegPlayer& player, MpegPlayer::AudioCallback callback);

// Decodes what falls within the next `seconds`, through the callbacks.
void mpeg_player_decode(MpegPlayer& player, double seconds);
// One frame or sample block each, or null; the player's time becomes its time.
const MpegFrame* mpeg_player_decode_video(MpegPlayer& player);
const MpegSamples* mpeg_player_decode_audio(MpegPlayer& player);
void mpeg_player_rewind(MpegPlayer& player);
// The frame at (exact) or from the intra picture before (not exact) the time, or null.
const MpegFrame* mpeg_player_seek_frame(MpegPlayer& player, double time, bool exact);
// As mpeg_player_seek_frame, then hands the frame to the video callback and lines the
// audio up behind it.
bool mpeg_player_seek(MpegPlayer& player, double time, bool exact);
