/*
 * Tests the small file helpers of the audio extraction: the WAV writer, the RIFF chunk list, the
 * marker text made from cue points and labels, and the plain text writer. Written files are read
 * back byte by byte and, for WAV, by a Python script and ffprobe as well. RIFF input goes the
 * other way: riff_chunk and riff_image assemble images in memory, riff_list walks them, and the
 * marker reader takes both the image and that list, so a list must come from the same bytes it is
 * used with. Damaged images are made by appending to a well-formed one, which leaves its outer
 * RIFF size stale.
 */
#include "extract/audio/audio_files.h"
#include "extract/text/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "audio_oracles.h"
#include "capped_child.h"
#include "support/test_support.h"

namespace {

using audio_oracle::put_u32;

// Each char goes through uint8_t before it is widened; where char is signed, a byte such as 0xAC
// would otherwise spread ones over the upper bits. The caller must have checked that at + 3 lies
// inside the string.
std::uint32_t audio_files_le32(const std::string& bytes, std::size_t at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}

std::uint32_t audio_files_le16(const std::string& bytes, std::size_t at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8;
}

// The size field counts the data alone, not the zero byte that pads odd data to an even length.
// Seven bytes of data store size 7 but take 4 + 4 + 7 + 1 = 16 bytes in the image.
std::string riff_chunk(const std::string& id, const std::string& data)
{
    std::string out = id;
    put_u32(out, std::uint32_t(data.size()));
    out += data;
    if (data.size() % 2)
        out += '\0';
    return out;
}

// The outer size covers "WAVE" and the chunks, but not the eight bytes of "RIFF" and the size
// itself.
std::string riff_image(const std::string& chunks)
{
    std::string out = "RIFF";
    put_u32(out, std::uint32_t(chunks.size() + 4));
    return out + "WAVE" + chunks;
}

std::vector<extract::RiffChunk> riff_list(const std::string& bytes)
{
    return extract::list_riff_chunks(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Ids are printed as hex so that a NUL or an unprintable byte survives the comparison with the
// model's text: "data" becomes 64617461.
std::string riff_list_text(const std::vector<extract::RiffChunk>& chunks)
{
    std::ostringstream text;
    for (const extract::RiffChunk& c : chunks) {
        for (char ch : c.id) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", unsigned(std::uint8_t(ch)));
            text << hex;
        }
        text << " " << c.data_offset << " " << c.size << "\n";
    }
    return text.str();
}

} // namespace

TEST(WavFileWriter, NoSamplesGiveTheBareHeader)
{
    qt_test::TempDir dir;
    ASSERT_TRUE(extract::write_wav_file((dir / "a.wav").string(), 22050, 1, {}));
    const std::string bytes = qt_test::read_file(dir / "a.wav");
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first eight bytes: 44 - 8 = 36, even with an empty data
    // chunk.
    EXPECT_EQ(audio_files_le32(bytes, 4), 36u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(audio_files_le32(bytes, 16), 16u);
    EXPECT_EQ(audio_files_le16(bytes, 20), 1u);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(audio_files_le32(bytes, 40), 0u);
}

TEST(WavFileWriter, StereoHeaderAndSamplesReadBackByOtherReaders)
{
    qt_test::TempDir dir;
    const std::vector<std::int16_t> samples = {0, -1, 32767, -32768, 1234, -4321};
    const std::filesystem::path path = dir / "s.wav";
    ASSERT_TRUE(extract::write_wav_file(path.string(), 44100, 2, samples));
    const std::string bytes = qt_test::read_file(path);
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(audio_files_le32(bytes, 4), 36u + 12u);
    EXPECT_EQ(audio_files_le16(bytes, 22), 2u);
    EXPECT_EQ(audio_files_le32(bytes, 24), 44100u);
    // Bytes per second are 44100 x 2 channels x 2 bytes = 176400, and one sample frame takes 4
    // bytes. The six samples are therefore three frames, the duration ffprobe reports below.
    EXPECT_EQ(audio_files_le32(bytes, 28), 176400u);
    EXPECT_EQ(audio_files_le16(bytes, 32), 4u);
    EXPECT_EQ(audio_files_le16(bytes, 34), 16u);
    EXPECT_EQ(audio_files_le32(bytes, 40), 12u);

    EXPECT_EQ(audio_oracle::python_model("wav_fields.py", audio_oracle::quoted(path)),
              "2 44100 2 3\n0 -1 32767 -32768 1234 -4321\n");
    EXPECT_EQ(audio_oracle::run_tool("ffprobe -v error -show_entries stream=codec_name,channels,sample_rate "
                                     "-show_entries stream=duration_ts -of default=nw=1 " +
                                     audio_oracle::quoted(path)),
              "codec_name=pcm_s16le\nsample_rate=44100\nchannels=2\nduration_ts=3\n");
}

TEST(WavFileWriter, BytesPerSecondWrapIn32Bits)
{
    qt_test::TempDir dir;
    // The product 0x40000001 x 4 is 0x100000004, and the 32-bit header field keeps the low part,
    // 4. No samples are needed, as the rate alone drives this field.
    ASSERT_TRUE(extract::write_wav_file((dir / "w.wav").string(), 0x40000001u, 2, {}));
    EXPECT_EQ(audio_files_le32(qt_test::read_file(dir / "w.wav"), 28), 4u);
}

TEST(WavFileWriter, UnwritablePathFails)
{
    qt_test::TempDir dir;
    EXPECT_FALSE(extract::write_wav_file((dir / "missing/a.wav").string(), 8000, 1, {}));
    // A folder already standing at the target path makes opening it as a file fail, a different
    // cause from the missing parent above.
    std::filesystem::create_directories(dir / "folder.wav");
    EXPECT_FALSE(extract::write_wav_file((dir / "folder.wav").string(), 8000, 1, {}));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(RiffChunkList, MatchesAnIndependentWalk)
{
    // Built by hand to be exactly 20 bytes: 12 of RIFF header and one chunk header with no data.
    // One byte less cuts that chunk header short, and the list must then be empty.
    std::string fmt20 = "RIFF";
    put_u32(fmt20, 12);
    fmt20 += "WAVEfmt ";
    put_u32(fmt20, 0);
    std::string odd = riff_image(riff_chunk("abcd", "1234567") + riff_chunk("data", "xy"));
    std::string huge = riff_image("");
    // The chunk's data start at 20. In 32 bits, 20 + 0xFFFFFFFF + 1 pad byte wraps round to 20,
    // just where the "data" chunk below begins, so a wrapping walk would list two chunks. The
    // expected count of one shows that the walk ends instead.
    huge += "big!";
    put_u32(huge, 0xFFFFFFFFu);
    huge += riff_chunk("data", "zz");
    const std::string two_data = riff_image(riff_chunk("data", "first") + riff_chunk("data", "second"));
    // The walk goes on past the outer RIFF size, to the end of the buffer. "tail" is followed by
    // the text "1234", read as a huge size with no data behind it, and still counts as a chunk.
    const std::string after =
        riff_image(riff_chunk("fmt ", "1234")) + "JUNK" + std::string(4, '\0') + "tail1234";
    // The length is passed with the literal because a plain C string would stop at the first NUL.
    // The id has to be kept as four full bytes.
    std::string nul_id = riff_image("");
    nul_id += std::string("a\0b\0", 4);
    put_u32(nul_id, 2);
    nul_id += "..";

    struct Case {
        const char* what;
        std::string bytes;
        std::size_t chunks;
    };
    const Case cases[] = {
        {"19 bytes", fmt20.substr(0, 19), 0},
        {"20 bytes", fmt20, 1},
        {"odd size 7", odd, 2},
        {"size 0xFFFFFFFF", huge, 1},
        {"two data chunks", two_data, 2},
        {"bytes after the RIFF", after, 3},
        {"a NUL in the id", nul_id, 1},
        {"12 bytes", fmt20.substr(0, 12), 0},
    };
    qt_test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<extract::RiffChunk> chunks = riff_list(c.bytes);
        EXPECT_EQ(chunks.size(), c.chunks);
        qt_test::write_file(dir / "r.bin", c.bytes);
        EXPECT_EQ(riff_list_text(chunks),
                  audio_oracle::python_model("riff_model.py", audio_oracle::quoted(dir / "r.bin")));
    }

    const std::vector<extract::RiffChunk> one = riff_list(fmt20);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].id, "fmt ");
    EXPECT_EQ(one[0].data_offset, 20u);
    EXPECT_EQ(one[0].size, 0u);
    const std::vector<extract::RiffChunk> odd_list = riff_list(odd);
    // 7 bytes of data, 1 pad byte and the next chunk's 8-byte header make the 16; without the pad
    // the walk would land one byte early and misread the second id.
    EXPECT_EQ(odd_list[1].data_offset, odd_list[0].data_offset + 16);
    EXPECT_EQ(riff_list(nul_id)[0].id, std::string("a\0b\0", 4));
}

