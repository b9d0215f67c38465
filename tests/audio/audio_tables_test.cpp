/*
 * Checks the three loaders that fill an Audio from text files under its data directory: the volume
 * curve, the music table and the reverb presets. Each check writes a small file, or none, into a
 * fresh temporary directory, runs one loader and compares both the Audio's fields and the log
 * lines. The curve's fallback is recomputed here, so a rejected file is measured against separate
 * arithmetic. No audio device or mixer takes part.
 */
#include "audio/audio_tables.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio.h"
#include "audio_test_kit.h"
#include "support/test_support.h"

namespace {

// One temporary data directory with an Audio pointed at it. The log is declared last, so it is
// released first and captures nothing from the construction of the Audio. When several of these
// live in one test, the newest receives the lines, and they must go in reverse order for each to
// restore the one before.
struct Tables {
    qt_test::TempDir dir;
    std::unique_ptr<Audio> audio = std::make_unique<Audio>();
    audio_test::LogCapture log;

    Tables() { audio->data_dir = dir.path().string(); }
    void write(const std::string& name, const std::string& text) { qt_test::write_file(dir / name, text); }
    std::string path(const std::string& name) const { return dir.path().string() + "/" + name; }
};

// Counts down from the first value, so values(0, 256) gives 0 to -255 and entry i of the curve
// should read -i. The leading space lets the result follow a keyword directly.
std::string values(int from, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += " " + std::to_string(from - i);
    return s;
}

// The fallback curve computed on its own: entry 0 at -9600, then 2280 log10(i / 255) above -4845.
int fallback(int i)
{
    // Entry 0 needs its own case: log10(0) is minus infinity, which the maximum below would turn
    // into -4845.
    if (i == 0)
        return -9600;
    const double mb = std::max(-4845.0, 2280.0 * std::log10(i / 255.0));
    // Rounds halves away from zero. For i = 10 the value is 2280 * log10(10 / 255) = -3206.9,
    // which becomes -3207.
    return int(mb < 0 ? -std::floor(-mb + 0.5) : std::floor(mb + 0.5));
}

} // namespace

TEST(AudioTables, TheVolumeCurve)
{
    struct Case {
        const char* name;
        std::string text; // empty: no file
        bool taken;
    };
    // A file counts only if a single list holds at least 256 integers. Lists aren't joined, so two
    // of 128 fail, while a short list before a full one does no harm. Values past the 256th are
    // ignored, and 12.5 ends its list at once, leaving it with no values although 256 follow.
    const Case cases[] = {
        {"256 values", "(volume (volume-millibels" + values(0, 256) + "))", true},
        {"257 values", "(volume-millibels" + values(0, 257) + ")", true},
        {"255 values", "(volume-millibels" + values(0, 255) + ")", false},
        {"two lists of 128",
         "(volume-millibels" + values(0, 128) + ") (volume-millibels" + values(0, 128) + ")", false},
        {"a list of 128 and one of 256",
         "(volume-millibels" + values(0, 128) + ") (volume-millibels" + values(0, 256) + ")", true},
        {"12.5 ends the list", "(volume-millibels 12.5" + values(0, 256) + ")", false},
        {"no file", "", false},
        {"an empty file", " ", false},
        {"a broken file", "(volume-millibels" + values(0, 256), false},
    };
    for (const Case& c : cases) {
        Tables t;
        if (!c.text.empty())
            t.write("audio/volume.sexp", c.text);
        audio_load_volume_curve(*t.audio);
        if (c.taken) {
            EXPECT_EQ(t.audio->volume_curve[0], 0) << c.name;
            EXPECT_EQ(t.audio->volume_curve[200], -200) << c.name;
            EXPECT_EQ(t.audio->volume_curve[255], -255) << c.name;
            EXPECT_TRUE(t.log.take().empty()) << c.name;
        } else {
            for (int i : {0, 1, 2, 10, 64, 128, 192, 254, 255})
                EXPECT_EQ(t.audio->volume_curve[std::size_t(i)], fallback(i)) << c.name << " " << i;
            const std::vector<std::string> lines = t.log.take();
            ASSERT_FALSE(lines.empty()) << c.name;
            // Only the last line is compared, because a load that fails may log something else
            // first.
            EXPECT_EQ(lines.back(),
                      "audio: no " + t.path("audio/volume.sexp") + ", using an approximate volume curve")
                << c.name;
        }
    }
    Tables t;
    // Three values and 253 more make exactly 256. Hexadecimal and signs are accepted, and 70000
    // keeps its low 16 bits, 70000 - 65536 = 4464.
    t.write("audio/volume.sexp", "(volume-millibels 0x10 -0x10 70000" + values(0, 253) + ")");
    audio_load_volume_curve(*t.audio);
    EXPECT_EQ(t.audio->volume_curve[0], 16);
    EXPECT_EQ(t.audio->volume_curve[1], -16);
    EXPECT_EQ(t.audio->volume_curve[2], std::int16_t(70000 - 65536)) << "the low 16 bits";
    EXPECT_EQ(fallback(1), -4845);
    EXPECT_EQ(fallback(64), -1369);
}

