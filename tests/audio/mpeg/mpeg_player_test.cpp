/*
 * Checks the movie player as a whole: opening, timed playback through callbacks, looping,
 * single-step decoding, seeking, switching streams off and probing. A fixture, built once and
 * shared, holds a short movie with ffmpeg's decode of its pictures and sound. Most playback tests
 * attach recording callbacks to a player, advance its clock in steps and then judge the recorded
 * times, samples and picture quality. Since the callbacks write into a record owned by the test,
 * the record has to live for as long as the player is driven.
 */
#include "audio/mpeg/mpeg_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "audio/mpeg/mpeg_tools.h"
#include "support/test_support.h"

namespace {

using PlayerBytes = std::vector<std::uint8_t>;

constexpr int player_width = 160;
constexpr int player_height = 120;
constexpr double player_fps = 25.0;
constexpr std::size_t player_luma = static_cast<std::size_t>(player_width * player_height);
// 160 * 120 luma samples and half as many chroma samples make 28800 bytes a frame.
constexpr std::size_t player_frame_bytes = player_luma * 3 / 2;

// A 2 s program stream with mp2 sound, ffmpeg's decode of its pictures, the sound's
// elementary stream and ffmpeg's float decode of it.
struct PlayerMovie {
    qt_test::TempDir dir;
    std::string mpg = (dir / "x.mpg").string();
    PlayerBytes pictures; // yuv420p, frame after frame
    PlayerBytes sound;    // the mp2 stream copied out
    std::vector<float> sound_reference;
    int frames = 0;
    double duration = 0.0; // ffprobe's, of the video stream

