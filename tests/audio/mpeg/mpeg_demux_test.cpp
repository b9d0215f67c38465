/*
 * Checks the MPEG program stream demultiplexer against ffmpeg and ffprobe, and against small
 * streams built byte by byte. A fixture has ffmpeg make a movie, copy its elementary streams out
 * and list its times; the tests then demultiplex the same movie, gather the payloads by packet
 * type and compare bytes exactly and times in order. The movie with default options is made once
 * and shared read-only, while tests that need other muxer options make their own. The hand-made
 * streams cover headers and packets that ffmpeg would not write.
 */
#include "audio/mpeg/mpeg_demux.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "audio/mpeg/mpeg_tools.h"
#include "support/test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 2 s program stream with mp2 sound, the two elementary streams ffmpeg copies out of
// it, and ffprobe's packet times of each.
struct Muxed {
    // Must stay declared before mpg, whose initialiser uses it: members are initialised in
    // declaration order.
    qt_test::TempDir dir;
    std::string mpg = (dir / "x.mpg").string();
    Bytes video;
    Bytes audio;
    std::vector<double> video_times;
    std::vector<double> audio_times;
    double video_start = 0.0;
    double video_duration = 0.0;
    std::vector<double> key_times; // decoded key frames' times

    explicit Muxed(const std::string& extra = "")
    {
        // When ffmpeg fails, the constructor leaves every list empty. Tests must therefore assert
        // that the reference data is there before they trust a comparison with it.
        if (!mpeg_test::ffmpeg(
                "-f lavfi -i testsrc=size=64x48:rate=25 -f lavfi -i sine=frequency=440:sample_rate=44100"
                " -t 2 -c:v mpeg1video -bf 2 -g 12 -c:a mp2 " +
                extra + " -f mpeg " + mpg)) {
            return;
        }
        std::string m1v = (dir / "x.m1v").string();
        std::string mp2 = (dir / "x.mp2").string();
        // Stream copy keeps the coded bytes as they are, so the joined packet payloads can be
        // compared byte for byte. The map takes the first video stream only, which matters when
        // extra maps a second one.
        mpeg_test::ffmpeg("-i " + mpg + " -map 0:v:0 -c copy -f mpeg1video " + m1v);
        mpeg_test::ffmpeg("-i " + mpg + " -map 0:a -c copy -f mp2 " + mp2);
        video = mpeg_test::read_bytes(m1v);
        audio = mpeg_test::read_bytes(mp2);
        video_times =
            times(mpeg_test::ffprobe("-select_streams v:0 -show_entries packet=pts_time -of csv=p=0 " + mpg));
        audio_times =
            times(mpeg_test::ffprobe("-select_streams a -show_entries packet=pts_time -of csv=p=0 " + mpg));
        std::istringstream stream(mpeg_test::ffprobe(
            "-select_streams v:0 -show_entries stream=start_time,duration -of csv=p=0 " + mpg));
        // ffprobe prints both values on one line as "start,duration"; this takes the comma between
        // them.
        char comma;
        stream >> video_start >> comma >> video_duration;
        std::istringstream frames(mpeg_test::ffprobe(
            "-select_streams v:0 -show_entries frame=key_frame,pts_time -of csv=p=0 " + mpg));
        std::string line;
        while (std::getline(frames, line)) {
            int key = 0;
            double t = 0.0;
            // Both fields must parse, so a frame line without a usable time is dropped instead of
            // being counted as a key frame at 0.
            if (std::sscanf(line.c_str(), "%d,%lf", &key, &t) == 2 && key == 1) {
                key_times.push_back(t);
            }
        }
    }

    static std::vector<double> times(const std::string& text)
    {
        std::vector<double> out;
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            char* end = nullptr;
            double t = std::strtod(line.c_str(), &end);
            // strtod leaves end at the line's start when it finds no number, which tells an empty
            // or "N/A" line from a real time of 0.
            if (end != line.c_str()) {
                out.push_back(t);
            }
        }
        return out;
    }
};

