/*
 * Turns one program stream into timed video frames and audio sample blocks. Data is pulled: a
 * decoder that runs short asks its elementary buffer, whose load operation reads packets from the
 * demuxer and shares them out to both buffers. Calls that need a decoder go through init_decoders
 * first, so a player opened before its stream headers arrived sets itself up later. The packet
 * types act as on/off switches, 0 meaning that a stream's packets are dropped. Playing, seeking
 * and rewinding share the player's clock, its end flag and the demuxer's read position.
 */
#include "audio/mpeg/mpeg_player.h"

#include <utility>

namespace {

void append(MpegBuffer& buffer, const MpegPacket& packet)
{
    mpeg_buffer_write(buffer, std::span<const std::uint8_t>(packet.data, packet.length));
}

// The load operation of both elementary buffers: packets go to the buffer of their type
// until one of the wanted type was appended. A stream that is off asks for nothing.
void read_packets(MpegPlayer& player, int wanted_type)
{
    // A wanted type of 0 would match no packet, so without this return the loop would run through
    // the whole stream and queue everything of the other type.
    if (wanted_type == 0) {
        return;
    }
    while (const MpegPacket* packet = mpeg_demux_decode(*player.demux)) {
        // Packets of neither chosen type fall through both branches and are dropped, which is how
        // a disabled stream and the other audio streams are passed over.
        if (packet->type == player.video_packet_type && player.video_buffer) {
            append(*player.video_buffer, *packet);
        } else if (packet->type == player.audio_packet_type && player.audio_buffer) {
            append(*player.audio_buffer, *packet);
        }
        if (packet->type == wanted_type) {
            return;
        }
    }
    // Getting no packet isn't proof of the end, so the demuxer is asked. Its end is passed to both
    // buffers, whichever of them wanted data, since neither will get more.
    if (mpeg_demux_has_ended(*player.demux)) {
        if (player.video_buffer) {
            mpeg_buffer_signal_end(*player.video_buffer);
        }
        if (player.audio_buffer) {
            mpeg_buffer_signal_end(*player.audio_buffer);
        }
    }
}

// Does its work once; before the demuxer has its headers it changes nothing and returns false, so
// it can be called again at any time. True doesn't promise both decoders: a stream the headers
// don't announce leaves its decoder null, which callers test for separately.
bool init_decoders(MpegPlayer& player)
{
    if (player.has_decoders) {
        return true;
    }
    MpegDemux& demux = *player.demux;
    if (!mpeg_demux_has_headers(demux)) {
        return false;
    }
    bool video = mpeg_demux_video_streams(demux) > 0;
    bool audio = mpeg_demux_audio_streams(demux) > 0;
    // Buffers and decoders are made for every announced kind of stream, even a disabled one; only
    // its type is 0 then. Enabling it later just sets the type, with nothing to rebuild.
    player.video_packet_type = video && player.video_enabled ? mpeg_packet_video_1 : 0;
    player.audio_packet_type =
        audio && player.audio_enabled ? mpeg_packet_audio_1 + player.audio_stream_index : 0;
    // Both buffers exist before either decoder reads, since each one's load feeds both.
    if (video) {
        player.video_buffer = mpeg_buffer_with_capacity(mpeg_buffer_default_size);
        // The lambda reads the packet type when it is called, not here, so enabling or disabling
        // the stream takes effect on the next load.
        mpeg_buffer_set_load(*player.video_buffer,
                             [&player](MpegBuffer&) { read_packets(player, player.video_packet_type); });
    }
    if (audio) {
        player.audio_buffer = mpeg_buffer_with_capacity(mpeg_buffer_default_size);
        mpeg_buffer_set_load(*player.audio_buffer,
                             [&player](MpegBuffer&) { read_packets(player, player.audio_packet_type); });
    }
    // Creating a decoder can already search its buffer for a header and so run the load. The
    // types, both buffers and both load operations have to be in place by now.
    if (video) {
        player.video_decoder = mpeg_video_create(*player.video_buffer);
    }
    if (audio) {
        player.audio_decoder = mpeg_audio_create(*player.audio_buffer);
    }
    player.has_decoders = true;
    return true;
}

void handle_end(MpegPlayer& player)
{
    // With looping on, the rewind sets the clock to 0 and leaves has_ended false; otherwise the
    // clock stays where it was.
    if (player.loop) {
        mpeg_player_rewind(player);
    } else {
        player.has_ended = true;
    }
}

std::unique_ptr<MpegPlayer> mpeg_player_make(std::unique_ptr<MpegDemux> demux)
{
    auto player = std::make_unique<MpegPlayer>();
    player->demux = std::move(demux);
    // The player is on the heap by now because the load lambdas keep a reference to it. A false
    // result is no failure: the headers may still come, and later calls try again.
    init_decoders(*player);
    return player;
}

} // namespace

