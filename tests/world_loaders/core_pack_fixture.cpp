/*
 * Packs table texts as sexp entries of a core.pack in the fixture's temporary folder, then opens
 * that file into the fixture's pack member, so a loader can read the texts as it would read packed
 * tables. A second function supplies one small text for each of seven tables.
 */
#include "world_loaders/core_pack_fixture.h"

#include <vector>

#include "packs/pack_builder.h"
#include "packs/pack_writer.h"

bool CorePackFixture::write(const std::map<std::string, std::string>& files, std::string& error)
{
    PackBuilder builder;
    for (const auto& [name, text] : files) {
        builder.add_entry(pack_kind_sexp, kPackNoId, "tables/" + name,
                          std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    const std::string path = (dir / "core.pack").string();
    std::uint64_t size = 0;
    // The && opens the file only after a successful write, and the result is true only when both
    // steps succeed.
    return write_pack_file(builder, path, dir.path().string(), 0, size, error) &&
           pack_file_open(path, pack, error);
}

std::map<std::string, std::string> minimal_core_tables()
{
    return {
        {"bodies.sexp",
         "(body (body_class 1) (weight (curve 10 0 0 0 -1)) (durability (curve 3000 0 0 0 -1)))"},
        {"legs.sexp", "(leg (geometry 3) (weight (curve 20 0 0 0 -1)) (durability (curve 500 0 0 0 -1)))"},
        {"arm_weapons.sexp", "(weapon (weight (curve 5 0 0 0 -1)))"},
        {"back_weapons.sexp", "(weapon (weight (curve 6 0 0 0 -1)))"},
        {"chips.sexp", "(chip (weight (curve 1 0 0 0 -1)))"},
        {"options.sexp", "(option (weight 0.5))"},
        {"gantreks.sexp", "(gantrek (body 0 0) (leg 0 0))"},
    };
}
