// Writes the synthetic fight packs a viewer fight stands on (the part, weapon and stage
// tables, computer-pilot, opponent, pilot and random tables, a route graph) into
// <folder>/data and <folder>/packs, for the viewer determinism run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/fight_packs.h"
#include "support/test_support.h"

namespace {

constexpr int kAiStates = 42;
constexpr int kAiProfiles = 12;
constexpr int kAiProfileCells = 25;
constexpr int kAiStatBands = 20;
constexpr int kRandomTableSize = 2047;
constexpr int kRandomMultiplier = 7919;
constexpr int kRandomRange = 32768;

std::string ai_tables()
{
    std::string ai;
    for (int id = 0; id < kAiStates; ++id) {
        ai += "(ai_transition_probs_normal (id " + std::to_string(id) + ") (thresholds 1 1 1 1 1))\n";
        ai += "(ai_transition_probs_alternate (id " + std::to_string(id) + ") (thresholds 1 1 1 1 1))\n";
    }
    for (int id = 0; id < kAiProfiles; ++id) {
        ai += "(ai_selection_profiles (id " + std::to_string(id) + ") (cells";
        for (int c = 0; c < kAiProfileCells; ++c)
            ai += " " + std::to_string((id + c) % kAiStates);
        ai += "))\n";
    }
    for (int id = 0; id < kAiStatBands; ++id)
        ai += "(ai_stat_bands (id " + std::to_string(id) + ") (boost 1) (dodge 1))\n";
    for (int level = -128; level < 128; ++level)
        ai += "(ai_level_timing_profiles (level " + std::to_string(level) + ") (timers 30 30 30 30 30 30))\n";
    ai += "(ai_transition_result_map (states 0 2 6 12 14))\n(ai_search_move_weights (weights 5 3))\n";
    return ai;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    qt_test::FightPacks packs;
    packs.data = folder / "data";
    packs.cooked = folder / "packs";
    packs.tables["ai.sexp"] = ai_tables();
    packs.tables["opponents.sexp"] = "(opponent (pilot 0) (loadout 0) (ai_profile 2) (level 3))";
    packs.tables["pilots.sexp"] = "(pilot (team 5))";
    std::string rand = "(rand-table";
    for (int i = 0; i < kRandomTableSize; ++i)
        rand += " " + std::to_string((i * kRandomMultiplier) % kRandomRange);
    packs.tables["rand_table.sexp"] = rand + ")\n";
    packs.stage_entries["nav/1687_b00_shinjuku.sexp"] =
        "(enpt (node (id 0) (segments 1) (points 0 0 0 1 0 0 2 0 0 3 0 0)))";
    packs.entry_points = 3;
    qt_test::write_file(packs.data / "manifest.sexp", "(manifest)\n");

    std::string error;
    if (!packs.write(error)) {
        std::fprintf(stderr, "packs: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
