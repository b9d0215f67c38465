// The sound engine's readers given what a damaged disk or a hostile data folder holds:
// each refusal is one line naming the file, and the sound stays silent.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_tables.h"
#include "audio/movie_list.h"
#include "audio/movie_stream.h"
#include "audio/music_streams.h"
#include "audio/sound_banks.h"
#include "audio/wav_file.h"
#include "audio_test_kit.h"
#include "support/test_support.h"

namespace {

// The first three kinds have to be caught by what the file is, the last by how long it is, so a
// reader needs both checks to pass.
enum class Hostile { fifo, folder, dev_zero, too_large };

// Puts the hostile thing at path; too_large is a sparse file past every table's bound.
void place(const std::filesystem::path& path, Hostile kind)
{
    // mkfifo, create_symlink and a plain file write do not make missing parent folders, so these
    // come first for every kind.
    std::filesystem::create_directories(path.parent_path());
    switch (kind) {
    case Hostile::fifo:
        // Opening a fifo with no writer blocks a plain read-only open, so a reader that opens
        // before it checks would hang here instead of failing. ASSERT_EQ leaves only this helper;
        // the calling test runs on.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Hostile::folder:
        std::filesystem::create_directories(path);
        break;
    case Hostile::dev_zero:
        // A plain open follows the link, and reads from /dev/zero never reach an end, so a loop
        // that reads until end of file would not stop.
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case Hostile::too_large:
        qt_test::write_file(path, "(");
        // 5 << 20 is 5242880 bytes, one mebibyte past the 4194304 that reason() names. Growing the
        // file adds zeros without writing them out.
        std::filesystem::resize_file(path, 5u << 20);
        break;
    }
}

// Gives the middle of the expected line: it follows the path and comes before the ending that each
// table's loader adds.
const char* reason(Hostile kind)
{
    return kind == Hostile::too_large ? ": larger than 4194304 bytes" : ": not a regular file";
}

const Hostile kEveryKind[] = {Hostile::fifo, Hostile::folder, Hostile::dev_zero, Hostile::too_large};

// Members are built in order and destroyed in reverse, so the temporary folder outlives the Audio
// whose data_dir points at it.
struct Folder {
    qt_test::TempDir dir;
    std::unique_ptr<Audio> audio = audio_test::quiet_free_audio();
    audio_test::LogCapture log;

    // The stored folder has no trailing slash and path() adds one, which matters because the log
    // lines are compared letter by letter.
    Folder() { audio->data_dir = dir.path().string(); }
    std::string path(const std::string& name) const { return dir.path().string() + "/" + name; }
};

} // namespace

TEST(AudioHostileFiles, TablesThatAreNoRegularFileOrTooLargeAreRefusedInOneLine)
{
    for (Hostile kind : kEveryKind) {
        const std::string why = reason(kind);
        {
            // Each block builds its own Folder, so no log line or loaded state passes from one
            // table to the next.
            Folder f;
            place(f.dir / "audio/volume.sexp", kind);
            audio_load_volume_curve(*f.audio);
            EXPECT_EQ(f.log.take(),
                      std::vector<std::string>{"audio: can't read " + f.path("audio/volume.sexp") + why +
                                               ", using an approximate volume curve"});
            // A refused file must still leave a usable curve behind, and its lowest step is
            // checked here.
            EXPECT_EQ(f.audio->volume_curve[0], -9600) << "the fallback curve";
        }
        {
            Folder f;
            place(f.dir / "audio/music.sexp", kind);
            audio_load_music_table(*f.audio);
            EXPECT_EQ(f.log.take(),
                      std::vector<std::string>{"audio: can't read " + f.path("audio/music.sexp") + why +
                                               ", no music"});
        }
        {
            Folder f;
            place(f.dir / "audio/reverb.sexp", kind);
            audio_load_reverb_presets(*f.audio);
            // Two lines are right here, since the count is still logged after the refusal. The
            // outer parentheses keep the macro from splitting its arguments at the comma between
            // the strings.
            EXPECT_EQ(f.log.take(),
                      (std::vector<std::string>{"audio: can't read " + f.path("audio/reverb.sexp") + why +
                                                    ", no reverb presets",
                                                "audio: 0 reverb presets"}));
        }
        {
            Folder f;
            place(f.dir / "audio/se/sys.sexp", kind);
            // Unlike the loaders above, this one reports the refusal through its result as well as
            // in the log.
            EXPECT_FALSE(audio_load_bank_slot(*f.audio, 1, "sys", 1.0f));
            EXPECT_EQ(f.log.take(), std::vector<std::string>{"audio: no bank: can't read " +
                                                             f.path("audio/se/sys.sexp") + why});
        }
        {
            Folder f;
            place(f.dir / "audio/movies.sexp", kind);
            std::vector<MovieEntry> list;
            // This loader is given the folder and not the Audio, and its line starts with
            // "movie:".
            EXPECT_FALSE(movie_load_list(list, f.audio->data_dir));
            EXPECT_EQ(f.log.take(),
                      std::vector<std::string>{"movie: can't read " + f.path("audio/movies.sexp") + why});
        }
    }
}

