#include "audio/sound_banks.h"

#include <gtest/gtest.h>

#include "audio/audio.h"
#include "audio/audio_ring.h"
#include "audio_test_kit.h"
#include "support/test_support.h"

namespace {

// A 16-bit mono WAV of the given frames at the rate.
std::string wav(int frames, int rate)
{
    std::string data;
    for (int i = 0; i < frames; ++i)
        audio_test::put_le(data, std::uint32_t(i * 100), 2);
    return audio_test::wav_file(data, 1, rate);
}

struct Banks {
    qt_test::TempDir dir;
    std::unique_ptr<Audio> audio = audio_test::quiet_free_audio();
    audio_test::LogCapture log;

    Banks()
    {
        audio->data_dir = dir.path().string();
        qt_test::write_file(dir / "w/tone22.wav", wav(100, 22050));
        qt_test::write_file(dir / "w/bad.wav", "RIFF....WAVE");
    }
    void bank(const std::string& name, const std::string& text)
    {
        qt_test::write_file(dir / ("audio/se/" + name + ".sexp"), text);
    }
};

} // namespace

TEST(SoundBanks, CueRowsMakeTheBank)
{
    Banks b;
    b.bank("sys",
           "(se-bank (name \"sys\") (cues 3)\n"
           "  (cue (index 0) (name \"ok\") (file \"w/tone22.wav\") (voices 3))\n"
           "  (cue (index 1) (name \"far\") (is3d 1) (file \"w/tone22.wav\") (rate 48000) (voices 0))\n"
           "  (cue (index 5) (name \"broken\") (file \"w/bad.wav\") (voices -3))\n"
           "  (cue (index 4097) (name \"too far\"))\n"
           "  (cue (name \"no index\"))\n"
           "  (cue (index 0x6) (voices 300)))");
    ASSERT_TRUE(audio_load_bank_slot(*b.audio, 2, "sys", 1.0f));
    const SoundBank& bank = *b.audio->banks[2];
    ASSERT_EQ(bank.cues.size(), 7u);
    EXPECT_EQ(bank.cues[0].name, "ok");
    EXPECT_EQ(bank.cues[0].voices.size(), 3u);
    EXPECT_EQ(bank.cues[0].frames, 100);
    EXPECT_DOUBLE_EQ(bank.cues[0].rate_ratio, 22050.0 / 48000.0) << "a cue plays at its own rate";
    EXPECT_EQ(bank.cues[1].is3d, 1);
    EXPECT_EQ(bank.cues[1].voices.size(), 1u);
    EXPECT_DOUBLE_EQ(bank.cues[1].rate_ratio, 1.0);
    for (std::size_t c : {2u, 3u, 4u}) {
        EXPECT_TRUE(bank.cues[c].name.empty()) << c;
        EXPECT_EQ(bank.cues[c].has_wave, 0) << c;
        EXPECT_EQ(bank.cues[c].mix_voices.size(), 1u) << c;
        EXPECT_EQ(bank.cues[c].done_tags.size(), 1u) << c;
    }
    EXPECT_EQ(bank.cues[5].has_wave, 0);
    EXPECT_EQ(bank.cues[5].voices.size(), 1u);
    EXPECT_EQ(bank.cues[6].voices.size(), 255u) << "counts are 8-bit";
    const std::vector<std::string> lines = b.log.take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "audio: sys cue 5: can't read w/bad.wav");
    EXPECT_EQ(lines[1], "audio: bank sys, 7 cues, 2 waves");
    // The install waits in the ring.
    ASSERT_EQ(b.audio->ring_write.load(), 1u);
    EXPECT_EQ(b.audio->ring[0].kind, kInstallBank);
    EXPECT_EQ(b.audio->ring[0].slot, 2);
    EXPECT_EQ(b.audio->ring[0].bank, &bank);
}

