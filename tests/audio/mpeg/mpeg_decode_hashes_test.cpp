/*
 * Pins the exact output of the MPEG player for a set of streams encoded by ffmpeg during the test.
 * Each stream is written to a temporary file and hashed, then decode_hashes plays it and feeds
 * picture planes, sample blocks and their times into one hash for video and one for sound. The
 * hash of the file decides whether the results are compared with the recorded ones, because
 * different input bytes say nothing about the decoder. If no stream matches, the test is reported
 * as skipped and not as passed.
 */
#include "audio/mpeg/mpeg_player.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "audio/mpeg/mpeg_tools.h"
#include "support/test_support.h"

namespace {

// FNV-1a over 64-bit words (the tail byte by byte): cheap enough for every sample of a
// stream in the unoptimised test build.
struct DecodeHash {
    // Carries on from one add to the next, so the result depends on the order of the calls as well
    // as on the data.
    std::uint64_t value = 0xCBF29CE484222325ull;

    // The split into calls counts too: 12 bytes at once are one word and four single bytes, but
    // two calls of 6 are twelve single bytes. Words are taken in the host's byte order, so the
    // recorded hashes belong to little-endian machines.
    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t word;
            // Copied and not read through a cast pointer, as the data need not be aligned to 8
            // bytes.
            std::memcpy(&word, bytes + i, 8);
            value = (value ^ word) * 0x100000001B3ull;
        }
        for (; i < size; ++i) {
            value = (value ^ bytes[i]) * 0x100000001B3ull;
        }
    }
    // The dimensions go in first, so equal bytes in another shape give another hash. The rows are
    // taken as lying without gaps, width * height bytes in all.
    void add_plane(const MpegPlane& plane)
    {
        add(&plane.width, sizeof plane.width);
        add(&plane.height, sizeof plane.height);
        add(plane.data, static_cast<std::size_t>(plane.width) * plane.height);
    }
};

struct DecodeHashes {
    std::uint64_t video = 0;
    std::uint64_t audio = 0;
    int frames = 0;
    int blocks = 0;
};

// The whole stream through the player, as a movie is played: video and sound together.
DecodeHashes decode_hashes(const std::string& path)
{
    DecodeHashes got;
    auto player = mpeg_player_open_path(path);
    // A stream that can't be opened records a failure and returns zero hashes and counts; the
    // caller goes on to the next case.
    if (!player) {
        ADD_FAILURE() << "can't open " << path;
        return got;
    }
    DecodeHash video;
    DecodeHash audio;
    // Both callbacks write to locals of this function by reference, so the player may only decode
    // while it runs. The time is hashed as well: a right picture at a wrong time counts as a
    // change.
    mpeg_player_set_video_callback(*player, [&](MpegPlayer&, const MpegFrame& frame) {
        video.add(&frame.time, sizeof frame.time);
        video.add_plane(frame.y);
        video.add_plane(frame.cr);
        video.add_plane(frame.cb);
        ++got.frames;
    });
    // Sound has its own hash, so the order in which pictures and sample blocks arrive relative to
    // each other doesn't matter.
    mpeg_player_set_audio_callback(*player, [&](MpegPlayer&, const MpegSamples& samples) {
        audio.add(&samples.time, sizeof samples.time);
        audio.add(&samples.count, sizeof samples.count);
        // sizeof takes the samples as an array inside the struct; a container that keeps its
        // elements elsewhere would give the wrong number of bytes here.
        audio.add(samples.interleaved.data(), sizeof samples.interleaved);
        ++got.blocks;
    });
    // 0.04 s is one picture at 25 per second, so a stream of two seconds takes about 50 steps. The
    // limit only stops a player that never ends, and the check after the loop reports it.
    for (int step = 0; step < 10000 && !mpeg_player_has_ended(*player); ++step) {
        mpeg_player_decode(*player, 0.04);
    }
    EXPECT_TRUE(mpeg_player_has_ended(*player)) << path;
    got.video = video.value;
    got.audio = audio.value;
    return got;
}

std::uint64_t file_hash(const std::string& path)
{
    std::vector<std::uint8_t> bytes = mpeg_test::read_bytes(path);
    DecodeHash hash;
    hash.add(bytes.data(), bytes.size());
    return hash.value;
}

// Lists 64 values from base to base + 46. With base 8 and step 7 it starts 8, 15, 22, and entry 7
// wraps to 8 + 49 % 47 = 10. No entry is zero, which a quantiser matrix may not contain, and the
// first is base itself: MPEG-1 requires 8 there for intra blocks.
std::string decode_matrix(int base, int step)
{
    std::string list;
    for (int i = 0; i < 64; ++i) {
        list += (i ? "," : "") + std::to_string(base + (i * step) % 47);
    }
    return list;
}