    PlayerMovie()
    {
        // Fine quantisation makes the pictures large, so that intra pictures begin packets
        // (the demultiplexer's seek looks for those).
        if (!mpeg_test::ffmpeg("-f lavfi -i testsrc=size=160x120:rate=25 -f lavfi -i "
                               "\"aevalsrc=0.4*sin(2*PI*440*t)|0.3*sin(2*PI*660*t):s=44100\""
                               " -t 2 -c:v mpeg1video -bf 2 -g 12 -q:v 2 -c:a mp2 -b:a 128k -f mpeg " +
                               mpg)) {
            // A failed ffmpeg run leaves frames at 0 and the references empty, which the first
            // test asserts against.
            return;
        }
        std::string yuv = (dir / "x.yuv").string();
        std::string mp2 = (dir / "x.mp2").string();
        std::string raw = (dir / "x.raw").string();
        mpeg_test::ffmpeg("-i " + mpg + " -map 0:v -f rawvideo -pix_fmt yuv420p " + yuv);
        mpeg_test::ffmpeg("-i " + mpg + " -map 0:a -c copy -f mp2 " + mp2);
        // Decoding to float keeps the reference free of rounding to 16-bit samples.
        mpeg_test::ffmpeg("-c:a mp2float -i " + mp2 + " -f f32le " + raw);
        pictures = mpeg_test::read_bytes(yuv);
        sound = mpeg_test::read_bytes(mp2);
        PlayerBytes pcm = mpeg_test::read_bytes(raw);
        // Four bytes make one float. The copy with memcpy avoids reading the byte buffer through a
        // float pointer.
        sound_reference.resize(pcm.size() / 4);
        std::memcpy(sound_reference.data(), pcm.data(), sound_reference.size() * 4);
        frames = static_cast<int>(pictures.size() / player_frame_bytes);
        std::istringstream probe(
            mpeg_test::ffprobe("-select_streams v -show_entries stream=duration -of csv=p=0 " + mpg));
        probe >> duration;
    }
};

const PlayerMovie& player_movie()
{
    static const PlayerMovie movie;
    return movie;
}

// Luma PSNR of our frame against ffmpeg's frame `index`.
double player_psnr(const MpegFrame& frame, int index)
{
    const PlayerBytes& pictures = player_movie().pictures;
    std::vector<std::uint8_t> ours(player_luma);
    for (int row = 0; row < player_height; ++row) {
        // Copied row by row because the decoder's plane can be wider than the picture, while the
        // reference rows are packed. The height of 120 is not a whole number of macroblocks
        // either, so the plane can't be compared in one piece.
        std::memcpy(ours.data() + row * player_width, frame.y.data + row * frame.y.width, player_width);
    }
    return mpeg_test::psnr(
        ours.data(), pictures.data() + static_cast<std::size_t>(index) * player_frame_bytes, player_luma);
}

struct PlayerSeen {
    std::vector<double> frame_times;
    std::vector<double> psnr;
    std::vector<double> sample_times;
    std::vector<float> samples;
    bool late = false; // something handed out beyond its target
};

// Records everything the player hands out. Both callbacks hold a reference to seen, so a test may
// replace its contents in the middle of a run and go on recording into the same object.
void player_watch(MpegPlayer& player, PlayerSeen& seen, double tick)
{
    mpeg_player_set_video_callback(player, [&seen, tick](MpegPlayer& p, const MpegFrame& frame) {
        // A picture may lie ahead of the player's clock by less than one tick; at a full tick or
        // more it was handed out too early.
        if (frame.time >= mpeg_player_time(p) + tick) {
            seen.late = true;
        }
        // Rounds because a time such as 0.28 times 25 need not come out as exactly 7, and cutting
        // it off could pick the frame before. The modulo keeps the index inside the reference.
        int index = static_cast<int>(std::lround(frame.time * player_fps)) % player_movie().frames;
        seen.frame_times.push_back(frame.time);
        seen.psnr.push_back(player_psnr(frame, index));
    });
    mpeg_player_set_audio_callback(player, [&seen, tick](MpegPlayer& p, const MpegSamples& samples) {
        // Sound may run further ahead than pictures, by the lead time set on the player.
        if (samples.time >= mpeg_player_time(p) + tick + mpeg_player_audio_lead_time(p)) {
            seen.late = true;
        }
        seen.sample_times.push_back(samples.time);
        seen.samples.insert(seen.samples.end(), samples.interleaved.begin(), samples.interleaved.end());
    });
}

// The sound of the elementary stream decoded alone.
std::vector<float> player_sound_alone()
{
    // Bypasses the player and the demultiplexer, so comparing with this shows whether the player
    // lost, repeated or reordered sound.
    auto audio = mpeg_audio_create(mpeg_buffer_from_memory(player_movie().sound));
    std::vector<float> out;
    while (const MpegSamples* samples = mpeg_audio_decode(*audio)) {
        out.insert(out.end(), samples->interleaved.begin(), samples->interleaved.end());
    }
    return out;
}

TEST(MpegPlayer, StreamProperties)
{
    const PlayerMovie& movie = player_movie();
    ASSERT_GT(movie.frames, 0);
    auto player = mpeg_player_open_path(movie.mpg);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(mpeg_player_has_headers(*player));
    EXPECT_EQ(mpeg_player_width(*player), player_width);
    EXPECT_EQ(mpeg_player_height(*player), player_height);
    EXPECT_DOUBLE_EQ(mpeg_player_frame_rate(*player), player_fps);
    EXPECT_EQ(mpeg_player_sample_rate(*player), 44100);
    EXPECT_EQ(mpeg_player_video_streams(*player), 1);
    EXPECT_EQ(mpeg_player_audio_streams(*player), 1);
    EXPECT_TRUE(mpeg_player_video_enabled(*player));
    EXPECT_TRUE(mpeg_player_audio_enabled(*player));
    // The last picture's time stamp less the first: one frame short of ffprobe's length.
    EXPECT_NEAR(mpeg_player_duration(*player), movie.duration - 1.0 / player_fps, 0.001);
    // A file that can't be opened gives no player at all, unlike readable data without headers,
    // which gives a player that reports none.
    EXPECT_EQ(mpeg_player_open_path((movie.dir / "missing.mpg").string()), nullptr);
}

TEST(MpegPlayer, CallbacksInTimeUntilTheEnd)
{
    const PlayerMovie& movie = player_movie();
    auto player = mpeg_player_from_memory(mpeg_test::read_bytes(movie.mpg));
    mpeg_player_set_audio_lead_time(*player, 0.25);
    PlayerSeen seen;
    const double tick = 1.0 / 60.0;
    player_watch(*player, seen, tick);
    int ticks = 0;
    // The limit of 1000 ticks, nearly 17 s of playing time, stops the loop if the player never
    // reaches its end.
    while (!mpeg_player_has_ended(*player) && ticks < 1000) {
        mpeg_player_decode(*player, tick);
        ++ticks;
    }
    EXPECT_TRUE(mpeg_player_has_ended(*player));
    EXPECT_FALSE(seen.late);
    // Every picture once, in display order, each close to ffmpeg's.
    ASSERT_EQ(static_cast<int>(seen.frame_times.size()), movie.frames);
    for (std::size_t i = 0; i < seen.frame_times.size(); ++i) {
        // Times count from 0 in steps of 0.04 s, whatever time stamp the stream itself starts
        // with.
        EXPECT_DOUBLE_EQ(seen.frame_times[i], static_cast<double>(i) / player_fps);
        EXPECT_GE(seen.psnr[i], 35.0) << i;
    }
    // About two seconds of updates: the run ends with the data, not long after.
    EXPECT_NEAR(ticks * tick, 2.0, 0.1);
    // Every sound block, the same as the elementary stream decoded alone.
    EXPECT_EQ(seen.samples, player_sound_alone());
    for (std::size_t i = 0; i < seen.sample_times.size(); ++i) {
        // Each block holds 1152 samples per channel, so block 1 starts at 1152 / 44100 = 0.0261 s.
        EXPECT_DOUBLE_EQ(seen.sample_times[i], static_cast<double>(i) * 1152.0 / 44100.0);
    }
    EXPECT_EQ(seen.samples.size(), movie.sound_reference.size());
}

TEST(MpegPlayer, LoopStartsAgainWithTheSamePictures)
{
    const PlayerMovie& movie = player_movie();
    auto player = mpeg_player_open_path(movie.mpg);
    mpeg_player_set_loop(*player, true);
    EXPECT_TRUE(mpeg_player_loop(*player));
    PlayerSeen seen;
    player_watch(*player, seen, 1.0 / 25.0);
    // 130 steps of 0.04 s are 5.2 s, so a 2 s movie passes its end twice, near 2 s and 4 s.
    for (int i = 0; i < 130; ++i) {
        mpeg_player_decode(*player, 1.0 / 25.0);
    }
    EXPECT_FALSE(mpeg_player_has_ended(*player));
    int restarts = 0;
    for (std::size_t i = 1; i < seen.frame_times.size(); ++i) {
        // Within one pass the times only rise, so a step back marks a restart, which has to begin
        // at exactly 0.
        if (seen.frame_times[i] < seen.frame_times[i - 1]) {
            ++restarts;
            EXPECT_EQ(seen.frame_times[i], 0.0);
        }
    }
    EXPECT_EQ(restarts, 2);
    for (double psnr : seen.psnr) {
        EXPECT_GE(psnr, 35.0);
    }
}

TEST(MpegPlayer, DecodeOneByOneAndRewind)
{
    const PlayerMovie& movie = player_movie();
    auto player = mpeg_player_open_path(movie.mpg);
    std::vector<std::uint8_t> first;
    for (int i = 0; i < 5; ++i) {
        const MpegFrame* frame = mpeg_player_decode_video(*player);
        ASSERT_NE(frame, nullptr);
        // Decoding a picture directly also moves the player's clock to that picture's time.
        EXPECT_DOUBLE_EQ(mpeg_player_time(*player), i / player_fps);
        if (i == 0) {
            // Copied because the frame is only borrowed from the decoder, and four more pictures
            // are decoded before the comparison.
            first.assign(frame->y.data, frame->y.data + frame->y.width * frame->y.height);
        }
    }
    const MpegSamples* samples = mpeg_player_decode_audio(*player);
    ASSERT_NE(samples, nullptr);
    // Five pictures have been decoded by now, yet the sound still starts at 0: audio packets met
    // while looking for video must be kept, not dropped.
    EXPECT_EQ(samples->time, 0.0);
    mpeg_player_rewind(*player);
    EXPECT_EQ(mpeg_player_time(*player), 0.0);
    const MpegFrame* again = mpeg_player_decode_video(*player);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->time, 0.0);
    EXPECT_EQ(std::vector<std::uint8_t>(again->y.data, again->y.data + again->y.width * again->y.height),
              first);