std::unique_ptr<MpegPlayer> mpeg_player_open_path(const std::string& path)
{
    return mpeg_player_from_buffer(mpeg_buffer_open_path(path));
}

std::unique_ptr<MpegPlayer> mpeg_player_from_file(std::FILE* file, bool close_when_done)
{
    return mpeg_player_from_buffer(mpeg_buffer_from_file(file, close_when_done));
}

std::unique_ptr<MpegPlayer> mpeg_player_from_memory(std::span<const std::uint8_t> bytes)
{
    return mpeg_player_from_buffer(mpeg_buffer_from_memory(bytes));
}

std::unique_ptr<MpegPlayer> mpeg_player_from_memory(std::vector<std::uint8_t> bytes)
{
    return mpeg_player_from_buffer(mpeg_buffer_from_memory(std::move(bytes)));
}

std::unique_ptr<MpegPlayer> mpeg_player_from_buffer(MpegBuffer& buffer)
{
    return mpeg_player_make(mpeg_demux_create(buffer));
}

std::unique_ptr<MpegPlayer> mpeg_player_from_buffer(std::unique_ptr<MpegBuffer> buffer)
{
    if (!buffer) {
        return nullptr;
    }
    return mpeg_player_make(mpeg_demux_create(std::move(buffer)));
}

void mpeg_player_destroy(std::unique_ptr<MpegPlayer> player)
{
    player.reset();
}

bool mpeg_player_has_headers(MpegPlayer& player)
{
    if (!init_decoders(player)) {
        return false;
    }
    // A stream of type 0 isn't waited for, so with video off the audio header alone is enough. A
    // nonzero type is set only where the stream was announced, which is why the decoder can be
    // dereferenced here.
    if (player.video_packet_type != 0 && !mpeg_video_has_header(*player.video_decoder)) {
        return false;
    }
    if (player.audio_packet_type != 0 && !mpeg_audio_has_header(*player.audio_decoder)) {
        return false;
    }
    return true;
}

bool mpeg_player_probe(MpegPlayer& player, std::uint64_t byte_count)
{
    // The decoders made at opening have read packets already, and those of a stream that was
    // not announced yet were passed over: the new decoders start again from the first packet.
    std::uint64_t from = mpeg_buffer_tell(*player.demux->buffer);
    mpeg_demux_rewind(*player.demux);
    // When nothing is found, the old decoders, buffers and clock are untouched and the demuxer
    // goes back to where it was, so playback can go on.
    if (!mpeg_demux_probe(*player.demux, byte_count)) {
        mpeg_demux_buffer_seek(*player.demux, from);
        return false;
    }
    // The decoders go before the buffers they point to. Clearing has_decoders is what makes
    // init_decoders build new ones; the enabled flags, the chosen audio stream and the callbacks
    // stay.
    player.video_decoder.reset();
    player.audio_decoder.reset();
    player.video_buffer.reset();
    player.audio_buffer.reset();
    player.has_decoders = false;
    player.time = 0.0;
    player.has_ended = false;
    return init_decoders(player);
}

bool mpeg_player_video_enabled(const MpegPlayer& player)
{
    return player.video_enabled;
}

void mpeg_player_set_video_enabled(MpegPlayer& player, bool enabled)
{
    // The flag is stored first: if the headers aren't there yet, the type stays 0 for now and a
    // later init_decoders works it out from the flag.
    player.video_enabled = enabled;
    player.video_packet_type =
        enabled && init_decoders(player) && player.video_decoder ? mpeg_packet_video_1 : 0;
}

bool mpeg_player_audio_enabled(const MpegPlayer& player)
{
    return player.audio_enabled;
}

void mpeg_player_set_audio_enabled(MpegPlayer& player, bool enabled)
{
    player.audio_enabled = enabled;
    player.audio_packet_type = enabled && init_decoders(player) && player.audio_decoder
                                   ? mpeg_packet_audio_1 + player.audio_stream_index
                                   : 0;
}

void mpeg_player_set_audio_stream(MpegPlayer& player, int index)
{
    if (index < 0 || index > 3) {
        return;
    }
    player.audio_stream_index = index;
    // Setting the enabled state to its present value recomputes the packet type: index 2 gives
    // 0xC2 with audio on, 0 with audio off. The audio decoder is kept.
    mpeg_player_set_audio_enabled(player, player.audio_enabled);
}

bool mpeg_player_loop(const MpegPlayer& player)
{
    return player.loop;
}

void mpeg_player_set_loop(MpegPlayer& player, bool loop)
{
    player.loop = loop;
}

