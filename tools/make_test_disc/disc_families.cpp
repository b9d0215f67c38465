/*
 * Fills a test disc by walking a fixed table of families and handing each add function the same
 * disc and a fresh random stream. A stream starts from the family's name and the seed, so no
 * family's draws depend on how many numbers another took. The first failure ends the walk. The
 * scaled overload runs that walk first and only then adds its extra textures.
 */
#include "make_test_disc/disc_families.h"

#include <string_view>

#include "make_test_disc/disc_audio.h"
#include "make_test_disc/disc_effects.h"
#include "make_test_disc/disc_machines.h"
#include "make_test_disc/disc_scenes.h"
#include "make_test_disc/disc_scripts.h"
#include "make_test_disc/disc_stage_assets.h"
#include "make_test_disc/disc_stages.h"
#include "make_test_disc/disc_systemdata.h"
#include "make_test_disc/disc_tables.h"
#include "make_test_disc/disc_text.h"
#include "make_test_disc/disc_textures.h"
#include "make_test_disc/disc_ui.h"
#include "setup/xbe_release.h"

const std::vector<TestDiscFamily>& test_disc_families()
{
    // The name is hashed into the stream's start below, so renaming a family changes its random
    // draws, while moving its entry changes only when it is added.
    static const std::vector<TestDiscFamily> families = {
        {"tables", add_tables_content},     {"systemdata", add_systemdata_content},
        {"scripts", add_scripts_content},   {"text", add_text_content},
        {"effects", add_effects_content},   {"scenes", add_scenes_content},
        {"machines", add_machines_content}, {"stages", add_stages_content},
        {"audio", add_audio_content},       {"stage-assets", add_stage_assets_content},
        {"textures", add_textures_content}, {"ui", add_ui_content},
    };
    return families;
}

bool add_test_disc_content(TestDisc& disc, std::uint32_t seed)
{
    for (const TestDiscFamily& family : test_disc_families()) {
        const std::string_view name = family.name;
        const std::uint64_t stream = fnv1a64(reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
        // The 32-bit seed fills both halves of the word: seed 1 gives 0x0000000100000001 to mix
        // with the name's hash.
        DiscRandom random(stream ^ (std::uint64_t{seed} << 32 | seed));
        if (!family.add(disc, random) || !disc.ok())
            return false;
    }
    return true;
}

bool add_test_disc_content(TestDisc& disc, std::uint32_t seed, std::uint32_t scale)
{
    if (!add_test_disc_content(disc, seed))
        return false;
    // Scales 0 and 1 both stop here with the plain content.
    if (scale <= 1)
        return true;
    constexpr std::string_view stream = "scaled textures";
    const std::uint64_t key = fnv1a64(reinterpret_cast<const std::uint8_t*>(stream.data()), stream.size());
    DiscRandom random(key ^ (std::uint64_t{seed} << 32 | seed));
    return add_scaled_textures(disc, random, scale) && disc.ok();
}