// Every frame's planes (the padding too) and every sample block of ffmpeg-made streams,
// pinned to what the decoder gave when the hashes were taken: a faster decoder must give
// the same bits. Another ffmpeg may encode other bytes; a stream whose own hash differs
// from the one recorded is skipped, since its decode was never pinned.
TEST(MpegDecodeHashes, EveryFrameAndSampleAsPinned)
{
    // The counts follow from the length: 1.6 s give 40 pictures at 25 per second, and 1.6 * 44100
    // / 1152 = 61.25 makes 62 sample blocks, the last one filled up.
    struct Case {
        const char* name;
        std::string arguments;
        std::uint64_t stream;
        std::uint64_t video;
        std::uint64_t audio;
        int frames;
        int blocks;
    };
    // Starts with a space because it is appended to the video source. Two cases with this sound
    // and the same length of 2 s share one audio hash.
    const std::string stereo =
        " -f lavfi -i \"aevalsrc=0.4*sin(2*PI*440*t)+0.05*random(0)|0.3*sin(2*PI*660*t)"
        ":s=48000\" -c:a mp2 -b:a 192k";
    const std::string mono = " -f lavfi -i \"aevalsrc=0.5*sin(2*PI*300*t)*sin(2*PI*3*t):s=44100\" -ac 1"
                             " -c:a mp2 -b:a 96k";
    // The doubled backslashes in the crop filter reach ffmpeg as single ones and keep the commas
    // inside mod() from ending the filter. The 101x61 case is coded in whole macroblocks, 112x64,
    // so it has padding on both sides that is hashed too.
    const Case cases[] = {
        {"i p b b, two B pictures",
         "-f lavfi -i testsrc2=size=320x240:rate=25" + stereo + " -t 2 -c:v mpeg1video -bf 2 -g 12 -b:v 1.5M",
         0x8aa1836c456ab55d, 0xb790d5ba110cdc6a, 0x9a339369c9c0eda6, 50, 84},
        {"own matrices, fine quantiser",
         "-f lavfi -i testsrc2=size=320x240:rate=25" + mono +
             " -t 1.6 -c:v mpeg1video -bf 2 -g 9 -qscale:v 2 -intra_matrix " + decode_matrix(8, 7) +
             " -inter_matrix " + decode_matrix(16, 11),
         0xd75294ce04f23024, 0x5485b7235c406a25, 0xeb222e688e0c8374, 40, 62},
        {"still picture, skipped macroblocks",
         "-f lavfi -i smptebars=size=320x240:rate=25" + stereo +
             " -t 2 -c:v mpeg1video -bf 2 -g 50 -qscale:v 6",
         0x0dfc9f3d001273df, 0xde75142d5f116528, 0x9a339369c9c0eda6, 50, 84},
        {"counter on bars, skipped macroblocks",
         "-f lavfi -i testsrc=size=352x288:rate=25" + mono + " -t 2 -c:v mpeg1video -bf 2 -g 25 -b:v 600k",
         0x8ac69039ee9581da, 0x1fa66c4e44ef677b, 0xac3579f434f91b09, 50, 77},
        {"large vectors",
         "-f lavfi -i testsrc2=size=640x480:rate=25" + stereo +
             " -vf 'crop=320:240:mod(t*500\\,300):mod(t*300\\,220)' -t 1.6 -c:v mpeg1video"
             " -bf 2 -me_range 60 -b:v 2M",
         0x6ca104280af406a2, 0x9288a5417c075520, 0xdb506f26f8de75e9, 40, 67},
        {"noise, every coefficient",
         "-f lavfi -i testsrc2=size=320x240:rate=25" + mono +
             " -vf noise=alls=60:allf=t -t 1 -c:v mpeg1video -bf 2 -qscale:v 1",
         0xd7f898c8f0f14b24, 0x52383885326f0de9, 0x423c1f1289627bcb, 25, 39},
        {"intra only, odd size, coarse",
         "-f lavfi -i mandelbrot=size=101x61:rate=25" + stereo + " -t 1 -c:v mpeg1video -g 1 -qscale:v 31",
         0xa1e260a82243fa92, 0xf872dad22131b067, 0x5c8804917a3c6c33, 25, 42},
        {"p pictures only, full motion",
         "-f lavfi -i testsrc2=size=640x480:rate=25" + stereo +
             " -t 1.2 -c:v mpeg1video -bf 0 -g 30 -b:v 2.5M",
         0xca17173f3dddfe34, 0x34c53376d7b9d8c9, 0x13af7d4f21817044, 30, 50},
    };
    int compared = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qt_test::TempDir dir;
        const std::string mpg = (dir / "x.mpg").string();
        // One thread for input and encoder, together with the bitexact flags, keeps the file from
        // depending on the number of cores or on version strings, so that its hash can match
        // again.
        ASSERT_TRUE(mpeg_test::ffmpeg("-threads 1 " + c.arguments +
                                      " -threads 1 -fflags +bitexact -flags +bitexact -f mpeg " + mpg));
        const std::uint64_t stream = file_hash(mpg);
        const DecodeHashes got = decode_hashes(mpg);
        // Printed for every stream, compared or not, in the order of the last five fields of Case,
        // so a row can be checked against it directly.
        std::printf("%s: 0x%016" PRIx64 ", 0x%016" PRIx64 ", 0x%016" PRIx64 ", %d, %d\n", c.name, stream,
                    got.video, got.audio, got.frames, got.blocks);
        // The stream has been decoded by now, so even one that isn't compared must open and play
        // to its end.
        if (stream != c.stream) {
            std::printf("  ffmpeg made other bytes than when the hashes were taken: not compared\n");
            continue;
        }
        ++compared;
        // The counts help to read a failure: if they agree and a hash differs, the content or the
        // times changed and no picture or block was lost.
        EXPECT_EQ(got.frames, c.frames);
        EXPECT_EQ(got.blocks, c.blocks);
        EXPECT_EQ(got.video, c.video);
        EXPECT_EQ(got.audio, c.audio);
    }
    // Without this, a run that compared nothing would look like a pass. One matching stream is
    // enough for the test to count.
    if (compared == 0) {
        GTEST_SKIP() << "this ffmpeg makes other streams than the one the hashes were taken with";
    }
}

} // namespace