TEST(RiffChunkList, FindTakesTheFirstOfAnId)
{
    // Different lengths tell the two chunks apart: size 5 can only be "first", whose data begin
    // after 12 + 8 bytes.
    const std::string image = riff_image(riff_chunk("data", "first") + riff_chunk("data", "second"));
    const std::vector<extract::RiffChunk> chunks = riff_list(image);
    const std::optional<extract::RiffChunk> data = extract::find_riff_chunk(chunks, "data");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size, 5u);
    EXPECT_EQ(data->data_offset, 20u);
    // Ids match whole and case by case: neither a prefix nor an id with a trailing space may find
    // "data".
    EXPECT_FALSE(extract::find_riff_chunk(chunks, "dat"));
    EXPECT_FALSE(extract::find_riff_chunk(chunks, "data "));
    EXPECT_FALSE(extract::find_riff_chunk(chunks, "DATA"));
}

namespace {

// The count is written separately from the points so that a test can make the two disagree. A
// point takes 24 bytes, and its frame comes from the last word; the zeros before it are the chunk
// and block start fields.
std::string cue_points(std::uint32_t count,
                       const std::vector<std::pair<std::uint32_t, std::uint32_t>>& points)
{
    std::string data;
    put_u32(data, count);
    for (const auto& [id, frame] : points) {
        put_u32(data, id);
        put_u32(data, 999); // position: not read
        data += "data";
        put_u32(data, 0);
        put_u32(data, 0);
        put_u32(data, frame);
    }
    return riff_chunk("cue ", data);
}

// The cue id comes first, so the chunk's size is the text's length plus 4. No NUL is added; a test
// that wants one puts it into the text.
std::string labl(std::uint32_t id, const std::string& text)
{
    std::string data;
    put_u32(data, id);
    return riff_chunk("labl", data + text);
}

std::string adtl(const std::string& subchunks)
{
    return riff_chunk("LIST", "adtl" + subchunks);
}

std::string markers_of(const std::string& image)
{
    return extract::read_wav_markers(audio_oracle::text_bytes(image), riff_list(image));
}

} // namespace