    // Decoding to the end ends the player; a rewind starts it again.
    while (mpeg_player_decode_video(*player) != nullptr) {
    }
    EXPECT_TRUE(mpeg_player_has_ended(*player));
    mpeg_player_rewind(*player);
    // The rewind has to clear the ended state as well as the position.
    EXPECT_FALSE(mpeg_player_has_ended(*player));
}

TEST(MpegPlayer, SeekToAPictureAndTheSoundBehindIt)
{
    const PlayerMovie& movie = player_movie();
    auto player = mpeg_player_open_path(movie.mpg);
    PlayerSeen seen;
    player_watch(*player, seen, 1.0 / 25.0);
    // Exact seeks show the first picture at or after the time; the others an intra
    // picture (every 12th, 0.48 s apart) at or before it. The group is open: the B
    // pictures coded after the intra picture are not shown.
    const double targets[] = {1.0, 0.5, 1.3, 0.0, 1.5};
    for (bool exact : {true, false}) {
        // The targets jump forwards and backwards on one player, so each seek starts from the
        // state the last one left.
        for (double target : targets) {
            SCOPED_TRACE(testing::Message() << target << (exact ? " exact" : ""));
            // Cleared before the seek because the seek itself calls the video callback; the
            // picture it shows is the first entry recorded.
            seen = PlayerSeen();
            ASSERT_TRUE(mpeg_player_seek(*player, target, exact));
            ASSERT_FALSE(seen.frame_times.empty());
            double shown = seen.frame_times[0];
            if (exact) {
                // Rounds up to the next frame time: 0.5 * 25 = 12.5 becomes frame 13, at 0.52 s.
                // The small subtraction keeps a product a hair above a whole number, such as
                // 25.0000000001, from moving on to the next frame.
                EXPECT_NEAR(shown, std::ceil(target * player_fps - 1e-9) / player_fps, 1e-9);
            } else {
                EXPECT_LE(shown, target + 1e-9);
                double groups = shown / 0.48;
                // An inexact seek has to land on a multiple of the group length: target 1.3 may
                // show 0.96, which is 2 * 0.48.
                EXPECT_NEAR(groups, std::round(groups), 1e-9);
            }
            EXPECT_NEAR(mpeg_player_time(*player), shown, 1e-12);
            EXPECT_GE(seen.psnr[0], 35.0);
            // Playing on: the next pictures in order and the sound from the first audio
            // packet after the picture (a packet holds 0.128 s of it).
            mpeg_player_decode(*player, 0.2);
            // 0.2 s covers five frame intervals, and the picture shown by the seek is counted too.
            ASSERT_GE(seen.frame_times.size(), 5u);
            for (std::size_t i = 1; i < seen.frame_times.size(); ++i) {
                EXPECT_NEAR(seen.frame_times[i] - seen.frame_times[i - 1], 1.0 / player_fps, 1e-9);
                EXPECT_GE(seen.psnr[i], 35.0) << i;
            }
            ASSERT_FALSE(seen.sample_times.empty());
            // Sound from before the picture must be skipped, so the first block is later than the
            // picture but by little more than one packet.
            EXPECT_GT(seen.sample_times[0], shown);
            EXPECT_LT(seen.sample_times[0], shown + 0.15);
        }
    }
}