TEST(AudioTables, TheMusicTable)
{
    Tables t;
    // Valid indices run from 0 to 201, so 202 and -1 are dropped, and index 5 stays empty for want
    // of a file. That leaves two tracks in the logged count. A file may be quoted or bare.
    t.write("audio/music.sexp",
            "(music (track (index 0) (file \"m/a.wav\") (name \"x\"))\n"
            " (track (index 201) (file m/z.wav)) (track (index 202) (file \"m/no.wav\"))\n"
            " (track (index -1) (file \"m/no.wav\")) (track (index 5)))");
    audio_load_music_table(*t.audio);
    ASSERT_EQ(t.audio->music_files.size(), 202u);
    EXPECT_EQ(t.audio->music_files[0], t.path("m/a.wav"));
    EXPECT_EQ(t.audio->music_files[201], t.path("m/z.wav"));
    EXPECT_TRUE(t.audio->music_files[5].empty());
    EXPECT_EQ(t.log.take(), std::vector<std::string>{"audio: 2 music tracks"});

    Tables missing;
    // Stale entries of the wrong count show that a load without a file still resets the table to
    // 202 empty names.
    missing.audio->music_files.assign(3, "old");
    audio_load_music_table(*missing.audio);
    EXPECT_EQ(missing.audio->music_files, std::vector<std::string>(202));
    EXPECT_EQ(missing.log.take(),
              std::vector<std::string>{"audio: no " + missing.path("audio/music.sexp") + ", no music"});

    // An empty file parses as a table of no tracks, which is logged differently from a missing
    // file.
    Tables empty;
    empty.write("audio/music.sexp", "");
    audio_load_music_table(*empty.audio);
    EXPECT_EQ(empty.log.take(), std::vector<std::string>{"audio: 0 music tracks"});

    Tables broken;
    broken.write("audio/music.sexp", "(track");
    audio_load_music_table(*broken.audio);
    const std::string path = broken.path("audio/music.sexp");
    EXPECT_EQ(broken.log.take(), (std::vector<std::string>{"audio: " + path + " doesn't parse",
                                                           "audio: no " + path + ", no music"}));
}

TEST(AudioTables, TheReverbPresets)
{
    Tables t;
    // The area entry isn't counted as a preset. The second "room" and the preset with no fields
    // are, which makes three.
    t.write("audio/reverb.sexp",
            "(area 0 room)\n"
            "(reverb-preset (name \"room\") (id 3) (room -1000) (room-hf -100) (decay-time 1.49)\n"
            "  (decay-hf-ratio +0.83) (reflections -2602) (reflections-delay 0.007) (reverb 200)\n"
            "  (reverb-delay 0.011) (diffusion 90) (density \"50\") (hf-reference 4000.5))\n"
            "(reverb-preset (name \"room\") (room 7))\n"
            "(reverb-preset)");
    audio_load_reverb_presets(*t.audio);
    ASSERT_EQ(t.audio->reverb_presets.size(), 3u);
    EXPECT_EQ(t.log.take(), std::vector<std::string>{"audio: 3 reverb presets"});
    ReverbParams p;
    ASSERT_TRUE(audio_find_reverb_preset(*t.audio, "room", p));
    // The room value -1000 shows that of two presets with the same name the first is found; the
    // second has 7.
    EXPECT_EQ(p.room, -1000);
    EXPECT_EQ(p.room_hf, -100);
    EXPECT_FLOAT_EQ(p.decay_time, 1.49f);
    EXPECT_FLOAT_EQ(p.decay_hf_ratio, 0.83f);
    EXPECT_EQ(p.reflections, -2602);
    EXPECT_FLOAT_EQ(p.reflections_delay, 0.007f);
    EXPECT_EQ(p.reverb, 200);
    EXPECT_FLOAT_EQ(p.reverb_delay, 0.011f);
    EXPECT_FLOAT_EQ(p.diffusion, 90.0f);
    EXPECT_FLOAT_EQ(p.density, 100.0f) << "a quoted float takes the default";
    EXPECT_FLOAT_EQ(p.hf_reference, 4000.5f);
    // The preset without a name is found under the empty string. Setting room to 1 beforehand
    // shows that the lookup overwrites it with the default -10000.
    ReverbParams keyless;
    keyless.room = 1;
    ASSERT_TRUE(audio_find_reverb_preset(*t.audio, "", keyless));
    EXPECT_EQ(keyless.room, -10000);
    EXPECT_FLOAT_EQ(keyless.decay_hf_ratio, 0.5f);
    // A failed lookup must leave the caller's parameters as they were.
    ReverbParams none;
    none.room = 5;
    EXPECT_FALSE(audio_find_reverb_preset(*t.audio, "hall", none));
    EXPECT_EQ(none.room, 5);

    Tables missing;
    audio_load_reverb_presets(*missing.audio);
    EXPECT_EQ(missing.log.take(), std::vector<std::string>{"audio: 0 reverb presets"});
}
