/*
 * Checks that extract_pes_stream collects the payload of one stream id from an MPEG program stream
 * and leaves out packet headers and other streams. Hand-written bytes cover the shortest buffers,
 * a Python muxer builds streams together with the expected payload, and ffmpeg supplies a real
 * file with its own copy of the sound to compare with.
 */
#include "extract/audio/pes_stream.h"

#include <gtest/gtest.h>

#include "audio_oracles.h"
#include "support/test_support.h"

namespace {

using audio_oracle::quoted;

// Takes and returns text so that results compare directly with file contents; the default id is
// the sound stream's.
std::string pes_scan(const std::string& program, std::uint8_t id = 0xC0)
{
    return audio_oracle::bytes_text(extract::extract_pes_stream(audio_oracle::text_bytes(program), id));
}

} // namespace

TEST(PesStream, BuffersOfFiveBytesOrFewerGiveNothing)
{
    // Start code, id 0xC0, a length of 1 and the single byte 0x0F. The 7 is needed because the
    // literal contains zeros.
    const std::string packet("\x00\x00\x01\xC0\x00\x01\x0F", 7);
    for (std::size_t n = 0; n <= 5; ++n)
        EXPECT_EQ(pes_scan(packet.substr(0, n)), "") << n;
    EXPECT_EQ(pes_scan(packet), "") << "the time-stamp byte alone";
    // The length is now 2, the 0x0F byte and one byte of payload. "A" is a literal of its own
    // because "\x0FA" would be read as one longer hex escape.
    EXPECT_EQ(pes_scan(packet.substr(0, 5) + "\x02\x0F" + "A"), "A");
}

// Each description is muxed by the Python model, which also writes the payload bytes the
// system layer assigns to stream 0xC0.
TEST(PesStream, PacketHeadersAgainstTheMuxerModel)
{
    qt_test::TempDir dir;
    struct Case {
        const char* what;
        const char* description;
    };
    // The ids are decimal here: 192 is 0xC0, 224 is 0xE0, 190 is 0xBE. Two payloads contain
    // 000001c0 themselves: inside a sound packet it must be copied as data, and inside a video
    // packet it must not start a sound packet.
    const Case cases[] = {
        {"stuffing", R"([{"pack": 1}, {"packet": 192, "stuffing": 5, "payload": "0102030405"}])"},
        {"buffer size", R"([{"pack": 1}, {"packet": 192, "buffer": true, "payload": "aabb"}])"},
        {"PTS", R"([{"pack": 1}, {"packet": 192, "stamps": "pts", "payload": "000001c0ff"}])"},
        {"PTS and DTS",
         R"([{"pack": 1}, {"packet": 192, "stamps": "ptsdts", "stuffing": 2, "buffer": true, "payload": "cafe"}])"},
        {"0x0F", R"([{"packet": 192, "stamps": "none", "payload": "0f0f"}])"},
        {"MPEG-2 packs", R"([{"pack": 2, "stuffing": 5}, {"packet": 192, "payload": "11"}, {"pack": 2},
                            {"packet": 192, "payload": "22"}])"},
        {"video and padding between",
         R"([{"pack": 1}, {"system": 12}, {"packet": 224, "stamps": "pts", "payload": "000001c00001ffff"},
             {"packet": 192, "payload": "33"}, {"packet": 190, "payload": "ffffff"},
             {"packet": 192, "stamps": "pts", "payload": "44"}, {"code": 179}, {"raw": "00"}, {"code": 185}])"},
        {"a packet past the end",
         R"([{"packet": 192, "payload": "55"}, {"packet": 192, "payload": "66", "cut": 1}])"},
        {"no sound packet",
         R"([{"pack": 1}, {"packet": 224, "payload": "77"}, {"packet": 193, "payload": "88"}])"},
        {"a packet of stuffing only", R"([{"packet": 192, "stuffing": 3, "buffer": true}])"},
        {"split in many packets", R"([{"pack": 1}, {"packet": 192, "chunk": 7, "stamps": "pts",
                                      "payload": "000102030405060708090a0b0c0d0e0f101112131415161718"}])"},
    };
    for (const Case& c : cases) {
        qt_test::write_file(dir / "mux.json", c.description);
        // The arguments are the description, the muxed stream and the expected payload. The three
        // files are reused, so each case must be compared before the next is built.
        audio_oracle::python_model("pes_mux.py", quoted(dir / "mux.json") + " " + quoted(dir / "mux.mpg") +
                                                     " " + quoted(dir / "want.bin"));
        EXPECT_EQ(pes_scan(qt_test::read_file(dir / "mux.mpg")), qt_test::read_file(dir / "want.bin"))
            << c.what;
    }
    // The video's payload comes out for its own id.
    qt_test::write_file(dir / "mux.json", R"([{"packet": 224, "stamps": "pts", "payload": "0badf00d"}])");
    // The third file is not read here, since the model fills it for stream 0xC0; the expected
    // bytes are typed out below.
    audio_oracle::python_model("pes_mux.py", quoted(dir / "mux.json") + " " + quoted(dir / "mux.mpg") + " " +
                                                 quoted(dir / "x"));
    EXPECT_EQ(pes_scan(qt_test::read_file(dir / "mux.mpg"), 0xE0), "\x0b\xad\xf0\x0d");
}

TEST(PesStream, FfmpegProgramStreamMatchesItsOwnCopyOfTheSound)
{
    qt_test::TempDir dir;
    audio_oracle::run_tool(
        "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=64x48:rate=25:duration=2 -f lavfi "
        "-i sine=frequency=440:sample_rate=44100:duration=2 -c:v mpeg1video -c:a mp2 -f mpeg " +
        quoted(dir / "m.mpg"));
    // The copy option takes the sound out without encoding it again, so the bytes can be compared
    // exactly.
    audio_oracle::run_tool("ffmpeg -nostdin -v error -y -i " + quoted(dir / "m.mpg") +
                           " -map 0:a -c copy -f mp2 " + quoted(dir / "m.mp2"));
    const std::string sound = qt_test::read_file(dir / "m.mp2");
    // Guards the comparison below, which would also hold if both sides were empty.
    ASSERT_GT(sound.size(), 10000u);
    EXPECT_EQ(pes_scan(qt_test::read_file(dir / "m.mpg")), sound);
}
