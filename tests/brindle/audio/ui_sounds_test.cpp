/*
 * Exercises the UI sound layer against real files in a temporary folder, with SDL's dummy driver
 * in place of a device. Tests usually call start, write sound files, load them into the sound
 * table by name, and play them by that name on the pool of mixer tracks. The later tests cover how
 * folder scans turn paths into names and which links they refuse. Scans return the refusals as
 * messages, while the loaded sounds are read from the table.
 */
#include "brindle/audio/ui_sounds.h"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "brindle/audio/mixer_format.h"
#include "brindle/support/test_sounds.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

class UiSounds : public ::testing::Test {
protected:
    // The hint must be set before ui_audio_init opens a device, so each test starts from the dummy
    // driver and may still pick another before it calls start.
    void SetUp() override { qt_test::use_audio_driver("dummy"); }
    // Also runs after tests that shut down themselves, so ui_audio_shutdown has to accept an empty
    // pointer.
    void TearDown() override { ui_audio_shutdown(audio_); }

    void start()
    {
        ASSERT_TRUE(ui_audio_init(audio_));
        ASSERT_NE(audio_->mixer, nullptr);
    }

    // A short sine sound file.
    void sound_file(const fs::path& path, double seconds = 0.05)
    {
        // At 48000 frames a second the default 0.05 s gives 2400 frames.
        const auto frames = static_cast<std::size_t>(seconds * kMixerRate);
        qt_test::write_file(
            path, qt_test::wav_bytes(qt_test::sine_samples(440.0, 0.5, kMixerRate, frames), kMixerRate));
    }

    std::set<std::string> names() const
    {
        std::set<std::string> out;
        for (const auto& [name, sound] : audio_->sound_table)
            out.insert(name);
        return out;
    }

    // Looks the name up with at, which throws on a missing name instead of adding an entry to the
    // table.
    MixerAudio sound(const std::string& name) const { return audio_->sound_table.at(name); }

    qt_test::TempDir dir_;
    std::unique_ptr<UiAudio> audio_;
};

TEST_F(UiSounds, EverythingIsHarmlessBeforeInit)
{
    sound_file(dir_ / "assets" / "sounds" / "ui_confirm.wav");
    // audio_ is still empty here, so every call below gets a null pointer and has to cope with it.
    play_ui_sound(audio_.get(), 1.0f, 1.0f, "base:ui_confirm", 0, -1, -1);
    EXPECT_FALSE(load_ui_sound(audio_.get(), "base:ui_confirm",
                               (dir_ / "assets" / "sounds" / "ui_confirm.wav").string()));
    EXPECT_TRUE(load_ui_sounds(audio_.get(), dir_ / "assets").empty());
    EXPECT_TRUE(scan_sound_folder(audio_.get(), dir_ / "mods").empty());
    ui_audio_shutdown(audio_);
    EXPECT_EQ(audio_, nullptr);
}

TEST_F(UiSounds, InitOpensTheMixerAndAPoolOf64Tracks)
{
    start();
    ASSERT_EQ(audio_->tracks.size(), 64u);
    // Putting the handles in a set drops duplicates, so a size of 64 shows that they are all
    // different.
    EXPECT_EQ(std::set<MixerTrack>(audio_->tracks.begin(), audio_->tracks.end()).size(), 64u);
    // The pool holds every track the mixer can give, so asking for one more is refused.
    EXPECT_EQ(audio_->mixer->create_track(), kNoMixerTrack);
    // A second init keeps the mixer and the full pool.
    const AudioMixer* mixer = audio_->mixer.get();
    EXPECT_TRUE(ui_audio_init(audio_));
    EXPECT_EQ(audio_->mixer.get(), mixer);
    EXPECT_EQ(audio_->tracks.size(), 64u);
}

TEST_F(UiSounds, WithoutAnAudioDeviceInitFailsAndPlaysStaySilent)
{
    qt_test::use_audio_driver("no_such_driver");
    EXPECT_FALSE(ui_audio_init(audio_));
    // A failed init still leaves an object, only without mixer or tracks. The calls below
    // therefore meet a valid pointer with a null mixer, a different case from before init.
    ASSERT_NE(audio_, nullptr);
    EXPECT_EQ(audio_->mixer, nullptr);
    EXPECT_TRUE(audio_->tracks.empty());
    sound_file(dir_ / "a.wav");
    EXPECT_FALSE(load_ui_sound(audio_.get(), "a", (dir_ / "a.wav").string()));
    play_ui_sound(audio_.get(), 1.0f, 1.0f, "a", 0, -1, -1);
    ui_audio_shutdown(audio_);
    EXPECT_EQ(audio_, nullptr);
}