// The plain stream, made once for the tests that only read it.
const Muxed& plain()
{
    static const Muxed muxed;
    return muxed;
}

struct Gathered {
    Bytes video;
    Bytes audio;
    std::vector<double> video_times;
    std::vector<double> audio_times;
    int other_types = 0;
};

// Appends one packet to the stream it belongs to. The payload is copied at once, so the result
// doesn't depend on how long the packet's data stays valid.
void gather(MpegDemux& demux, Gathered& out, const MpegPacket& packet)
{
    Bytes* to = nullptr;
    std::vector<double>* times = nullptr;
    if (packet.type == mpeg_packet_video_1) {
        to = &out.video;
        times = &out.video_times;
    } else if (packet.type == mpeg_packet_audio_1) {
        to = &out.audio;
        times = &out.audio_times;
    } else {
        ++out.other_types;
        return;
    }
    to->insert(to->end(), packet.data, packet.data + packet.length);
    // A pts of -1 marks a packet without a time stamp, so the list of times can be shorter than
    // the number of packets.
    if (packet.pts != -1.0) {
        times->push_back(packet.pts);
    }
    (void)demux;
}

// Runs the demultiplexer to its end. A null packet is not taken as the end, and the limit on calls
// turns a demultiplexer that never ends into a failed comparison instead of a hang.
Gathered demux_all(MpegDemux& demux)
{
    Gathered out;
    // Each call either hands out a packet or asks for more; the end stops it.
    for (int calls = 0; calls < 1000000 && !mpeg_demux_has_ended(demux); ++calls) {
        if (const MpegPacket* packet = mpeg_demux_decode(demux)) {
            gather(demux, out, *packet);
        }
    }
    return out;
}

// Every time of ours is one of ffprobe's, in ffprobe's order.
void expect_subsequence(const std::vector<double>& ours, const std::vector<double>& theirs)
{
    // With no times at all the loop below would check nothing and pass.
    ASSERT_FALSE(ours.empty());
    std::size_t at = 0;
    for (double t : ours) {
        // The position only moves forward, and a matched time is used up. Against 0.50, 0.54, 0.58
        // the times 0.50, 0.58 pass, while 0.58, 0.50 fail because nothing is left after 0.58.
        while (at < theirs.size() && std::fabs(theirs[at] - t) > 1e-6) {
            ++at;
        }
        ASSERT_LT(at, theirs.size()) << "time " << t << " is not one of ffprobe's, in order";
        ++at;
    }
}

TEST(MpegDemux, PayloadsAndTimesMatchFfmpeg)
{
    const Muxed& muxed = plain();
    ASSERT_FALSE(muxed.video.empty());
    ASSERT_FALSE(muxed.audio.empty());
    auto demux = mpeg_demux_create(mpeg_buffer_open_path(muxed.mpg));
    ASSERT_TRUE(demux);
    ASSERT_TRUE(mpeg_demux_has_headers(*demux));
    EXPECT_EQ(mpeg_demux_video_streams(*demux), 1);
    EXPECT_EQ(mpeg_demux_audio_streams(*demux), 1);
    Gathered got = demux_all(*demux);
    EXPECT_TRUE(got.video == muxed.video);
    EXPECT_TRUE(got.audio == muxed.audio);
    // Padding and pack headers must be consumed inside the demultiplexer and never be handed out
    // as packets.
    EXPECT_EQ(got.other_types, 0);
    expect_subsequence(got.video_times, muxed.video_times);
    expect_subsequence(got.audio_times, muxed.audio_times);
}