// 16,384 cue points naming one label of 64 KiB would repeat it into a gigabyte: past the
// bound the markers are refused, in a child under an address-space cap.
TEST(WavMarkers, CuePointsRepeatingALongLabelAreRefused)
{
    const std::string fmt = riff_chunk("fmt ", std::string(16, '\0'));
    // All the points share id 1, so a single 64 KiB label would be written 16384 times: 2^14 x
    // 2^16 = 2^30 bytes, as much as the whole address space the child is given.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> points(16384, {1, 0});
    const std::string image =
        riff_image(fmt + cue_points(16384, points) + adtl(labl(1, std::string(65536, 'a'))));
    const std::vector<std::uint8_t> bytes = audio_oracle::text_bytes(image);
    const std::vector<extract::RiffChunk> chunks = riff_list(image);
    // The image and its chunk list are built before this call, so the work inside the lambda is
    // the marker reading alone.
    const tables_test::CappedRun run = tables_test::capped_run(
        [&] {
            bool too_long = false;
            return extract::read_wav_markers(bytes, chunks, &too_long).empty() && too_long;
        },
        std::uint64_t{1} << 30, 30.0);
    ASSERT_TRUE(run.ended) << run.err;
    EXPECT_TRUE(run.result);
    EXPECT_LT(run.cpu_seconds, 5.0);
    // A loop's few short labels stay well inside it.
    const std::string loop = riff_image(fmt + cue_points(1, {{1, 10}}) + adtl(labl(1, "loop")));
    // Starts as true so that the check below proves the reader clears the flag when it accepts the
    // markers.
    bool too_long = true;
    EXPECT_EQ(extract::read_wav_markers(audio_oracle::text_bytes(loop), riff_list(loop), &too_long),
              "\n  (markers (marker (id 1) (frame 10) (label \"loop\")))");
    EXPECT_FALSE(too_long);
}