// A seek sets the decoders' times from time-stamp differences; one that comes out just
// below a whole frame or sample still counts it (5.18 s - 0.54 s is 4.6399... s).
TEST(MpegPlayer, TimesFromStampDifferencesCountWholeFrames)
{
    auto player = mpeg_player_open_path(player_movie().mpg);
    ASSERT_NE(player, nullptr);
    // Two 90 kHz stamps 116 frames of 3600 ticks apart. Divided before they are subtracted, they
    // give slightly less than 4.64 s.
    double time = (48600.0 + 116 * 3600.0) / 90000.0 - 48600.0 / 90000.0;
    // Confirms that the rounding error is present: plain truncation of this product would count
    // 115 frames.
    ASSERT_LT(time * player_fps, 116.0);
    mpeg_video_set_time(*player->video_decoder, time);
    EXPECT_EQ(player->video_decoder->frames_decoded, 116);
    mpeg_audio_set_time(*player->audio_decoder, 0.5);
    EXPECT_EQ(player->audio_decoder->samples_decoded, 22050);
    mpeg_audio_set_time(*player->audio_decoder, 1.0 / 3.0);
    // A third of a second has no exact double, yet it must count as 44100 / 3 = 14700 whole
    // samples.
    EXPECT_EQ(player->audio_decoder->samples_decoded, 14700);
}