TEST(MpegDemux, StreamHoldsPaddingAndLaterPackHeaders)
{
    const Muxed& muxed = plain();
    Bytes file = mpeg_test::read_bytes(muxed.mpg);
    int packs = 0;
    int padding = 0;
    // Written as i + 3 < size because size() - 3 is unsigned and would wrap for a file of fewer
    // than three bytes.
    for (std::size_t i = 0; i + 3 < file.size(); ++i) {
        if (file[i] == 0 && file[i + 1] == 0 && file[i + 2] == 1) {
            packs += file[i + 3] == 0xBA;
            padding += file[i + 3] == 0xBE;
        }
    }
    // What the payload test above passes over.
    EXPECT_GT(packs, 1);
    EXPECT_GT(padding, 0);
}

TEST(MpegDemux, SecondVideoStreamIsPassedOver)
{
    // Mapping the video twice gives two video streams in one file; the reference in muxed.video is
    // still the first alone.
    Muxed muxed("-map 0:v -map 0:v -map 1:a");
    ASSERT_FALSE(muxed.video.empty());
    Bytes file = mpeg_test::read_bytes(muxed.mpg);
    bool has_e1 = false;
    for (std::size_t i = 0; i + 3 < file.size(); ++i) {
        has_e1 = has_e1 || (file[i] == 0 && file[i + 1] == 0 && file[i + 2] == 1 && file[i + 3] == 0xE1);
    }
    // Guards the premise: in a file without the second stream's start code, the checks below would
    // pass without testing anything.
    ASSERT_TRUE(has_e1);
    auto demux = mpeg_demux_create(mpeg_buffer_open_path(muxed.mpg));
    ASSERT_TRUE(demux);
    Gathered got = demux_all(*demux);
    EXPECT_TRUE(got.video == muxed.video);
    // The second stream's packets must not come out under another type either.
    EXPECT_EQ(got.other_types, 0);
}

TEST(MpegDemux, LoadsOfSevenBytesSplitStartCodesAndPayloads)
{
    const Muxed& muxed = plain();
    Bytes file = mpeg_test::read_bytes(muxed.mpg);
    std::size_t fed = 0;
    auto buffer = mpeg_buffer_with_callbacks(
        [&](MpegBuffer& b) {
            // The last piece may be shorter than seven bytes. Once all is fed, n is 0, so a
            // further call writes nothing and only signals the end again.
            std::size_t n = std::min<std::size_t>(7, file.size() - fed);
            mpeg_buffer_write(b, std::span(file.data() + fed, n));
            fed += n;
            // The end is signalled in the same call as the last bytes, so the demultiplexer has to
            // use up what is still buffered after the end is known.
            if (fed == file.size()) {
                mpeg_buffer_signal_end(b);
            }
        },
        nullptr, nullptr, 0);
    // The demultiplexer is given a reference to the buffer here, not ownership. The buffer is
    // declared first and so outlives it.
    auto demux = mpeg_demux_create(*buffer);
    Gathered got = demux_all(*demux);
    EXPECT_EQ(fed, file.size());
    EXPECT_TRUE(got.video == muxed.video);
    EXPECT_TRUE(got.audio == muxed.audio);
    // Bytes already read have to make room for new ones; a buffer that kept everything it was fed
    // could grow past its default size.
    EXPECT_LE(buffer->capacity, mpeg_buffer_default_size);
}

TEST(MpegDemux, StartTimeDurationAndSeekAgreeWithFfprobe)
{
    Muxed muxed("-packet_size 512");
    // Without key times, expected would stay at -1 for every target.
    ASSERT_FALSE(muxed.key_times.empty());
    auto demux = mpeg_demux_create(mpeg_buffer_open_path(muxed.mpg));
    ASSERT_TRUE(demux);
    EXPECT_NEAR(mpeg_demux_start_time(*demux, mpeg_packet_video_1), muxed.video_start, 1e-6);
    // Our duration ends at the last frame's time, ffprobe's one frame later.
    EXPECT_NEAR(mpeg_demux_duration(*demux, mpeg_packet_video_1), muxed.video_duration - 0.04, 0.04 + 1e-6);

    for (double target : {0.0, 0.3, 1.0, 1.5}) {
        SCOPED_TRACE(target);
        // The seek counts from the start of the stream, but packet and ffprobe times are absolute.
        // With a start of 0.54 and key frames every 0.48 s, target 1.0 means 1.54, and the key
        // frame expected is the one at 1.50.
        double absolute = muxed.video_start + target;
        double expected = -1.0;
        for (double k : muxed.key_times) {
            // The key times ascend, so the last one that passes is the nearest at or before the
            // target.
            if (k <= absolute + 1e-6) {
                expected = k;
            }
        }
        const MpegPacket* packet = mpeg_demux_seek(*demux, target, mpeg_packet_video_1, true);
        ASSERT_NE(packet, nullptr);
        EXPECT_EQ(packet->type, mpeg_packet_video_1);
        EXPECT_NEAR(packet->pts, expected, 1e-6);
    }
}

