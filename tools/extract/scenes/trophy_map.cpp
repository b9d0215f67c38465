/*
 * Writes the pairs of tournament and trophy as a single list. trophy_map_text reads 8-byte pairs
 * until the end mark or the limit of 64 and reports how many it wrote, and write_trophy_map passes
 * that number on as the row count.
 */
#include "extract/scenes/trophy_map.h"

#include "extract/tables/sexp_table.h"

namespace extract {

std::string trophy_map_text(const XbeImage& xbe, std::int32_t& pairs)
{
    std::string text = ";; (trophy-map (TOURNAMENT TROPHY) ...): the result screen's trophy by today's\n"
                       ";; tournament (the game's own set-up of the result screen); trophies index\n"
                       ";; battle_trophy_models and battle_trophy_model_slots\n"
                       "(trophy-map";
    pairs = 0;
    for (int i = 0; i < kTrophyMapMaxPairs; ++i) {
        const std::uint32_t at = kTrophyMap + 8 * static_cast<std::uint32_t>(i);
        const std::int32_t tournament = xbe_read_i32(xbe, at);
        const std::int32_t trophy = xbe_read_i32(xbe, at + 4);
        // Both halves must be -1 to end the list; a pair such as (5, -1) is written like the
        // others.
        if (tournament == -1 && trophy == -1) {
            break;
        }
        text += " (" + std::to_string(tournament) + " " + std::to_string(trophy) + ")";
        ++pairs;
    }
    text += ")";
    return text;
}

bool write_trophy_map(TablesContext& context)
{
    std::int32_t pairs = 0;
    const std::string text = trophy_map_text(context.xbe, pairs);
    return write_sexp_table(context, "trophies", "battle_tournament_trophy_map", kTrophyMap, pairs, text);
}

} // namespace extract
