/*
 * Checks the effects part of the made-up disc by extracting it alone and reading the result back,
 * and checks that the same content can't be placed twice. The first test needs only the parsed
 * executable, with no game folder on disk, and compares the written table with text generated
 * directly from that executable.
 */
#include "make_test_disc/disc_effects.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/effects/effects_file.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/first_run/run_extract.h"
#include "setup/game_disc.h"
#include "sexp/sexp.h"
#include "sexp/sexp_file.h"
#include "support/test_support.h"

namespace {

// Uses expects rather than asserts, because an assert can't be used in a function that returns a
// value. A failed build or parse is reported, and the function still goes on to its return.
GameDisc effects_test_disc(std::uint32_t seed)
{
    std::vector<TestDiscFile> files;
    std::string error;
    EXPECT_TRUE(build_test_disc(seed, files, error)) << error;
    GameDisc disc;
    EXPECT_TRUE(xbe_parse(disc.xbe, files.at(0).bytes, "default.xbe", error)) << error;
    return disc;
}

TEST(DiscEffects, TheFamilyAloneWritesAWholeTableOnTheMadeUpDisc)
{
    GameDisc disc = effects_test_disc(1);
    qt_test::TempDir dir;
    ExtractContext context;
    context.out_dir = (dir / "data").string();
    std::string error;
    testing::internal::CaptureStdout();
    // Only the named family runs, so nothing here relies on files from the others.
    const bool ok = run_extract(disc, context, {"effects"}, nullptr, error);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << error;
    EXPECT_NE(out.find("effects: " + std::to_string(kTestDiscEffectParticles) +
                       " particle records, 62 effects, 79 sets\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("extract: effects in "), std::string::npos) << out;

    const std::string manifest = qt_test::read_file(dir / "data" / "manifest" / "effects.sexp");
    EXPECT_NE(manifest.find(std::string(extract::kEffectsManifestLine) + "\n"), std::string::npos)
        << manifest;

    // Every form parses; each effect has rows, each row a particle, each set an effect.
    bsexp::SexpDocument document;
    ASSERT_TRUE(bsexp::read_sexp_file((dir / "data" / "tables" / "effects.sexp").string(), document, error))
        << error;
    const std::string text = qt_test::read_file(dir / "data" / "tables" / "effects.sexp");
    // The file on disk must be exactly the generated text, so nothing is lost or added when it is
    // written.
    EXPECT_EQ(text, extract::effects_file_text(disc.xbe).text);
    for (int i = 0; i < 62; ++i) {
        // The leading newline ties the match to the start of a line, and the closing bracket after
        // the number keeps id 1 from matching id 10.
        const std::string head = "\n(effect (id " + std::to_string(i) + ") (name \"effect_";
        const std::size_t at = text.find(head);
        ASSERT_NE(at, std::string::npos) << i;
        // Cuts out this effect's line: the match begins on a newline, so the search for the line's
        // end starts one character later. An emitter must appear within that line, not in a later
        // effect.
        EXPECT_NE(text.substr(at, text.find('\n', at + 1) - at).find(" (emitter 0x"), std::string::npos) << i;
    }
    // An empty effects list right before the sprites would be a set that names no effect.
    EXPECT_EQ(text.find(" (effects) (sprites"), std::string::npos);
    EXPECT_NE(text.find("\n(flare-piece (id 0) "), std::string::npos);
}

TEST(DiscEffects, AddedTwiceIsRefusedWithItsName)
{
    TestDisc disc;
    DiscRandom random(1);
    // The first call fills the disc; the second gets the same disc and must fail, with an error
    // that names the content and an address.
    ASSERT_TRUE(add_effects_content(disc, random)) << disc.error();
    EXPECT_FALSE(add_effects_content(disc, random));
    // Searching backwards from position 0 tests only the start of the message, so the address
    // after "0x" can vary.
    EXPECT_EQ(disc.error().rfind("test disc: effects writes 0x", 0), 0u) << disc.error();
}

} // namespace