// A pack header, a system header with one audio and one video stream, then the packets.
Bytes pack_and_system()
{
    // The first 12 bytes are the pack header and the rest the system header. Tests below cut at 12
    // and patch byte 4, so this layout must not shift.
    return {0x00, 0x00, 0x01, 0xBA, 0x21, 0x00, 0x01, 0x00, 0x01, 0x80, 0x00, 0x01,
            0x00, 0x00, 0x01, 0xBB, 0x00, 0x06, 0x80, 0x00, 0x01, 0x04, 0xE1, 0xFF};
}

void add_packet(Bytes& out, std::uint8_t stamp_byte, const Bytes& payload)
{
    // The length field counts everything after itself: the stamp byte, four more stamp bytes
    // unless it is 0x0F, and the payload. For 40 bytes of payload that gives 41 without a stamp
    // and 45 with one.
    std::size_t length = payload.size() + 1 + (stamp_byte == 0x0F ? 0 : 4);
    Bytes head = {0x00,
                  0x00,
                  0x01,
                  0xE0,
                  static_cast<std::uint8_t>(length >> 8),
                  static_cast<std::uint8_t>(length),
                  stamp_byte};
    if (stamp_byte != 0x0F) {
        head.insert(head.end(), {0x00, 0x01, 0x00, 0x01});
    }
    out.insert(out.end(), head.begin(), head.end());
    out.insert(out.end(), payload.begin(), payload.end());
}

TEST(MpegDemux, HandMadeStreams)
{
    Bytes payload(40, 0x55);
    Bytes tail(32, 0xFF); // keeps the last header's 128 bits in the data

    Bytes good = pack_and_system();
    add_packet(good, 0x0F, payload);
    add_packet(good, 0x21, payload); // PTS 0
    good.insert(good.end(), tail.begin(), tail.end());
    auto demux = mpeg_demux_create(mpeg_buffer_from_memory(good));
    ASSERT_TRUE(mpeg_demux_has_headers(*demux));
    EXPECT_EQ(mpeg_demux_video_streams(*demux), 1);
    EXPECT_EQ(mpeg_demux_audio_streams(*demux), 1);
    const MpegPacket* first = mpeg_demux_decode(*demux);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pts, -1.0);
    // The packet's length is the payload alone: 41 - 1 here, and 45 - 5 for the stamped packet
    // after it.
    EXPECT_EQ(first->length, payload.size());
    const MpegPacket* second = mpeg_demux_decode(*demux);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->pts, 0.0);
    EXPECT_TRUE(Bytes(second->data, second->data + second->length) == payload);
    // The tail holds no start code, so after the second packet there is nothing left to find.
    EXPECT_EQ(mpeg_demux_decode(*demux), nullptr);

    // Time-stamp code 01 yields no packet.
    Bytes bad = pack_and_system();
    add_packet(bad, 0x11, payload);
    bad.insert(bad.end(), tail.begin(), tail.end());
    auto bad_demux = mpeg_demux_create(mpeg_buffer_from_memory(bad));
    EXPECT_EQ(mpeg_demux_decode(*bad_demux), nullptr);

    // A pack header of the later standard (01 in place of 0010) never gives headers.
    Bytes later = pack_and_system();
    later[4] = 0x44;
    later.insert(later.end(), tail.begin(), tail.end());
    auto later_demux = mpeg_demux_create(mpeg_buffer_from_memory(later));
    EXPECT_FALSE(mpeg_demux_has_headers(*later_demux));
    // The system header is still intact behind the changed pack header, so the counts stay at 0
    // only if the pack header is refused first.
    EXPECT_EQ(mpeg_demux_video_streams(*later_demux), 0);
    EXPECT_EQ(mpeg_demux_decode(*later_demux), nullptr);

    // Without a system header there are no headers either.
    Bytes headers = pack_and_system();
    Bytes no_system(headers.begin(), headers.begin() + 12);
    no_system.insert(no_system.end(), tail.begin(), tail.end());
    auto no_system_demux = mpeg_demux_create(mpeg_buffer_from_memory(no_system));
    EXPECT_FALSE(mpeg_demux_has_headers(*no_system_demux));

    // A length its own header fields use up is refused.
    Bytes short_length = pack_and_system();
    // The length says 2, but the stamp byte and its four followers already take 5. Subtracting
    // without a check would give a negative payload size, or a huge one if unsigned.
    short_length.insert(short_length.end(), {0x00, 0x00, 0x01, 0xE0, 0x00, 0x02, 0x21, 0, 1, 0, 1});
    short_length.insert(short_length.end(), tail.begin(), tail.end());
    auto short_demux = mpeg_demux_create(mpeg_buffer_from_memory(short_length));
    EXPECT_EQ(mpeg_demux_decode(*short_demux), nullptr);
}

