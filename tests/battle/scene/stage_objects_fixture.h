#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/scene/stage_objects.h"
#include "model/scene_draw_record.h"
#include "world/stage/stage_prop_tables.h"
#include "world/stage/stage_state.h"

namespace qt_test {

// Object numbers 1100 to 1259 in one set whose mesh ids are the numbers, so a draw record's
// mesh says which object it drew; craft models 1100 to 1109 (day even, night odd), crate
// models 1150 on, the glow quad from 1243 with mesh 9000.
inline constexpr std::int32_t kFixtureFirst = 1100;
inline constexpr std::int32_t kFixtureCount = 160;
inline constexpr std::int32_t kFixtureTextureBase = 77;
inline constexpr std::int32_t kFixtureGlowMesh = 9000;

inline StagePropTables stage_fixture_tables()
{
    StagePropTables t;
    for (int n = 0; n < 2; ++n) {
        t.craft_body_models[n] = 1100 + n;
        t.craft_wreck_models[n] = 1102 + n;
        t.craft_rotor_models[n] = 1104 + n;
        t.craft_hatch_a_models[n] = 1106 + n;
        t.craft_hatch_b_models[n] = 1108 + n;
    }
    for (int i = 0; i < 20; ++i)
        t.crate_models[i] = 1150 + i;
    for (int d = 0; d < 4; ++d)
        t.moon_points[d] = {float(100 * d), 300.0f, 900.0f};
    for (int i = 0; i < 30; ++i)
        t.moon_textures[i] = 500 + i;
    t.routes = {StagePropTables::Route(1)};
    return t;
}

// The objects of the selector without packs: one set, every number mapped.
inline StageObjects stage_fixture_objects(const StagePropTables& tables, std::int32_t selector)
{
    StageObjects objects;
    objects.tables = &tables;
    objects.selector = selector;
    objects.night = selector % 2;
    LoadedModelSet set;
    set.set.first_slot = kFixtureFirst;
    set.texture_base = kFixtureTextureBase;
    for (std::int32_t i = 0; i < kFixtureCount; ++i) {
        ModelObject object;
        object.slot = i;
        ModelVertex vertex{};
        object.vertices.assign(4, vertex);
        object.indices = {0, 1, 2};
        ModelNode node{};
        node.parent = -1;
        node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
        object.nodes.push_back(node);
        object.sections.resize(1);
        set.set.objects.push_back(object);
        set.meshes.mesh_ids.push_back(kFixtureFirst + i);
        objects.objects[kFixtureFirst + i] = ObjectRef{0, i};
    }
    objects.sets.push_back(set);
    objects.glow_quad = objects.sets[0].set.objects[std::size_t(1243 - kFixtureFirst)];
    objects.glow_mesh = kFixtureGlowMesh;
    return objects;
}

// A zeroed stage block, as a fresh World holds it.
inline std::unique_ptr<StageState> stage_fixture_block()
{
    return std::make_unique<StageState>();
}

inline std::vector<std::int32_t> stage_fixture_meshes(const std::vector<SceneDrawRecord>& list)
{
    std::vector<std::int32_t> meshes;
    for (const SceneDrawRecord& record : list)
        meshes.push_back(record.mesh);
    return meshes;
}

} // namespace qt_test