TEST(MpegPlayer, StreamsTurnedOff)
{
    const PlayerMovie& movie = player_movie();
    auto player = mpeg_player_open_path(movie.mpg);
    mpeg_player_set_video_enabled(*player, false);
    EXPECT_FALSE(mpeg_player_video_enabled(*player));
    // With video off, a direct request gives nothing instead of reading on through the stream for
    // a picture.
    EXPECT_EQ(mpeg_player_decode_video(*player), nullptr);
    PlayerSeen seen;
    player_watch(*player, seen, 0.1);
    // Up to 4 s of steps for 2 s of sound. The player has to reach its end on the sound alone.
    for (int i = 0; i < 40 && !mpeg_player_has_ended(*player); ++i) {
        mpeg_player_decode(*player, 0.1);
    }
    EXPECT_TRUE(seen.frame_times.empty());
    EXPECT_EQ(seen.samples, player_sound_alone());

    // Choosing another stream only changes the packets taken.
    auto other = mpeg_player_open_path(movie.mpg);
    mpeg_player_set_audio_stream(*other, 7);
    // Stream 7 is out of range and leaves the choice as it was, while stream 2 is accepted below
    // although this movie has a single audio stream.
    EXPECT_EQ(other->audio_packet_type, mpeg_packet_audio_1);
    mpeg_player_set_audio_stream(*other, 2);
    EXPECT_EQ(other->audio_packet_type, mpeg_packet_audio_1 + 2);
    mpeg_player_set_audio_enabled(*other, false);
    // Type 0 stands for no stream chosen, so no audio packets are taken.
    EXPECT_EQ(other->audio_packet_type, 0);
}