TEST(AudioHostileFiles, ACueWaveThatCantBeReadLeavesTheCueSilent)
{
    Folder f;
    place(f.dir / "w/fifo.wav", Hostile::fifo);
    place(f.dir / "w/folder.wav", Hostile::folder);
    place(f.dir / "w/zero.wav", Hostile::dev_zero);
    // A header that declares more sound than a cue may hold, over a sparse file.
    const std::string header = audio_test::wav_file("", 1, 22050);
    // A wave without samples ends in its four-byte data length. The bytes ff ff ff 7f replace it
    // and read as 2147483647, lowest byte first.
    qt_test::write_file(f.dir / "w/huge.wav",
                        header.substr(0, header.size() - 4) + std::string("\xff\xff\xff\x7f", 4));
    // The file really is longer than the bound, and the extra 4096 bytes more than cover a plain
    // WAV header. Cutting the declared length down to what the file holds would therefore still
    // exceed the limit.
    std::filesystem::resize_file(f.dir / "w/huge.wav", std::uintmax_t(kWavDataBytesMax) + 4096);
    qt_test::write_file(f.dir / "secret.wav", audio_test::tone_wav(100, 22050, 1, 16));
    qt_test::write_file(
        f.dir / "audio/se/sys.sexp",
        "(se-bank (cue (index 0) (file \"w/fifo.wav\")) (cue (index 1) (file \"w/folder.wav\"))\n"
        " (cue (index 2) (file \"w/zero.wav\")) (cue (index 3) (file \"w/huge.wav\"))\n"
        " (cue (index 4) (file \"../secret.wav\")) (cue (index 5) (file \"/etc/passwd\"))\n"
        " (cue (index 6) (file \"w/../../secret.wav\")))");
    // Bad waves do not fail the bank: it loads with silent cues. ASSERT_TRUE is needed because
    // banks[1] is dereferenced below.
    ASSERT_TRUE(audio_load_bank_slot(*f.audio, 1, "sys", 1.0f));
    const std::string bank = f.path("audio/se/sys.sexp");
    const std::string refused = "\": not a plain name inside the data folder";
    // Lines come in cue order. A file that was looked at is named by its relative path, while a
    // refused name is reported with the bank that holds it. The closing line still counts all 7
    // cues.
    EXPECT_EQ(f.log.take(),
              (std::vector<std::string>{
                  "audio: sys cue 0: can't read w/fifo.wav: not a regular file",
                  "audio: sys cue 1: can't read w/folder.wav: not a regular file",
                  "audio: sys cue 2: can't read w/zero.wav: not a regular file",
                  "audio: sys cue 3: can't read w/huge.wav: its sound is larger than 268435456 bytes",
                  "audio: " + bank + ": cue 4: refused file name \"../secret.wav" + refused,
                  "audio: " + bank + ": cue 5: refused file name \"/etc/passwd" + refused,
                  "audio: " + bank + ": cue 6: refused file name \"w/../../secret.wav" + refused,
                  "audio: bank sys, 7 cues, 0 waves",
              }));
    for (const SoundCue& cue : f.audio->banks[1]->cues)
        EXPECT_EQ(cue.has_wave, 0);
}

