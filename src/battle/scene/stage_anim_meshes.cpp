/*
 * Turns a stage row's animated objects into drawable entries and keeps their vertices moving. The
 * build step maps each object's global number to an index in the model set, copies the model and
 * lets the object's kind decide which edits, draw flags and mesh the entry gets. The refresh step
 * then runs per frame: it blends the angle each time, but uploads vertices only when the state's
 * refresh flag has been raised by a tick. Build has to come first, because it resets the state and
 * fills the list that refresh walks.
 */
#include "battle/scene/stage_anim_meshes.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "render/renderer_meshes.h"

namespace {

constexpr std::int32_t kAnimScrollOne = 3;
constexpr std::int32_t kAnimScrollTwo = 4;
constexpr std::int32_t kAnimStretched = 5;
constexpr std::int32_t kAnimTiled = 6;
constexpr std::int32_t kAnimBlinking = 7;
constexpr std::int32_t kAnimFirstListed = 3; // kinds 0 to 2 are the stage draw's own

constexpr std::int32_t kAnimStretchedFlags = 0x80000;
constexpr std::int32_t kAnimTiledFlags = 0x400000;
constexpr std::int32_t kAnimBlinkingFlags = 0x208000;
constexpr std::uint32_t kAnimStretchedSectionFlag = 0x400;
constexpr std::int32_t kAnimTiledLayer = 0x800;
constexpr std::size_t kAnimEditedVertices = 4;
constexpr float kAnimStretch[2] = {1.5625f, 2.0833333f};
constexpr float kAnimTile = 50.0f;
constexpr float kAnimTiledUv[kAnimEditedVertices][2] = {
    {0, 0}, {0, kAnimTile}, {kAnimTile, 0}, {kAnimTile, kAnimTile}};

template <typename T>
std::span<const std::uint8_t> anim_bytes_of(const std::vector<T>& values)
{
    // Only a view of the vector's memory, so the vector must stay alive and unchanged while the
    // span is in use.
    return {reinterpret_cast<const std::uint8_t*>(values.data()), values.size() * sizeof(T)};
}

std::int32_t anim_mesh_create(Renderer& renderer, const std::vector<ModelVertex>& vertices,
                              const std::vector<std::uint16_t>& indices)
{
    const std::int32_t id = renderer_create_mesh(renderer, anim_bytes_of(vertices), anim_bytes_of(indices));
    return id < 0 ? -1 : id;
}

bool anim_listed(const StageAnimState& state, std::int32_t object)
{
    return stage_anim_mesh_find(state, object) != nullptr;
}

void anim_mesh_edit(StageAnimMesh& entry, Renderer& renderer)
{
    ModelObject& copy = entry.copy;
    // A model with fewer than four vertices is edited only as far as it goes, which keeps the
    // loops below inside both arrays.
    const std::size_t edited = std::min(kAnimEditedVertices, copy.vertices.size());
    switch (entry.kind) {
    case kAnimScrollOne:
    case kAnimScrollTwo:
    case kAnimBlinking:
        entry.draw_flags = entry.kind == kAnimBlinking ? kAnimBlinkingFlags : 0;
        // The moving kinds get a buffer of their own because refresh overwrites it; the set's
        // uploaded mesh keeps its vertices.
        entry.mesh = anim_mesh_create(renderer, entry.base_vertices, copy.indices);
        break;
    case kAnimStretched:
        entry.draw_flags = kAnimStretchedFlags;
        if (!copy.sections.empty()) {
            copy.sections[0].flags |= kAnimStretchedSectionFlag;
            copy.sections[0].tex[0] = 0;
        }
        // Scales the coordinates already there: a uv of (0.48, 0.48) becomes (0.75, 1.0). This
        // happens once, so no later rewrite is needed.
        for (std::size_t v = 0; v < edited; ++v) {
            copy.vertices[v].uv[0] *= kAnimStretch[0];
            copy.vertices[v].uv[1] *= kAnimStretch[1];
        }
        entry.mesh = anim_mesh_create(renderer, copy.vertices, copy.indices);
        break;
    case kAnimTiled:
        entry.draw_flags = kAnimTiledFlags;
        if (!copy.sections.empty()) {
            copy.sections[0].layer[0] = kAnimTiledLayer;
            copy.sections[0].tex[0] = 0;
        }
        // Replaces the coordinates instead of scaling them, so the four corners span 0 to 50
        // whatever the model held.
        for (std::size_t v = 0; v < edited; ++v) {
            copy.vertices[v].uv[0] = kAnimTiledUv[v][0];
            copy.vertices[v].uv[1] = kAnimTiledUv[v][1];
        }
        entry.mesh = anim_mesh_create(renderer, copy.vertices, copy.indices);
        break;
    default:
        // Listed with the object's uploaded mesh.
        entry.draw_flags = 0;
        break;
    }
}

} // namespace