TEST_F(UiSounds, PlaysTakeTheFirstFreeTrackWithTheirGain)
{
    start();
    // Two seconds keep the earlier plays running through the checks. If one ended, its track would
    // be free again and the next play would land there, not on the expected index.
    sound_file(dir_ / "tone.wav", 2.0);
    ASSERT_TRUE(load_ui_sound(audio_.get(), "tone", (dir_ / "tone.wav").string()));
    AudioMixer& mixer = *audio_->mixer;
    const std::vector<MixerTrack>& tracks = audio_->tracks;

    play_ui_sound(audio_.get(), 0.5f, 1.0f, "tone", 0, -1, 64);
    EXPECT_TRUE(mixer.track_playing(tracks[0]));
    // 64 / 128 * 0.5 * 1 = 0.25.
    EXPECT_FLOAT_EQ(mixer.track_gain(tracks[0]), 0.25f);
    // A play at volume 0 is not skipped: it takes a track and runs silently.
    play_ui_sound(audio_.get(), 1.0f, 1.0f, "tone", 0, -1, 0);
    EXPECT_TRUE(mixer.track_playing(tracks[1]));
    EXPECT_FLOAT_EQ(mixer.track_gain(tracks[1]), 0.0f);
    play_ui_sound(audio_.get(), -0.2f, 1.0f, "tone", 0, -1, -1);
    EXPECT_FLOAT_EQ(mixer.track_gain(tracks[2]), 0.0f);
    // Unknown names change nothing.
    play_ui_sound(audio_.get(), 1.0f, 1.0f, "Tone", 0, -1, -1);
    play_ui_sound(audio_.get(), 1.0f, 1.0f, "base:ui_cant", 0, -1, -1);
    // Track 3 is the one the next successful play would take, so finding it untouched shows that
    // both names were turned down. "Tone" differs from the loaded name only in case.
    EXPECT_FALSE(mixer.track_playing(tracks[3]));
    EXPECT_EQ(mixer.track_audio(tracks[3]), kNoMixerAudio);
}

TEST_F(UiSounds, WithEveryTrackBusyTrackZeroIsTaken)
{
    start();
    sound_file(dir_ / "loop.wav");
    sound_file(dir_ / "new.wav");
    ASSERT_TRUE(load_ui_sound(audio_.get(), "loop", (dir_ / "loop.wav").string()));
    ASSERT_TRUE(load_ui_sound(audio_.get(), "new", (dir_ / "new.wav").string()));
    AudioMixer& mixer = *audio_->mixer;
    // The sound lasts 0.05 s, so it has to loop endlessly to keep the early tracks busy while the
    // rest are filled.
    for (std::size_t i = 0; i < kMixerVoiceCount; ++i)
        play_ui_sound(audio_.get(), 1.0f, 1.0f, "loop", -1, -1, -1);
    for (const MixerTrack track : audio_->tracks) {
        EXPECT_TRUE(mixer.track_playing(track));
        EXPECT_EQ(mixer.track_audio(track), sound("loop"));
    }

    // With no free track the sound on track 0 is cut off and replaced. The gain of 0.5 shows that
    // the old gain of 1 goes with it.
    play_ui_sound(audio_.get(), 1.0f, 0.5f, "new", 0, -1, -1);
    EXPECT_TRUE(mixer.track_playing(audio_->tracks[0]));
    EXPECT_EQ(mixer.track_audio(audio_->tracks[0]), sound("new"));
    EXPECT_FLOAT_EQ(mixer.track_gain(audio_->tracks[0]), 0.5f);
    for (std::size_t i = 1; i < kMixerVoiceCount; ++i) {
        EXPECT_TRUE(mixer.track_playing(audio_->tracks[i])) << i;
        EXPECT_EQ(mixer.track_audio(audio_->tracks[i]), sound("loop")) << i;
    }
}

TEST_F(UiSounds, ASoundPlayedOnceEnds)
{
    start();
    sound_file(dir_ / "blip.wav", 0.02);
    ASSERT_TRUE(load_ui_sound(audio_.get(), "blip", (dir_ / "blip.wav").string()));
    play_ui_sound(audio_.get(), 1.0f, 1.0f, "blip", 0, -1, -1);
    const MixerTrack track = audio_->tracks[0];
    // The device consumes audio in real time, so the test polls, for at most about 2 s, and leaves
    // as soon as the 20 ms sound has ended.
    for (int wait = 0; wait < 200 && audio_->mixer->track_playing(track); ++wait)
        SDL_Delay(10);
    EXPECT_FALSE(audio_->mixer->track_playing(track));
    // The finished track is the first free one again.
    play_ui_sound(audio_.get(), 1.0f, 1.0f, "blip", 0, -1, -1);
    EXPECT_TRUE(audio_->mixer->track_playing(track));
}