TEST(AudioHostileFiles, MusicAndMovieNamesStayInsideTheDataFolder)
{
    Folder f;
    // No m/a.wav is ever made, so this also shows that loading the table checks the names without
    // opening the files.
    qt_test::write_file(f.dir / "audio/music.sexp",
                        "(track (index 0) (file \"m/a.wav\")) (track (index 1) (file \"../up.wav\"))\n"
                        "(track (index 2) (file \"/abs.wav\"))");
    audio_load_music_table(*f.audio);
    EXPECT_EQ(f.audio->music_files[0], f.path("m/a.wav"));
    // A refused track keeps its place as an empty name, so the indexes of the other tracks do not
    // shift.
    EXPECT_TRUE(f.audio->music_files[1].empty());
    EXPECT_TRUE(f.audio->music_files[2].empty());
    const std::string music = f.path("audio/music.sexp");
    const std::string refused = "\": not a plain name inside the data folder";
    EXPECT_EQ(f.log.take(), (std::vector<std::string>{
                                "audio: " + music + ": track 1: refused file name \"../up.wav" + refused,
                                "audio: " + music + ": track 2: refused file name \"/abs.wav" + refused,
                                "audio: 1 music tracks",
                            }));

    qt_test::write_file(f.dir / "audio/movies.sexp",
                        "(movie (index 0) (file \"v/a.mpg\") (audio (file \"../a.wav\") (seconds 2)))\n"
                        "(movie (index 1) (file \"../../b.mpg\"))");
    std::vector<MovieEntry> list;
    // The list itself could be read, so the result is true although two of its names are refused.
    EXPECT_TRUE(movie_load_list(list, f.audio->data_dir));
    EXPECT_EQ(list[0].file, f.path("v/a.mpg"));
    EXPECT_TRUE(list[0].audio.empty());
    // The refused name is empty when it is joined to the folder, which leaves the folder's own
    // path.
    EXPECT_EQ(list[1].file, f.audio->data_dir + "/") << "a path that plays nothing";
    const std::string movies = f.path("audio/movies.sexp");
    const std::vector<std::string> lines = f.log.take();
    // Only the first two lines are pinned, so more may follow. The assert also guards the indexing
    // below.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "movie: " + movies + ": movie 0: refused file name \"../a.wav" + refused);
    EXPECT_EQ(lines[1], "movie: " + movies + ": movie 1: refused file name \"../../b.mpg" + refused);
}

TEST(AudioHostileFiles, OnlyARegularFileIsStreamed)
{
    Folder f;
    f.audio->stream_music = false;
    // No music table is loaded in this test, so the list is sized by hand before entries are
    // written into it.
    f.audio->music_files.assign(202, std::string());
    music_start_reader(*f.audio);
    place(f.dir / "m/fifo.wav", Hostile::fifo);
    place(f.dir / "m/zero.wav", Hostile::dev_zero);
    // Writing the paths straight into the list goes round the name check of the table loader,
    // which leaves the check made on opening as the one under test.
    f.audio->music_files[0] = f.path("m/fifo.wav");
    f.audio->music_files[1] = f.path("m/zero.wav");
    // The call hands back nothing that is checked, so the refusal shows in music_is_playing() and
    // in the log.
    music_play(*f.audio, 0, false, 1.0f, 0.0f);
    music_play(*f.audio, 1, false, 1.0f, 0.0f);
    EXPECT_FALSE(music_is_playing(*f.audio));
    // Movie sound gives the same refusal as music, which is why the fifo appears twice among the
    // three lines.
    EXPECT_FALSE(movie_audio_start(*f.audio, f.path("m/fifo.wav")));
    EXPECT_EQ(f.log.take(), (std::vector<std::string>{
                                "audio: can't stream " + f.path("m/fifo.wav") + ": not a regular file",
                                "audio: can't stream " + f.path("m/zero.wav") + ": not a regular file",
                                "audio: can't stream " + f.path("m/fifo.wav") + ": not a regular file",
                            }));
    // The reader works on this Audio, so it is stopped before the Folder goes. The checks above
    // are EXPECTs, so a failed one still reaches this line.
    music_stop_reader(*f.audio);
}

TEST(AudioHostileFiles, OnlyARegularFileIsPlayedAsAMovie)
{
    Folder f;
    place(f.dir / "v/fifo.mpg", Hostile::fifo);
    place(f.dir / "v/zero.mpg", Hostile::dev_zero);
    for (const char* name : {"v/fifo.mpg", "v/zero.mpg"}) {
        MovieStream stream;
        // The path goes straight to the opener without a movie list, so it must check the file
        // type itself.
        EXPECT_FALSE(movie_stream_open(stream, f.path(name))) << name;
    }
    EXPECT_EQ(f.log.take(), (std::vector<std::string>{
                                "movie: can't play " + f.path("v/fifo.mpg") + ": not a regular file",
                                "movie: can't play " + f.path("v/zero.mpg") + ": not a regular file",
                            }));
}