void stage_anim_meshes_build(StageAnimState& state, const StageEntry& row, const CookedModelSet& set,
                             const std::vector<std::int32_t>& mesh_ids, Renderer& renderer)
{
    state = StageAnimState{};
    for (const StageObject& object : row.objects) {
        if (object.animate < kAnimFirstListed)
            continue;
        // Subtracts in 64 bits so that extreme numbers cannot overflow. With first_slot 1200,
        // number 1203 gives index 3, and 1199 gives -1, which is skipped.
        const std::int64_t index = std::int64_t(object.lods[0]) - set.first_slot;
        if (index < 0 || index >= std::int64_t(set.objects.size()) || anim_listed(state, std::int32_t(index)))
            continue;
        StageAnimMesh entry;
        entry.object = std::int32_t(index);
        entry.kind = object.animate;
        entry.copy = set.objects[std::size_t(index)];
        // Taken before the edit below, so these stay the model's own vertices even for the kinds
        // that change the copy.
        entry.base_vertices = entry.copy.vertices;
        // A starting value: kinds 3 to 7 replace it in anim_mesh_edit, while higher kinds keep the
        // uploaded mesh, or -1 if the id list is too short.
        entry.mesh = std::size_t(index) < mesh_ids.size() ? mesh_ids[std::size_t(index)] : -1;
        anim_mesh_edit(entry, renderer);
        state.meshes.push_back(std::move(entry));
    }
}

void stage_anim_meshes_refresh(StageAnimState& state, Renderer& renderer, float t)
{
    state.drawn_angle = state.previous_angle + (state.angle - state.previous_angle) * t;
    if (state.refresh == 0)
        return;
    // Cleared before the uploads, so further frames drawn within the same tick return early.
    state.refresh = 0;
    std::vector<ModelVertex> vertices;
    for (const StageAnimMesh& entry : state.meshes) {
        if (entry.kind != kAnimScrollOne && entry.kind != kAnimScrollTwo && entry.kind != kAnimBlinking)
            continue;
        // Scroll is a total offset, not a step, so each rewrite starts from the base vertices;
        // adding to the last result would count it twice.
        vertices = entry.base_vertices;
        // Blink stays within 0 to 1, so the product fits a byte: 0.5 gives 127.5, cut to 127.
        const std::uint8_t alpha = std::uint8_t(std::trunc(255.0f * state.blink));
        for (ModelVertex& vertex : vertices) {
            if (entry.kind == kAnimScrollOne) {
                vertex.uv[1] += state.scroll[0];
            } else if (entry.kind == kAnimScrollTwo) {
                vertex.uv[1] += state.scroll[1];
            } else {
                vertex.colour[0] = 255;
                vertex.colour[1] = 0;
                vertex.colour[2] = 0;
                vertex.colour[3] = alpha;
            }
        }
        renderer_update_buffer(renderer, entry.mesh, anim_bytes_of(vertices));
    }
}