// The disc form announces video and audio in two system headers, so the player opens with
// video only; a probe right away finds the sound and must lose nothing already read.
TEST(MpegPlayer, ProbeAfterOpeningKeepsEveryFrameAndSample)
{
    qt_test::TempDir dir;
    std::string mpg = (dir / "vcd.mpg").string();
    std::string yuv = (dir / "vcd.yuv").string();
    std::string raw = (dir / "vcd.raw").string();
    ASSERT_TRUE(mpeg_test::ffmpeg("-f lavfi -i testsrc2=size=352x288:rate=25 -f lavfi -i "
                                  "\"aevalsrc=0.4*sin(2*PI*440*t)|0.3*sin(2*PI*660*t):s=44100\""
                                  " -t 2 -target pal-vcd " +
                                  mpg));
    ASSERT_TRUE(mpeg_test::ffmpeg("-i " + mpg + " -map 0:v -f rawvideo -pix_fmt yuv420p " + yuv));
    ASSERT_TRUE(mpeg_test::ffmpeg("-c:a mp2float -i " + mpg + " -map 0:a -f f32le " + raw));
    PlayerBytes pictures = mpeg_test::read_bytes(yuv);
    PlayerBytes pcm = mpeg_test::read_bytes(raw);
    std::vector<float> reference(pcm.size() / 4);
    std::memcpy(reference.data(), pcm.data(), reference.size() * 4);
    constexpr int width = 352;
    constexpr int height = 288;
    constexpr std::size_t luma = static_cast<std::size_t>(width * height);
    constexpr std::size_t frame_bytes = luma * 3 / 2;
    ASSERT_EQ(pictures.size() % frame_bytes, 0u);
    std::size_t frame_count = pictures.size() / frame_bytes;
    // Two seconds at 25 frames a second; a shorter reference would weaken the count compared at
    // the end.
    ASSERT_GE(frame_count, 50u);

    auto player = mpeg_player_open_path(mpg);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(mpeg_player_has_headers(*player));
    EXPECT_EQ(mpeg_player_audio_streams(*player), 0); // the first system header's count
    ASSERT_TRUE(mpeg_player_probe(*player, 64 * 1024));
    EXPECT_EQ(mpeg_player_video_streams(*player), 1);
    EXPECT_EQ(mpeg_player_audio_streams(*player), 1);
    // The rate is known only if the probe also made the sound ready to decode, not merely counted
    // its stream.
    EXPECT_EQ(mpeg_player_sample_rate(*player), 44100);

    std::vector<double> psnr;
    std::vector<float> samples;
    mpeg_player_set_video_callback(*player, [&](MpegPlayer&, const MpegFrame& frame) {
        std::size_t index = psnr.size();
        // An extra picture is recorded as 0 dB instead of reading past the reference, and the
        // count check after the run then fails.
        if (index >= frame_count) {
            psnr.push_back(0.0);
            return;
        }
        const std::uint8_t* ref = pictures.data() + index * frame_bytes;
        // Here whole planes can be compared at once: 352 and 288 are multiples of 16, so the
        // decoder's planes have no padding.
        double worst = mpeg_test::psnr(frame.y.data, ref, luma);
        worst = std::min(worst, mpeg_test::psnr(frame.cb.data, ref + luma, luma / 4));
        // Cb follows the luma plane and takes a quarter of its size, so Cr starts at 5/4 of it:
        // 126720 for this picture.
        worst = std::min(worst, mpeg_test::psnr(frame.cr.data, ref + luma * 5 / 4, luma / 4));
        psnr.push_back(worst);
    });
    mpeg_player_set_audio_callback(*player, [&](MpegPlayer&, const MpegSamples& block) {
        samples.insert(samples.end(), block.interleaved.begin(), block.interleaved.end());
    });
    for (int i = 0; i < 200 && !mpeg_player_has_ended(*player); ++i) {
        mpeg_player_decode(*player, 0.04);
    }
    EXPECT_TRUE(mpeg_player_has_ended(*player));
    ASSERT_EQ(psnr.size(), frame_count);
    for (std::size_t i = 0; i < psnr.size(); ++i) {
        EXPECT_GE(psnr[i], 35.0) << "frame " << i;
    }
    // Has to hold before the loop below, which uses one index for both lists. It also shows that
    // no sound was lost around the probe.
    ASSERT_EQ(samples.size(), reference.size());
    double signal = 0.0;
    double noise = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        signal += static_cast<double>(reference[i]) * reference[i];
        noise += (static_cast<double>(samples[i]) - reference[i]) * (samples[i] - reference[i]);
    }
    // 60 dB means that the summed squared error is at most a millionth of the summed squared
    // signal.
    EXPECT_GE(10.0 * std::log10(signal / noise), 60.0);
}

TEST(MpegPlayer, NoPlayerHeadersWithoutAProgramStream)
{
    // A repeated byte that never forms a start code, so no header can be found.
    PlayerBytes noise(5000, 0x47);
    auto player = mpeg_player_from_memory(noise);
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(mpeg_player_has_headers(*player));
    EXPECT_EQ(mpeg_player_width(*player), 0);
    EXPECT_EQ(mpeg_player_sample_rate(*player), 0);
    EXPECT_EQ(mpeg_player_decode_video(*player), nullptr);
    mpeg_player_decode(*player, 1.0);
    // Without headers the player never reports an end, however far its clock is advanced. A loop
    // that waits only for the end would run forever on such data, so callers have to check the
    // headers first.
    EXPECT_FALSE(mpeg_player_has_ended(*player));
}

} // namespace
