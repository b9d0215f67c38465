/*
 * Runs the music step of the extractor on small made-up discs and checks the WAV files, the track
 * list audio/music.sexp, the manifest lines and the messages it leaves. A test fills a
 * StreamsFixture with table names, song and state references and source files, calls run_music,
 * then reads the results back through the same fixture. Expected samples come from Python models
 * rather than from the extractor, and the converted list is also loaded through the game's own
 * table and WAV readers. The filling has to come before run_music, since the step works on what
 * the fixture holds at that moment.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "audio/audio.h"
#include "audio/audio_tables.h"
#include "audio/wav_file.h"
#include "audio_oracles.h"
#include "extract/audio/audio_streams.h"
#include "extract/audio/levels.h"
#include "streams_fixture.h"

namespace {

using audio_oracle::quoted;
using streams_test::SourceWav;
using streams_test::StreamsFixture;

// The two literals join into a single line of text. It starts with ";;", so music_forms drops it
// and the tests compare it separately.
const char kMusicHeader[] =
    ";; music_files 0x254398: the 202 names the sound init opens at boot, by row (the track number every "
    "music table uses); written by gs_extract (tools/extract/audio_streams), see docs/assets.md\n";

// The track forms of the written list, one string per form.
std::vector<std::string> music_forms(const std::string& text)
{
    // Forms can span several lines, so a new one begins where a line starts with "(track " and the
    // lines after it are appended until the next such line. Line ends are put back, which is why
    // the expected strings end in a newline.
    std::vector<std::string> forms;
    std::istringstream in(text);
    std::string form;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(";;", 0) == 0)
            continue;
        // The empty check keeps the first track line from pushing an empty form, which would shift
        // the row numbers by one.
        if (line.rfind("(track ", 0) == 0 && !form.empty()) {
            forms.push_back(form);
            form.clear();
        }
        form += line + "\n";
    }
    // The last form has no following track line to close it, so it is pushed here; without this
    // the count would be 201.
    if (!form.empty())
        forms.push_back(form);
    return forms;
}

// What Python reads as the played samples of a source file: channels, rate, frames, leftover.
struct Played {
    std::string fields;
    std::vector<std::int16_t> samples;
};

Played python_played(StreamsFixture& f, const std::string& bytes)
{
    // The same source.wav is overwritten on each call, so a result must be read out of the model
    // before the next call, as is done here.
    qt_test::write_file(f.dir / "source.wav", bytes);
    std::istringstream out(audio_oracle::python_model("music_model.py", quoted(f.dir / "source.wav")));
    Played p;
    // The first output line is kept whole as the fields; the numbers after it are the samples,
    // read until the stream ends.
    std::getline(out, p.fields);
    int v = 0;
    while (out >> v)
        p.samples.push_back(std::int16_t(v));
    return p;
}

// The written WAV's fields and samples as Python's wave module reads them.
Played python_written(StreamsFixture& f, const std::string& relative)
{
    std::istringstream out(audio_oracle::python_model("wav_fields.py", quoted(f.out(relative))));
    Played p;
    // Same output layout as in python_played, so both results can be compared member by member.
    std::getline(out, p.fields);
    int v = 0;
    while (out >> v)
        p.samples.push_back(std::int16_t(v));
    return p;
}

} // namespace

TEST(MusicTracks, StripExtensionAndTheFolderIndex)
{
    // The cut is at the last dot, so "a.b.wav" keeps "a.b". A slash does not limit the search: in
    // "dir.d/name" the last dot is in the folder part, and "dir" remains.
    const std::pair<const char*, const char*> strips[] = {
        {"a.b.wav", "a.b"}, {".wav", ""}, {"plain", "plain"}, {"x.", "x"}, {"dir.d/name", "dir"}};
    for (const auto& [in, out] : strips)
        EXPECT_EQ(extract::strip_extension(in), out) << in;

    StreamsFixture f;
    // A folder that does not exist gives an empty index rather than an error.
    EXPECT_TRUE(extract::index_disc_folder(f.disc, "Media/nothing").empty());
    // Two of the three names differ in case alone, so the test needs a file system that keeps
    // a.wav and A.WAV apart; the count of 3 below stops it otherwise.
    f.sound_file("Mixed.Wav", "1");
    f.sound_file("a.wav", "2");
    f.sound_file("A.WAV", "3");
    std::filesystem::create_directories(f.dir / "game/Media/sound/folder");
    const extract::DiscFolderIndex index = extract::index_disc_folder(f.disc, "Media/sound");
    const std::vector<std::string> listed = list_source_dir(f.disc.source, "Media/sound");
    ASSERT_EQ(listed.size(), 3u) << "folders are not listed";
    // Keys are upper-cased names, so a.wav and A.WAV share one entry and three files give two
    // keys. The values keep the spelling on the disc.
    EXPECT_EQ(index.size(), 2u);
    EXPECT_EQ(index.at("MIXED.WAV"), "Media/sound/Mixed.Wav");
    // Of the two names the later listed wins, whichever the sort put last.
    const std::string later = listed[0] == "Mixed.Wav" ? listed[2] : listed[1];
    EXPECT_EQ(index.at("A.WAV"), "Media/sound/" + later);
}

TEST(MusicTracks, AnEmptyOrMissingFolderGivesMissingRows)
{
    // An empty sound folder and a folder that is not there must give the same output, so both go
    // through identical checks.
    for (const bool folder : {true, false}) {
        StreamsFixture f;
        if (!folder)
            std::filesystem::remove_all(f.dir / "game/Media/sound");
        f.music_name(0, "title.wav");
        // The quote in this name has to come out escaped in the list, or the string would end
        // early for a reader.
        f.music_name(7, "quote\"d.wav");
        ASSERT_TRUE(f.run_music());
        // The two counts add up to the 202 rows: rows without a name count as having no file, just
        // like named rows whose file is absent.
        EXPECT_EQ(f.printed, "audio: 0 music files of 202 table rows (202 rows have no file)\n");
        EXPECT_EQ(f.errors, "");
        const std::string text = f.read_out("audio/music.sexp");
        EXPECT_EQ(text.rfind(kMusicHeader, 0), 0u);
        const std::vector<std::string> forms = music_forms(text);
        ASSERT_EQ(forms.size(), 202u);
        EXPECT_EQ(forms[0], "(track (index 0) (name \"title.wav\") (missing))\n");
        EXPECT_EQ(forms[1], "(track (index 1) (name \"\") (missing))\n");
        EXPECT_EQ(forms[7], "(track (index 7) (name \"quote\\\"d.wav\") (missing))\n");
        // Missing rows leave no manifest line of their own; the table line is written even when
        // nothing was converted.
        EXPECT_EQ(f.manifest.entries,
                  std::vector<std::string>{"(music-table (table 0x254398) (file \"audio/music.sexp\"))"});
    }
}

TEST(MusicTracks, SongsAndStatesInAscendingOrder)
{
    StreamsFixture f;
    // The references are set out of order on purpose. The expected order is numeric: 2 comes
    // before 159, while a sort by text would put 159 first.
    f.song_track(3, 5);
    f.song_track(1, 5);
    f.song_track(80, 5);
    f.state_track(159, 5);
    f.state_track(2, 5);
    // Song 0 and state 0 must be listed like other numbers, not taken as "no reference". Row 201
    // is the last row of the table.
    f.song_track(0, 6);
    f.state_track(0, 201);
    ASSERT_TRUE(f.run_music());
    const std::vector<std::string> forms = music_forms(f.read_out("audio/music.sexp"));
    ASSERT_EQ(forms.size(), 202u);
    EXPECT_EQ(forms[5],
              "(track (index 5) (name \"\") (catalogue 1) (catalogue 3) (catalogue 80) (state 2) (state 159) "
              "(missing))\n");
    EXPECT_EQ(forms[6], "(track (index 6) (name \"\") (catalogue 0) (missing))\n");
    EXPECT_EQ(forms[201], "(track (index 201) (name \"\") (state 0) (missing))\n");
    // A row without references gets no catalogue or state fields at all.
    EXPECT_EQ(forms[4], "(track (index 4) (name \"\") (missing))\n");
}

// Every accepted shape: the samples are Python's reading from the payload to the end of the
// file; the list's form follows from the same numbers; both readers of the game take them.
TEST(MusicTracks, ConvertedTracksMatchTheStreamersBytes)
{
    StreamsFixture f;
    // table is the name in the music table and disc the name of the file, which may differ in
    // case. size_note tells whether the form must carry data-chunk-bytes and played-bytes.
    struct Track {
        const char* table;
        const char* disc;
        SourceWav wav;
        bool size_note;
    };
    SourceWav plain;
    // The first argument counts 16-bit samples, so this is 800 bytes of data. The variants below
    // copy this file and change what they test.
    plain.data = streams_test::random_pcm(400, 1);
    SourceWav at512 = plain;
    // The 44 header bytes plus this padding put the payload at byte 512, which is accepted; the
    // refusal test uses 514.
    at512.pad = 512 - 44;
    SourceWav short_declared = plain;
    // The chunk header claims 10 bytes while 800 follow. All 800 are played, so the form must say
    // data-chunk-bytes 10 and played-bytes 800.
    short_declared.declared = 10;
    SourceWav odd_tail = plain;
    // Two extra bytes make 802, which leaves a part of a frame at the end. The note then appears
    // although both of its numbers are 802.
    odd_tail.data += "xy";
    SourceWav mono = plain;
    mono.channels = 1;
    mono.rate = 22050;
    // 301 samples in one channel are 301 frames; at 22050 Hz that is 0.01365 seconds, written as
    // 0.014.
    mono.data = streams_test::random_pcm(301, 2);
    SourceWav three = plain;
    three.channels = 3;
    three.data = streams_test::random_pcm(300, 3);
    SourceWav long_fmt = plain;
    long_fmt.fmt_bytes = 18;
    SourceWav silent = plain;
    silent.data = std::string(40, '\0');
    // A rate of zero is still converted and listed; its length has to be written as 0.000 without
    // a division by zero.
    silent.rate = 0;
    // "Title.WAV" finds "tItLe.wav" and "silent" finds "SILENT", so the match ignores case and
    // needs no extension.
    const Track tracks[] = {
        {"plain.wav", "plain.wav", plain, false},
        {"Title.WAV", "tItLe.wav", at512, false},
        {"short.wav", "short.wav", short_declared, true},
        {"odd.wav", "odd.wav", odd_tail, true},
        {"mono.wav", "mono.wav", mono, false},
        {"three.wav", "three.wav", three, false},
        {"fmt18.wav", "fmt18.wav", long_fmt, false},
        {"silent", "SILENT", silent, false},
    };
    // The tracks take rows 10 to 17 in array order; the row computed in the checking loop must use
    // the same offset.
    for (std::size_t i = 0; i < std::size(tracks); ++i) {
        f.music_name(int(10 + i), tracks[i].table);
        f.sound_file(tracks[i].disc, tracks[i].wav.build());
    }
    f.music_name(9, "gone.wav");
    // Row 11 is the "Title.WAV" track, the one form below that expects a catalogue field.
    f.song_track(4, 11);
    ASSERT_TRUE(f.run_music()) << f.errors;
    EXPECT_EQ(f.printed, "audio: 8 music files of 202 table rows (194 rows have no file)\n");
    const std::vector<std::string> forms = music_forms(f.read_out("audio/music.sexp"));
    ASSERT_EQ(forms.size(), 202u);
    // One manifest line per converted track, plus the table line at the end.
    ASSERT_EQ(f.manifest.entries.size(), std::size(tracks) + 1);

    auto audio = std::make_unique<Audio>();
    // The game side is pointed at the output folder, so it loads the list that was just written.
    audio->data_dir = f.context.out_dir;
    audio_load_music_table(*audio);
    ASSERT_EQ(audio->music_files.size(), 202u);
    for (std::size_t i = 0; i < std::size(tracks); ++i) {
        const Track& t = tracks[i];
        const int row = int(10 + i);
        const std::string bytes = t.wav.build();
        const Played want = python_played(f, bytes);
        const std::string base = extract::strip_extension(t.table);
        // The output name follows the table's spelling, not the disc's: "Title.WAV" becomes
        // audio/music/Title.wav. A name without an extension gains .wav.
        const std::string relative = "audio/music/" + base + ".wav";
        const Played got = python_written(f, relative);
        EXPECT_EQ(got.samples, want.samples) << t.table;
        std::istringstream fields(want.fields);
        std::uint32_t channels = 0, rate = 0, frames = 0, leftover = 0;
        fields >> channels >> rate >> frames >> leftover;
        // The constant 2 is the sample width in bytes, as the written files are 16-bit.
        EXPECT_EQ(got.fields,
                  std::to_string(channels) + " " + std::to_string(rate) + " 2 " + std::to_string(frames))
            << t.table;
        // Checks the flag typed in the array against Python's leftover count and the declared
        // size, so a wrong flag fails here instead of hiding in the form text.
        EXPECT_EQ(leftover != 0 || t.wav.declared >= 0, t.size_note) << t.table;

        std::string form = "(track (index " + std::to_string(row) + ") (name \"" + t.table + "\")" +
                           (row == 11 ? " (catalogue 4)" : "") + "\n  (file \"" + relative + "\") (rate " +
                           std::to_string(rate) + ") (channels " + std::to_string(channels) + ") (frames " +
                           std::to_string(frames) + ") (seconds ";
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", rate ? double(frames) / rate : 0.0);
        // The loop covers the whole track, from frame 0 to the frame count. The peak is measured
        // on Python's samples, not on the written file.
        form += std::string(seconds) + ")\n  (loop (start 0) (end " + std::to_string(frames) + ")) " +
                extract::write_peak_db(extract::measure_peak_level(want.samples));
        if (t.size_note) {
            // The data size equals the played size because none of these files has a chunk after
            // its data; MarkersOfTheSourceFile covers that case.
            const std::size_t played = t.wav.data.size();
            form += " (data-chunk-bytes " +
                    std::to_string(t.wav.declared >= 0 ? std::size_t(t.wav.declared) : t.wav.data.size()) +
                    ") (played-bytes " + std::to_string(played) + ")";
        }
        EXPECT_EQ(forms[std::size_t(row)], form + ")\n") << t.table;
        // The source keeps the disc's spelling while the file uses the table's. Entry i belongs to
        // row 10 + i, so lines must come in row order.
        EXPECT_EQ(f.manifest.entries[i], "(music (index " + std::to_string(row) + ") (source \"Media/sound/" +
                                             t.disc + "\") (file \"" + relative + "\"))");

        EXPECT_EQ(audio->music_files[std::size_t(row)], f.context.out_dir + "/" + relative) << t.table;
        WavInfo info;
        std::vector<std::int16_t> samples;
        std::string error;
        // The player streams 1 or 2 channels at a known rate; the others stay on the list.
        if (channels <= 2 && rate > 0) {
            ASSERT_TRUE(read_wav_samples(audio->music_files[std::size_t(row)], info, samples, error))
                << error;
            EXPECT_EQ(samples, want.samples) << t.table;
        }
    }
    EXPECT_EQ(forms[9], "(track (index 9) (name \"gone.wav\") (missing))\n");
    EXPECT_EQ(f.manifest.entries.back(), "(music-table (table 0x254398) (file \"audio/music.sexp\"))");
}

TEST(MusicTracks, MarkersOfTheSourceFile)
{
    StreamsFixture f;
    SourceWav wav;
    wav.data = streams_test::random_pcm(64, 4);
    std::string cue;
    // One cue point: the count, then id 3, position 0, the chunk name, two zero offsets and the
    // sample offset 17. The marker's frame is expected from that last field, not from the
    // position.
    audio_oracle::put_u32(cue, 1);
    audio_oracle::put_u32(cue, 3);
    audio_oracle::put_u32(cue, 0);
    cue += "data";
    audio_oracle::put_u32(cue, 0);
    audio_oracle::put_u32(cue, 0);
    audio_oracle::put_u32(cue, 17);
    // The chunk header goes in front of the cue body: the four letters and the body's size in
    // bytes.
    wav.after = "cue ";
    audio_oracle::put_u32(wav.after, std::uint32_t(cue.size()));
    wav.after += cue;
    f.music_name(0, "m.wav");
    f.sound_file("m.wav", wav.build());
    ASSERT_TRUE(f.run_music()) << f.errors;
    const std::string form = music_forms(f.read_out("audio/music.sexp"))[0];
    // The cue chunk follows the data, so the streamer plays it too.
    EXPECT_NE(form.find("(played-bytes " + std::to_string(128 + 8 + cue.size()) +
                        ")\n  (markers (marker (id 3) (frame 17))))\n"),
              std::string::npos)
        << form;
}

TEST(MusicTracks, RefusalsFailTheStepWithTheirMessage)
{
    qt_test::TempDir tools;
    // The two compressed or narrow sources come from sox, so real encoders' headers are tested
    // beside the hand-built ones.
    audio_oracle::run_tool("sox -n -r 8000 -b 8 -c 1 " + audio_oracle::quoted(tools / "u8.wav") +
                           " synth 0.05 sine 300");
    audio_oracle::run_tool("sox -n -r 8000 -c 1 -e ima-adpcm " + audio_oracle::quoted(tools / "ima.wav") +
                           " synth 0.05 sine 300");
    SourceWav at514;
    at514.data = streams_test::random_pcm(10, 5);
    at514.pad = 514 - 44;
    // From here each file is a copy of the one before. The padding is set back to 0 so that the
    // payload position is no longer the reason for the refusal.
    SourceWav no_channels = at514;
    no_channels.pad = 0;
    no_channels.channels = 0;
    SourceWav float32 = no_channels;
    float32.channels = 1;
    // Tag 3 is IEEE float and tag 1 is PCM, so the next two files fail on the format and on the
    // bit depth.
    float32.tag = 3;
    float32.bits = 32;
    SourceWav bits24 = float32;
    bits24.tag = 1;
    bits24.bits = 24;
    // A fmt chunk after the data whose 16 field bytes are not all in the file.
    std::string short_fmt = "RIFF";
    audio_oracle::put_u32(short_fmt, 40);
    short_fmt += "WAVEdata";
    audio_oracle::put_u32(short_fmt, 4);
    short_fmt += "abcdfmt ";
    audio_oracle::put_u32(short_fmt, 16);
    // The length 15 is given because the bytes contain zeros. The fields say PCM, one channel,
    // 44100 Hz, and the 0x10 is the low byte of the 16 bits; its high byte is the one cut off.
    short_fmt += std::string("\x01\x00\x01\x00\x44\xAC\x00\x00\x88\x58\x01\x00\x02\x00\x10", 15);
    std::string no_data = at514.build();
    // The replacement is four letters too, so sizes and offsets in the file stay as they were.
    no_data.replace(no_data.find("data"), 4, "dat ");
    std::string not_riff = SourceWav{}.build();
    not_riff.replace(0, 4, "RIFX");
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"payload at byte 514", at514.build(), "not a WAV the game can stream"},
        {"no data chunk", no_data, "not a WAV the game can stream"},
        {"not RIFF", not_riff, "not a WAV the game can stream"},
        {"three bytes", "RIF", "not a WAV the game can stream"},
        {"8-bit", qt_test::read_file(tools / "u8.wav"), "not PCM16"},
        {"IMA ADPCM", qt_test::read_file(tools / "ima.wav"), "not PCM16"},
        {"no channels", no_channels.build(), "not PCM16"},
        {"float", float32.build(), "not PCM16"},
        {"24-bit", bits24.build(), "not PCM16"},
        {"a short fmt", short_fmt, "not PCM16"},
    };
    for (const Case& c : cases) {
        StreamsFixture f;
        SourceWav good;
        good.data = streams_test::random_pcm(8, 6);
        f.music_name(0, "good.wav");
        f.sound_file("good.wav", good.build());
        f.music_name(1, "Bad.wav");
        // The file's case differs from the table's, and the message must name the table's
        // spelling.
        f.sound_file("bad.WAV", c.bytes);
        f.music_name(2, "after.wav");
        f.sound_file("after.wav", good.build());
        EXPECT_FALSE(f.run_music()) << c.what;
        EXPECT_EQ(f.errors, std::string("audio: Bad.wav is ") + c.message + "\n") << c.what;
        EXPECT_EQ(f.printed, "") << c.what;
        // Rows are handled in order and the step stops at the bad one: row 0 is written and stays,
        // row 2 is not reached, and the list is not written.
        EXPECT_TRUE(std::filesystem::exists(f.out("audio/music/good.wav")))
            << c.what << ": earlier rows stay";
        EXPECT_FALSE(std::filesystem::exists(f.out("audio/music/after.wav"))) << c.what;
        EXPECT_FALSE(std::filesystem::exists(f.out("audio/music.sexp"))) << c.what;
        // The line for row 0 was added as soon as its file was done, so it remains after the
        // failure.
        ASSERT_EQ(f.manifest.entries.size(), 1u) << c.what;
        EXPECT_EQ(f.manifest.entries[0].rfind("(music (index 0)", 0), 0u);
    }
}

TEST(MusicTracks, UnwritableFiles)
{
    SourceWav wav;
    wav.data = streams_test::random_pcm(8, 7);
    {
        StreamsFixture f;
        f.music_name(0, "m.wav");
        f.sound_file("M.WAV", wav.build());
        // A folder standing at the output path makes opening the file fail without changing any
        // permissions.
        std::filesystem::create_directories(f.out("audio/music/m.wav"));
        EXPECT_FALSE(f.run_music());
        EXPECT_EQ(f.errors, "audio: can't write audio/music/m.wav\n");
        EXPECT_FALSE(std::filesystem::exists(f.out("audio/music.sexp")));
        // A track's line is added after its file was written, so a failed write leaves none.
        EXPECT_TRUE(f.manifest.entries.empty());
    }
    {
        StreamsFixture f;
        f.music_name(0, "m.wav");
        f.sound_file("m.wav", wav.build());
        std::filesystem::create_directories(f.out("audio/music.sexp"));
        EXPECT_FALSE(f.run_music());
        // A list that can't be written makes the step return false without a message on the error
        // stream, and the summary is not printed either.
        EXPECT_EQ(f.errors, "");
        EXPECT_EQ(f.printed, "");
        EXPECT_EQ(f.manifest.entries.size(), 1u) << "the track's line stays, no table line";
    }
}
