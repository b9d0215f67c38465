/*
 * Turns the bark tables of the executable into one text and writes it as a table file.
 * bark_rules_text reads fixed addresses from the image and builds the string without touching a
 * file. write_ranker_defeat_scripts passes that string to write_sexp_table, with the address and
 * length of the speaker rules standing for the whole group.
 */
#include "extract/scenes/bark_rules.h"

#include "base/append_formatted.h"
#include "extract/tables/sexp_table.h"
#include "extract/tables/table_values.h"

namespace extract {

std::string bark_rules_text(const XbeImage& xbe)
{
    std::string text =
        ";; by Bark kind 0..34 (the game's own list of bark kinds): who may say it (0 anyone,\n"
        ";; 1 humans, 2 fixed opponents), the chance a request is kept by speaker;\n"
        ";; the Area Rankers' defeat lines by area (script addresses, bark_<hex> in\n"
        ";; data/scripts/bark.sexp)\n";
    // The four lists share one index, the bark kind, so they need the same length. The 35 two-byte
    // rules take 70 bytes.
    text += write_xbe_list_i16("speaker-rule", xbe, kBarkSpeakerRules, kBarkKinds) + "\n";
    text += write_xbe_list_float("chance-human", xbe, kBarkChanceHuman, kBarkKinds) + "\n";
    text += write_xbe_list_float("chance-fixed-opponent", xbe, kBarkChanceFixedOpponent, kBarkKinds) + "\n";
    text += write_xbe_list_float("chance-ai", xbe, kBarkChanceAi, kBarkKinds) + "\n";
    text += "(ranker-defeat-scripts";
    for (int area = 0; area < kRankerDefeatAreas; ++area) {
        // Area 2 reads 0x2430D4.
        append_formatted<16>(text, " 0x%x",
                             xbe_read_u32(xbe, kRankerDefeatScripts + 4 * static_cast<std::uint32_t>(area)));
    }
    text += ")";
    return text;
}

bool write_ranker_defeat_scripts(TablesContext& context)
{
    return write_sexp_table(context, "barks", "bark_speaker_rule, bark_chance_*, ranker_defeat_scripts",
                            kBarkSpeakerRules, kBarkKinds, bark_rules_text(context.xbe));
}

} // namespace extract