TEST_F(UiSounds, ReloadingANameReplacesItsSoundUnlessTheNewFileFails)
{
    start();
    sound_file(dir_ / "a.wav");
    qt_test::write_file(dir_ / "broken.wav", "RIFF but not a wave");
    ASSERT_TRUE(load_ui_sound(audio_.get(), "x", (dir_ / "a.wav").string()));
    const MixerAudio first = sound("x");
    // The new file has to be decoded before the old sound is given up, or a failed load would
    // leave the name without a sound.
    EXPECT_FALSE(load_ui_sound(audio_.get(), "x", (dir_ / "broken.wav").string()));
    EXPECT_EQ(sound("x"), first);
    ASSERT_TRUE(load_ui_sound(audio_.get(), "x", (dir_ / "a.wav").string()));
    // Even the same file gives a new handle, since each load makes a sound of its own.
    EXPECT_NE(sound("x"), first);
    // The older sound is freed: the mixer no longer knows it.
    EXPECT_FALSE(audio_->mixer->set_track_audio(audio_->tracks[0], first));
    EXPECT_EQ(audio_->sound_table.size(), 1u);
}

TEST_F(UiSounds, BaseSoundsAreNamedByStemWithTheirCaseKept)
{
    start();
    const fs::path sounds = dir_ / "assets" / "sounds";
    // The extension is matched without regard to case, while the stem keeps its capital:
    // "Click.WAV" becomes "base:Click".
    sound_file(sounds / "Click.WAV");
    // Only the last extension is cut off, which leaves "ui_confirm.ogg" as the stem.
    sound_file(sounds / "ui_confirm.ogg.wav");
    qt_test::write_file(sounds / "click.mp3", "x");
    // std::filesystem treats a leading dot as part of the stem, so this name has no extension at
    // all.
    qt_test::write_file(sounds / ".wav", "x");
    qt_test::write_file(sounds / "noext", "x");
    qt_test::write_file(sounds / "broken.wav", "not a sound");
    // The scan stays on one level: a sound in a subfolder is not picked up, nor is the folder
    // below whose own name ends in .wav.
    sound_file(sounds / "deeper" / "inner.wav");
    fs::create_directories(sounds / "folder.wav");
    qt_test::write_file(dir_ / "assets" / "sounds" / "alt.ogg",
                        qt_test::ogg_vorbis_bytes(qt_test::sine_samples(440.0, 0.5, 44100, 4410), 44100));
    // The returned list stays empty although broken.wav cannot be loaded, so a file that fails to
    // decode leaves no message here.
    EXPECT_TRUE(load_ui_sounds(audio_.get(), dir_ / "assets").empty());
    EXPECT_EQ(names(), (std::set<std::string>{"base:Click", "base:ui_confirm.ogg", "base:alt"}));
}

TEST_F(UiSounds, AWavAndAnOggOfOneStemShareTheName)
{
    start();
    const fs::path sounds = dir_ / "assets" / "sounds";
    sound_file(sounds / "click.wav");
    qt_test::write_file(sounds / "click.ogg",
                        qt_test::ogg_vorbis_bytes(qt_test::sine_samples(440.0, 0.5, 44100, 4410), 44100));
    // Both files map to "base:click" and the later load replaces the earlier. Which one that is
    // depends on the scan order, so only the name is checked.
    load_ui_sounds(audio_.get(), dir_ / "assets");
    EXPECT_EQ(names(), (std::set<std::string>{"base:click"}));
}

TEST_F(UiSounds, AMissingSoundsFolderLoadsNothing)
{
    start();
    qt_test::write_file(dir_ / "assets" / "sounds", "a file, not a folder");
    EXPECT_TRUE(load_ui_sounds(audio_.get(), dir_ / "assets").empty());
    EXPECT_TRUE(load_ui_sounds(audio_.get(), dir_ / "nowhere").empty());
    EXPECT_TRUE(scan_sound_folder(audio_.get(), dir_ / "nowhere").empty());
    EXPECT_TRUE(audio_->sound_table.empty());
}