TEST(WavMarkers, CuePointsAndLabels)
{
    const std::string fmt = riff_chunk("fmt ", std::string(16, '\0'));
    // The LIST claims 40 bytes where 19 follow, and its labl claims 30 where 7 do. The marker must
    // survive without a label, neither taking the partial "cut" nor reading past the buffer.
    std::string past_end = riff_image(fmt + cue_points(1, {{7, 70}}));
    past_end += "LIST";
    put_u32(past_end, 40);
    past_end += "adtl";
    past_end += "labl";
    put_u32(past_end, 30);
    put_u32(past_end, 7);
    past_end += "cut";

    struct Case {
        const char* what;
        std::string image;
        std::string markers;
    };
    // No cue chunk gives empty text, while a cue chunk without usable points gives an empty
    // markers list; the two must stay distinct. A count of 9 with two points present yields two
    // markers, so the data bound the loop. "abcd" has no NUL, so its chunk size of 8 less the id's
    // 4 ends it; otherwise the bytes after it would join the label.
    const Case cases[] = {
        {"labels without a cue chunk", riff_image(fmt + adtl(labl(1, "one") + labl(2, "two"))), ""},
        {"a cue count of 0", riff_image(fmt + cue_points(0, {})), "\n  (markers)"},
        {"a labl without a cue and a cue without a labl",
         riff_image(fmt + cue_points(2, {{1, 100}, {2, 200}}) +
                    adtl(labl(1, std::string("one\0", 4)) + labl(9, "nine"))),
         "\n  (markers (marker (id 1) (frame 100) (label \"one\")) (marker (id 2) (frame 200)))"},
        {"a later labl replaces an earlier one",
         riff_image(fmt + cue_points(1, {{5, 50}}) + adtl(labl(5, "old") + labl(5, "new"))),
         "\n  (markers (marker (id 5) (frame 50) (label \"new\")))"},
        {"a labl running past the end", past_end, "\n  (markers (marker (id 7) (frame 70)))"},
        {"a count above the points present", riff_image(fmt + cue_points(9, {{3, 30}, {4, 40}})),
         "\n  (markers (marker (id 3) (frame 30)) (marker (id 4) (frame 40)))"},
        {"a label needing quotes", riff_image(fmt + cue_points(1, {{1, 0}}) + adtl(labl(1, "a \"b\" \\c"))),
         "\n  (markers (marker (id 1) (frame 0) (label \"a \\\"b\\\" \\\\c\")))"},
        {"a label ends at size - 4",
         riff_image(fmt + cue_points(1, {{1, 0}}) + adtl(labl(1, "abcd") + "tail")),
         "\n  (markers (marker (id 1) (frame 0) (label \"abcd\")))"},
        {"only the first LIST", riff_image(fmt + cue_points(1, {{1, 0}}) + adtl("") + adtl(labl(1, "late"))),
         "\n  (markers (marker (id 1) (frame 0)))"},
        {"a cue chunk cut before its count", riff_image(fmt) + "cue " + std::string(4, '\0') + "ab",
         "\n  (markers)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(markers_of(c.image), c.markers);
    }
}

TEST(TextFileWriter, WritesTheTextAsIs)
{
    qt_test::TempDir dir;
    // The mix of a bare newline and a carriage return pair shows that line ends are not translated
    // in either direction.
    ASSERT_TRUE(extract::write_text_file((dir / "t.sexp").string(), "a\nb\r\n"));
    EXPECT_EQ(qt_test::read_file(dir / "t.sexp"), "a\nb\r\n");
    // Written over the five bytes from before: an empty text must cut the old file to nothing, not
    // leave it in place or remove it.
    ASSERT_TRUE(extract::write_text_file((dir / "t.sexp").string(), ""));
    EXPECT_TRUE(std::filesystem::exists(dir / "t.sexp"));
    EXPECT_EQ(std::filesystem::file_size(dir / "t.sexp"), 0u);
}

TEST(TextFileWriter, MissingFolderFailsAndMakesNothing)
{
    qt_test::TempDir dir;
    EXPECT_FALSE(extract::write_text_file((dir / "no/such/t.sexp").string(), "x"));
    // Checks the topmost missing folder, so a writer that created just part of the path would be
    // caught too.
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}
