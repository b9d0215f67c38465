/*
 * Pokes known values into a made-up executable and compares the bark text built from it, first as
 * bark_rules_text returns it and then as the written barks table holds it under its header. The
 * same expected string serves both checks. The direct call must come first, because the image is
 * moved into the TablesRun afterwards.
 */
#include "extract/scenes/bark_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game_tables_fixture.h"

namespace {

using namespace tables_test;

// Builds a list of 35 values: first once, then rest for k from 1 to 34. Every expected list has
// that shape, so the pokes below give entry 0 its own value.
std::string bark_list(const std::string& head, const std::string& first, const std::string& rest)
{
    std::string text = "(" + head + " " + first;
    for (int k = 1; k < 35; ++k)
        text += " " + rest;
    return text + ")";
}

TEST(BarkRules, ListsOfThirtyFiveAndThreeScripts)
{
    XbeImage xbe = game_tables_xbe();
    // The rule is a signed 16-bit number, so 0xFFFF is expected as -1.
    poke_u16(xbe, extract::kBarkSpeakerRules, 0xFFFF);
    for (std::uint32_t k = 1; k < 35; ++k)
        poke_u16(xbe, extract::kBarkSpeakerRules + 2 * k, 2);
    for (std::uint32_t k = 0; k < 35; ++k) {
        poke_f32(xbe, extract::kBarkChanceHuman + 4 * k, k == 0 ? 0.5f : 1.0f);
        poke_f32(xbe, extract::kBarkChanceFixedOpponent + 4 * k, 0.1f);
        poke_f32(xbe, extract::kBarkChanceAi + 4 * k, k == 0 ? 0.3f : 0.0f);
    }
    // Words 0 and 2 are set and word 1 stays zero, which shows that an empty area keeps its place
    // in the list as 0x0.
    poke_u32(xbe, extract::kRankerDefeatScripts, 0xD5A010);
    poke_u32(xbe, extract::kRankerDefeatScripts + 8, 0xABCDEF);
    const std::string want =
        ";; by Bark kind 0..34 (the game's own list of bark kinds): who may say it (0 anyone,\n"
        ";; 1 humans, 2 fixed opponents), the chance a request is kept by speaker;\n"
        ";; the Area Rankers' defeat lines by area (script addresses, bark_<hex> in\n"
        ";; data/scripts/bark.sexp)\n" +
        bark_list("speaker-rule", "-1", "2") + "\n" + bark_list("chance-human", "0.5", "1") + "\n" +
        bark_list("chance-fixed-opponent", "0.1", "0.1") + "\n" + bark_list("chance-ai", "0.3", "0") +
        "\n(ranker-defeat-scripts 0xd5a010 0x0 0xabcdef)";
    EXPECT_EQ(extract::bark_rules_text(xbe), want);

    TablesRun run(std::move(xbe));
    ASSERT_TRUE(extract::write_ranker_defeat_scripts(run.context));
    EXPECT_EQ(
        read_table(run, "barks"),
        ";; barks: bark_speaker_rule, bark_chance_*, ranker_defeat_scripts at 0x203768 in the retail XBE, 35 "
        "rows. Written by gs_extract (tables);\n;; see docs/tables.md.\n" +
            want + "\n");
}

} // namespace