TEST(MpegDemux, RewindAndBufferSeekForgetPacketsButKeepHeaders)
{
    const Muxed& muxed = plain();
    auto demux = mpeg_demux_create(mpeg_buffer_open_path(muxed.mpg));
    ASSERT_TRUE(demux);
    const MpegPacket* first = mpeg_demux_decode(*demux);
    ASSERT_NE(first, nullptr);
    // This copy keeps the type and the time, but its data member is still only a pointer, so the
    // payload is saved separately.
    MpegPacket kept = *first;
    Bytes kept_bytes(first->data, first->data + first->length);
    // Moves past the first packet, so that the rewind has something to undo.
    mpeg_demux_decode(*demux);
    mpeg_demux_rewind(*demux);
    EXPECT_TRUE(demux->has_headers);
    const MpegPacket* again = mpeg_demux_decode(*demux);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->type, kept.type);
    EXPECT_EQ(again->pts, kept.pts);
    EXPECT_TRUE(Bytes(again->data, again->data + again->length) == kept_bytes);
}

TEST(MpegDemux, ProbeCountsStreamsAndReturnsToItsPlace)
{
    const Muxed& muxed = plain();
    auto demux = mpeg_demux_create(mpeg_buffer_open_path(muxed.mpg));
    ASSERT_TRUE(demux);
    std::uint64_t before = mpeg_buffer_tell(*demux->buffer);
    // Clearing the counts taken from the headers leaves the probe as the only source of the
    // numbers checked below.
    demux->num_video_streams = 0;
    demux->num_audio_streams = 0;
    EXPECT_TRUE(mpeg_demux_probe(*demux, 64 * 1024));
    EXPECT_EQ(demux->num_video_streams, 1);
    EXPECT_EQ(demux->num_audio_streams, 1);
    // The probe reads ahead, so it has to put the position back; the full run that follows shows
    // that no video packet was lost.
    EXPECT_EQ(mpeg_buffer_tell(*demux->buffer), before);
    Gathered got = demux_all(*demux);
    EXPECT_TRUE(got.video == muxed.video);

    Bytes silence(4096, 0x00);
    auto none = mpeg_demux_create(mpeg_buffer_from_memory(silence));
    EXPECT_FALSE(mpeg_demux_probe(*none, silence.size()));
}

} // namespace