double mpeg_player_audio_lead_time(const MpegPlayer& player)
{
    return player.audio_lead_time;
}

void mpeg_player_set_audio_lead_time(MpegPlayer& player, double seconds)
{
    player.audio_lead_time = seconds;
}

double mpeg_player_time(const MpegPlayer& player)
{
    return player.time;
}

bool mpeg_player_has_ended(const MpegPlayer& player)
{
    return player.has_ended;
}

int mpeg_player_width(MpegPlayer& player)
{
    return init_decoders(player) && player.video_decoder ? mpeg_video_width(*player.video_decoder) : 0;
}

int mpeg_player_height(MpegPlayer& player)
{
    return init_decoders(player) && player.video_decoder ? mpeg_video_height(*player.video_decoder) : 0;
}

double mpeg_player_frame_rate(MpegPlayer& player)
{
    return init_decoders(player) && player.video_decoder ? mpeg_video_frame_rate(*player.video_decoder) : 0.0;
}

double mpeg_player_pixel_aspect(MpegPlayer& player)
{
    return init_decoders(player) && player.video_decoder ? mpeg_video_pixel_aspect(*player.video_decoder)
                                                         : 0.0;
}

int mpeg_player_sample_rate(MpegPlayer& player)
{
    return init_decoders(player) && player.audio_decoder ? mpeg_audio_sample_rate(*player.audio_decoder) : 0;
}

double mpeg_player_duration(MpegPlayer& player)
{
    // Asks by the fixed type of the first video stream, not by the player's own type, so switching
    // video off doesn't change the question.
    return mpeg_demux_duration(*player.demux, mpeg_packet_video_1);
}

int mpeg_player_video_streams(MpegPlayer& player)
{
    return mpeg_demux_video_streams(*player.demux);
}

int mpeg_player_audio_streams(MpegPlayer& player)
{
    return mpeg_demux_audio_streams(*player.demux);
}

void mpeg_player_set_video_callback(MpegPlayer& player, MpegPlayer::VideoCallback callback)
{
    player.video_decode_callback = std::move(callback);
}

void mpeg_player_set_audio_callback(MpegPlayer& player, MpegPlayer::AudioCallback callback)
{
    player.audio_decode_callback = std::move(callback);
}

// Takes at most one frame and one audio block per pass, which keeps the streams interleaved. At
// time 1.0 with 0.04 seconds and a lead of 0.1, video runs to 1.04 and audio to 1.14. A stream
// that is off or has no callback isn't decoded, and if that holds for both, the clock stands
// still.
void mpeg_player_decode(MpegPlayer& player, double seconds)
{
    if (!init_decoders(player)) {
        return;
    }
    bool video = player.video_packet_type != 0 && player.video_decode_callback;
    bool audio = player.audio_packet_type != 0 && player.audio_decode_callback;
    if (!video && !audio) {
        return;
    }
    double video_target = player.time + seconds;
    double audio_target = player.time + seconds + player.audio_lead_time;
    // A stream is dry when its last try found nothing and its buffer has ended.
    bool video_dry = false;
    bool audio_dry = false;
    bool decoded = true;
    while (decoded) {
        decoded = false;
        if (video && mpeg_video_time(*player.video_decoder) < video_target) {
            if (const MpegFrame* frame = mpeg_video_decode(*player.video_decoder)) {
                player.video_decode_callback(player, *frame);
                decoded = true;
                video_dry = false;
            } else {
                video_dry = mpeg_video_has_ended(*player.video_decoder);
            }
        }
        if (audio && mpeg_audio_time(*player.audio_decoder) < audio_target) {
            if (const MpegSamples* samples = mpeg_audio_decode(*player.audio_decoder)) {
                player.audio_decode_callback(player, *samples);
                decoded = true;
                audio_dry = false;
            } else {
                audio_dry = mpeg_audio_has_ended(*player.audio_decoder);
            }
        }
    }
    // A stream that reached its target without a failed try isn't dry, so the end may be noticed
    // only on a later call. On reaching it the clock isn't advanced.
    if ((!video || video_dry) && (!audio || audio_dry) && mpeg_demux_has_ended(*player.demux)) {
        handle_end(player);
    } else {
        player.time += seconds;
    }
}

const MpegFrame* mpeg_player_decode_video(MpegPlayer& player)
{
    if (!init_decoders(player) || player.video_packet_type == 0) {
        return nullptr;
    }
    const MpegFrame* frame = mpeg_video_decode(*player.video_decoder);
    // Null can mean that data is short or that the stream ran out, and only the second ends or
    // loops playback. After a loop this call still returns null; the next one starts from the
    // beginning. The frame belongs to the decoder, and later decoding reuses its memory.
    if (frame != nullptr) {
        player.time = frame->time;
    } else if (mpeg_demux_has_ended(*player.demux)) {
        handle_end(player);
    }
    return frame;
}