TEST_F(UiSounds, ModSoundsAreNamedByTheirModFolder)
{
    start();
    const fs::path mods = dir_ / "mods";
    // The part before the colon is the folder directly under mods. With the last extension cut,
    // this file gives "robots:hit.sfx.ogg" and the next one "robots:hit.sfx", so they do not
    // collide.
    sound_file(mods / "robots" / "sounds" / "hit.sfx.ogg.wav");
    qt_test::write_file(mods / "robots" / "sounds" / "hit.sfx.ogg",
                        qt_test::ogg_vorbis_bytes(qt_test::sine_samples(440.0, 0.5, 44100, 4410), 44100));
    sound_file(mods / "robots" / "sounds" / "deep" / "below.wav");
    // Only files directly inside a mod's sounds folder count. This one lies beside that folder,
    // and "fake" has a file called sounds.wav but no such folder.
    sound_file(mods / "robots" / "top.wav");
    sound_file(mods / "plain" / "sound.wav");
    qt_test::write_file(mods / "readme.txt", "x");
    sound_file(mods / "fake" / "sounds.wav");
    EXPECT_TRUE(scan_sound_folder(audio_.get(), mods).empty());
    EXPECT_EQ(names(), (std::set<std::string>{"robots:hit.sfx", "robots:hit.sfx.ogg"}));
    // A later scan only adds and replaces.
    sound_file(mods / "plain" / "sounds" / "new.wav");
    // Entries outlive their files: the second scan no longer finds robots, yet both of its names
    // stay in the table.
    fs::remove_all(mods / "robots");
    scan_sound_folder(audio_.get(), mods);
    EXPECT_EQ(names(), (std::set<std::string>{"robots:hit.sfx", "robots:hit.sfx.ogg", "plain:new"}));
}

TEST_F(UiSounds, LinksLeadingOutOfTheirFolderAreRefusedByName)
{
    start();
    const fs::path outside = dir_ / "outside";
    sound_file(outside / "secret.wav");
    sound_file(outside / "sounds" / "stolen.wav");

    const fs::path sounds = dir_ / "assets" / "sounds";
    sound_file(sounds / "real.wav");
    // A link is judged by where it leads: this one stays inside its folder and loads under its own
    // name as "base:alias".
    fs::create_symlink(sounds / "real.wav", sounds / "alias.wav");
    fs::create_symlink(outside / "secret.wav", sounds / "escape.wav");
    // A relative target is resolved from the folder that holds the link, so ../../ climbs from
    // assets/sounds to the temporary folder.
    fs::create_symlink("../../outside/secret.wav", sounds / "relative_escape.wav");

    const fs::path mods = dir_ / "mods";
    sound_file(mods / "good" / "sounds" / "ok.wav");
    fs::create_symlink(outside / "secret.wav", mods / "good" / "sounds" / "grab.wav");
    // The check applies at each level: a mod folder must stay within mods, a sounds folder within
    // its mod, and a file within its sounds folder.
    fs::create_directory_symlink(outside, mods / "evil");
    fs::create_directories(mods / "sneaky");
    fs::create_directory_symlink(outside / "sounds", mods / "sneaky" / "sounds");
    // This link leads to another folder inside mods, so it is accepted and its sounds load a
    // second time under "also_good".
    fs::create_directory_symlink(mods / "good", mods / "also_good");

    // Messages give the path by which the scan reached the entry, not the target of the link.
    const auto refusal = [](const fs::path& entry, const fs::path& folder) {
        return "sounds: skipped " + entry.string() + ": it is a link that leads outside " + folder.string();
    };
    const std::vector<std::string> base = load_ui_sounds(audio_.get(), dir_ / "assets");
    // Directory iteration has no fixed order, so the messages are compared as sets.
    EXPECT_EQ(std::set<std::string>(base.begin(), base.end()),
              (std::set<std::string>{refusal(sounds / "escape.wav", sounds),
                                     refusal(sounds / "relative_escape.wav", sounds)}));
    const std::vector<std::string> modded = scan_sound_folder(audio_.get(), mods);
    EXPECT_EQ(std::set<std::string>(modded.begin(), modded.end()),
              (std::set<std::string>{
                  refusal(mods / "good" / "sounds" / "grab.wav", mods / "good" / "sounds"),
                  refusal(mods / "also_good" / "sounds" / "grab.wav", mods / "also_good" / "sounds"),
                  refusal(mods / "evil", mods), refusal(mods / "sneaky" / "sounds", mods / "sneaky")}));
    EXPECT_EQ(names(), (std::set<std::string>{"base:real", "base:alias", "good:ok", "also_good:ok"}));
}

} // namespace
