// Runs the effects table reader over the input as the core pack's tables/effects.sexp and,
// on a table it takes, the fight's effects load (seven small model sets of its own, no
// renderer), the fight's reset and the particle engine: every effect set of the table
// started once, then a few updates, as the fight's first steps do.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/effects/effects_table_load.h"
#include "battle/effects/emitter_system.h"
#include "battle/effects/emitter_system_update.h"
#include "battle/effects/emitters_start.h"
#include "battle/effects/fx_load.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_state.h"
#include "battle/scene/scenery.h"
#include "fuzz_core_pack.h"
#include "model/vec3f.h"
#include "packs/asset_manifest.h"
#include "packs/cooked_model_set.h"
#include "packs/pack_entry_writer.h"
#include "render/renderer.h"

namespace {

// The effect model sets the load asks for, each with the first object id it looks for.
constexpr std::int32_t kEffectModelSets[] = {194, 195, 197, 206, 214, 185, 216};
constexpr std::int32_t kEffectFirstSlots[] = {1243, 1016, 1432, 917, 933, 1850, 2160};
constexpr int kEffectUpdates = 8;

// One quad of two triangles in one section of one node.
ModelObject effects_quad()
{
    ModelObject object;
    for (int v = 0; v < 4; ++v) {
        ModelVertex vertex{};
        vertex.position[0] = float(v & 1);
        vertex.position[1] = float(v >> 1);
        object.vertices.push_back(vertex);
    }
    object.indices = {0, 1, 2, 2, 1, 3};
    ModelSection section;
    section.first_triangle = 0;
    section.triangle_count = 2;
    object.sections.push_back(section);
    ModelNode node{};
    node.parent = -1;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = 1;
    node.opaque_count = 1;
    object.nodes.push_back(node);
    return object;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PackBuilder builder;
    builder.add_entry(pack_kind_sexp, kPackNoId, "tables/effects.sexp",
                      std::vector<std::uint8_t>(data, data + size));
    AssetManifest manifest;
    for (std::size_t k = 0; k < std::size(kEffectModelSets); ++k) {
        CookedModelSet set;
        set.asset = kEffectModelSets[k];
        set.objects.push_back(effects_quad());
        PackEntryWriter writer;
        encode_model_set_payload(writer, set);
        builder.add_entry(pack_kind_model_set, set.asset, "models/" + std::to_string(set.asset),
                          std::move(writer.bytes));
        ManifestEntry& entry = manifest[set.asset];
        entry.kind = "model-set";
        entry.pack = "core";
        entry.first_slot = kEffectFirstSlots[k];
    }
    PackLibrary library;
    qt_fuzz::open_core_pack(builder, "effects", library);

    EffectsTables tables;
    std::string error;
    if (!effects_table_load(library.core(), tables, error)) {
        return 0;
    }
    if (tables.particles.size() > 256 || tables.effects.size() > 256 || tables.effect_sets.size() > 256) {
        __builtin_trap(); // ids past 255 are skipped
    }
    std::unique_ptr<FxState> fx = effects_state_create();
    Scenery scenery;
    scenery_init(scenery);
    scenery.manifest = manifest;
    Renderer renderer;
    if (!fx_load(*fx, library, scenery, renderer, error)) {
        __builtin_trap(); // the table was read once already and the model sets are sound
    }
    fx_reset(*fx, 0, 0);
    EmitterSystem& system = fx->emitter_system;
    const Vec3f at = {1.0f, 2.0f, 3.0f};
    const Vec3f before = {0.0f, 2.0f, 3.0f};
    for (std::int32_t set = 0; set < std::int32_t(fx->tables.effect_sets.size()); ++set) {
        emitters_start_effect_set(system, set, at, before);
    }
    for (int step = 0; step < kEffectUpdates; ++step) {
        emitter_system_update(system);
    }
    return 0;
}
