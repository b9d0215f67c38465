#include "battle/effects/cockpit_instruments_draw.h"

#include <bit>

#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/hud/hud_cockpit_block.h"
#include "battle/scene/model/part_draw_prepare.h"

namespace {

constexpr std::int32_t kCockpitBucket = 11;
constexpr std::uint32_t kCockpitDrawFlags = 32;
constexpr std::int32_t kWideInstrument = 1245;
constexpr float kFourThirds = 1.3333334f;
// Just above 4:3, so a 4:3 screen that rounds a little high is not widened.
constexpr float kWideAbove = 1.3343334f;

struct CockpitModel {
    ModelObject* object = nullptr;
    std::int32_t mesh = -1;
    std::int32_t texture_base = 0;
};

// The first effect model object of that id, with its mesh and texture base.
CockpitModel cockpit_model_find(FxAssets& assets, std::int32_t id)
{
    for (const FxObjectRef& ref : assets.objects) {
        if (ref.id != id)
            continue;
        if (ref.model_set < 0 || std::size_t(ref.model_set) >= assets.model_sets.size())
            return {};
        LoadedModelSet& set = assets.model_sets[std::size_t(ref.model_set)];
        if (ref.object < 0 || std::size_t(ref.object) >= set.set.objects.size())
            return {};
        CockpitModel model;
        model.object = &set.set.objects[std::size_t(ref.object)];
        const std::size_t at = std::size_t(ref.object);
        model.mesh = at < set.meshes.mesh_ids.size() ? set.meshes.mesh_ids[at] : -1;
        model.texture_base = set.texture_base;
        return model;
    }
    return {};
}

} // namespace

void cockpit_instruments_draw(FxState& fx, const hud::HudCockpitBlock& block, const ModelObject& quad,
                              std::int32_t quad_mesh, std::vector<DrawItem>& items, float aspect)
{
    if (!block.cockpit_quads_on)
        return;
    Mat4 view;
    mat4_scale(view, 1.0f, 1.0f, -1.0f);
    for (const hud::HudInstrument& instrument : block.cockpit_instruments) {
        const CockpitModel model = cockpit_model_find(fx.assets, instrument.id);
        if (model.object == nullptr)
            continue;
        if (instrument.value >= 0.0f && model.object->nodes.size() > 1)
            model.object->nodes[1].scale[0] = instrument.value;
        Mat4 matrix = instrument.matrix;
        if (instrument.id == kWideInstrument && aspect > kWideAbove) {
            Mat4 widen;
            mat4_scale(widen, aspect / kFourThirds, 1.0f, 1.0f);
            mat4_multiply(matrix, widen, instrument.matrix);
        }
        const std::size_t first = items.size();
        part_draw_prepare(*model.object, model.mesh, model.texture_base, mat4_mirror_z(matrix),
                          kCockpitBucket, kCockpitDrawFlags, view, items);
        const std::int32_t param = instrument.id - hud::kFirstInstrumentId;
        for (std::size_t i = first; i < items.size(); ++i) {
            items[i].tint = std::int32_t(instrument.colour);
            if (param >= 0 && param < hud::kInstrumentParams) {
                items[i].effect_params[0] =
                    std::bit_cast<std::uint32_t>(block.instrument_params[std::size_t(param)][0]);
                items[i].effect_params[1] =
                    std::bit_cast<std::uint32_t>(block.instrument_params[std::size_t(param)][1]);
            }
        }
    }
    if (quad_mesh < 0)
        return;
    for (const hud::HudQuad& panel : block.cockpit_quads) {
        if (panel.texture < 0)
            continue;
        const std::size_t first = items.size();
        part_draw_prepare(quad, quad_mesh, 0, mat4_mirror_z(panel.matrix), kCockpitBucket, kCockpitDrawFlags,
                          view, items);
        for (std::size_t i = first; i < items.size(); ++i) {
            items[i].tint = std::int32_t(panel.colour);
            items[i].texture_override = panel.texture;
        }
    }
}