TEST(SoundBanks, SlotRules)
{
    Banks b;
    b.bank("battle", "(cue (index 4096))");
    b.bank("empty", "");
    b.bank("broken", "(cue (index 1)");
    EXPECT_FALSE(audio_load_bank_slot(*b.audio, 8, "battle", 1.0f));
    EXPECT_FALSE(audio_load_bank_slot(*b.audio, -1, "battle", 1.0f));
    ASSERT_TRUE(audio_load_bank_slot(*b.audio, 3, "battle", 0.5f));
    EXPECT_EQ(b.audio->banks[3]->cues.size(), 4097u);
    EXPECT_EQ(b.audio->banks[3]->gain, 0.5f);
    EXPECT_TRUE(audio_load_bank_slot(*b.audio, 1, "battle", 1.0f));
    EXPECT_EQ(b.audio->banks[1], nullptr) << "already in slot 3";
    EXPECT_FALSE(audio_load_bank_slot(*b.audio, 3, "empty", 1.0f)) << "occupied";
    b.log.take();
    ASSERT_TRUE(audio_load_bank_slot(*b.audio, 4, "empty", 1.0f));
    EXPECT_TRUE(b.audio->banks[4]->cues.empty());
    EXPECT_EQ(b.log.take(), std::vector<std::string>{"audio: bank empty, 0 cues, 0 waves"});
    const std::string dir = b.dir.path().string();
    EXPECT_FALSE(audio_load_bank_slot(*b.audio, 5, "broken", 1.0f));
    EXPECT_FALSE(audio_load_bank_slot(*b.audio, 6, "missing", 1.0f));
    EXPECT_EQ(b.log.take(), (std::vector<std::string>{"audio: " + dir + "/audio/se/broken.sexp doesn't parse",
                                                      "audio: no bank " + dir + "/audio/se/broken.sexp",
                                                      "audio: no bank " + dir + "/audio/se/missing.sexp"}));
    EXPECT_EQ(b.audio->owned_banks.size(), 2u);

    audio_mute_bank_slot(*b.audio, 3, true);
    EXPECT_EQ(b.audio->banks[3]->muted, 1);
    audio_unload_bank_slot(*b.audio, 3);
    EXPECT_EQ(b.audio->banks[3], nullptr);
    audio_apply_commands(*b.audio);
    EXPECT_EQ(b.audio->mix_banks[3], nullptr);
    EXPECT_EQ(b.audio->mix_banks[4], b.audio->banks[4]);
    audio_free_retired_banks(*b.audio);
    EXPECT_EQ(b.audio->owned_banks.size(), 1u);
}

TEST(SoundBanks, FindingCues)
{
    Banks b;
    b.bank("a", "(cue (index 0) (name \"hit\")) (cue (index 1) (name \"boom\") (is3d 1))");
    b.bank("b", "(cue (index 0) (name \"boom\"))");
    ASSERT_TRUE(audio_load_bank_slot(*b.audio, 5, "a", 1.0f));
    ASSERT_TRUE(audio_load_bank_slot(*b.audio, 2, "b", 1.0f));
    EXPECT_EQ(audio_find_cue(*b.audio, "boom"), std::make_pair(2, 0));
    EXPECT_EQ(audio_find_cue(*b.audio, "hit"), std::make_pair(5, 0));
    EXPECT_EQ(audio_find_cue(*b.audio, "hi"), std::make_pair(-1, -1));
    EXPECT_EQ(audio_find_cue(*b.audio, ""), std::make_pair(-1, -1));
    EXPECT_TRUE(audio_cue_is_3d(*b.audio, 5, 1));
    EXPECT_FALSE(audio_cue_is_3d(*b.audio, 5, 2));
    EXPECT_EQ(audio_get_cue(*b.audio, 5, 2), nullptr);
    EXPECT_EQ(audio_get_cue(*b.audio, 9, 0), nullptr);
    EXPECT_NE(audio_get_cue(*b.audio, 2, 0), nullptr);
}
