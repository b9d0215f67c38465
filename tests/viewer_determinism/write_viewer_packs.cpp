// Writes the synthetic fight packs a viewer fight stands on into <folder>/data and
// <folder>/packs, for the viewer determinism run.
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/fight_packs.h"
#include "support/test_support.h"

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
    qt_test::add_viewer_tables(packs);

    std::string error;
    if (!packs.write(error)) {
        std::fprintf(stderr, "packs: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