const MpegSamples* mpeg_player_decode_audio(MpegPlayer& player)
{
    if (!init_decoders(player) || player.audio_packet_type == 0) {
        return nullptr;
    }
    const MpegSamples* samples = mpeg_audio_decode(*player.audio_decoder);
    if (samples != nullptr) {
        player.time = samples->time;
    } else if (mpeg_demux_has_ended(*player.demux)) {
        handle_end(player);
    }
    return samples;
}

void mpeg_player_rewind(MpegPlayer& player)
{
    if (player.video_decoder) {
        mpeg_video_rewind(*player.video_decoder);
    }
    if (player.audio_decoder) {
        mpeg_audio_rewind(*player.audio_decoder);
    }
    // Demuxer and decoders go back together: the video decoder counts its frame times rather than
    // reading them from packets, so its clock must restart with the data.
    mpeg_demux_rewind(*player.demux);
    player.time = 0.0;
    player.has_ended = false;
}

const MpegFrame* mpeg_player_seek_frame(MpegPlayer& player, double time, bool exact)
{
    if (!init_decoders(player) || player.video_packet_type == 0) {
        return nullptr;
    }
    int type = player.video_packet_type;
    double start_time = mpeg_demux_start_time(*player.demux, type);
    double duration = mpeg_demux_duration(*player.demux, type);
    time = time < 0.0 ? 0.0 : (time > duration ? duration : time);
    const MpegPacket* packet = mpeg_demux_seek(*player.demux, time, type, true);
    if (packet == nullptr) {
        return nullptr;
    }
    // No audio is buffered while the video catches up.
    int audio_type = player.audio_packet_type;
    player.audio_packet_type = 0;
    MpegVideo& video = *player.video_decoder;
    // The rewind comes first: it zeroes the decoder's clock, which is set just below, and forgets
    // the reference picture from before the seek.
    mpeg_video_rewind(video);
    // Time stamps needn't start at 0: with a start time of 0.5, a packet stamped 2.5 counts as
    // 2.0.
    double packet_time = packet->pts - start_time;
    mpeg_video_set_time(video, packet_time);
    append(*player.video_buffer, *packet);
    const MpegFrame* frame = mpeg_video_decode(video);
    // The B pictures that follow an open group's intra picture refer to one before the
    // seek point: they are passed over, and the intra picture keeps its packet's time.
    while (frame == &video.frame_current) {
        mpeg_video_set_time(video, packet_time);
        frame = mpeg_video_decode(video);
    }
    // At 25 frames a second, from a packet at 2.0 to a wanted time of 2.1, the frames at 2.00,
    // 2.04 and 2.08 are decoded and passed over, and the one at 2.12 is returned.
    while (exact && frame != nullptr && frame->time < time) {
        frame = mpeg_video_decode(video);
    }
    // Put back before the result is looked at, so a decode that found no frame doesn't leave audio
    // off.
    player.audio_packet_type = audio_type;
    if (frame != nullptr) {
        player.time = frame->time;
    }
    player.has_ended = false;
    return frame;
}

bool mpeg_player_seek(MpegPlayer& player, double time, bool exact)
{
    const MpegFrame* frame = mpeg_player_seek_frame(player, time, exact);
    if (frame == nullptr) {
        return false;
    }
    if (player.video_decode_callback) {
        player.video_decode_callback(player, *frame);
    }
    if (player.audio_packet_type == 0) {
        return true;
    }
    double start_time = mpeg_demux_start_time(*player.demux, player.video_packet_type);
    mpeg_audio_rewind(*player.audio_decoder);
    // Packets are read here directly because audio up to the new time has to be dropped. Video
    // packets met on the way are queued, or the following pictures would lack data. Audio without
    // a time stamp (-1) can't be placed and is passed over. Running out of packets still counts as
    // success, as the frame was found.
    while (const MpegPacket* packet = mpeg_demux_decode(*player.demux)) {
        if (packet->type == player.video_packet_type) {
            append(*player.video_buffer, *packet);
        } else if (packet->type == player.audio_packet_type && packet->pts != -1.0 &&
                   packet->pts - start_time > player.time) {
            mpeg_audio_set_time(*player.audio_decoder, packet->pts - start_time);
            append(*player.audio_buffer, *packet);
            // Zero seconds don't move the clock, but audio within the lead time ahead of it is
            // decoded at once.
            mpeg_player_decode(player, 0.0);
            break;
        }
    }
    return true;
}
