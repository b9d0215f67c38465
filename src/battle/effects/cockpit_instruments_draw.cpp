/*
 * Turns the HUD's cockpit block into draw items, first the instrument models and then the textured
 * panels, with the same bucket, flags and view for both. A call to part_draw_prepare may add
 * several items, so the list's size is noted before it and the tint and other values are then set
 * from that index on. Items that were in the list before are not touched.
 */
#include "battle/effects/cockpit_instruments_draw.h"

#include <bit>

#include "battle/effects/fx_model_find.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/hud/hud_cockpit_block.h"
#include "model/part_draw_prepare.h"

namespace {

constexpr std::int32_t kCockpitBucket = 11;
constexpr std::uint32_t kCockpitDrawFlags = 32;
constexpr std::int32_t kWideInstrument = 1245;
constexpr float kFourThirds = 1.3333334f;
// Just above 4:3, so a 4:3 screen that rounds a little high is not widened.
constexpr float kWideAbove = 1.3343334f;

} // namespace

void cockpit_instruments_draw(FxState& fx, const hud::HudCockpitBlock& block, const ModelObject& quad,
                              std::int32_t quad_mesh, std::vector<DrawItem>& items, float aspect)
{
    if (!block.cockpit_quads_on)
        return;
    // The view does nothing but flip z, so the instruments stay fixed to the eye and do not move
    // with the battle camera.
    Mat4 view;
    mat4_scale(view, 1.0f, 1.0f, -1.0f);
    for (const hud::HudInstrument& instrument : block.cockpit_instruments) {
        const FxModelFound model = fx_model_find(fx.assets, instrument.id);
        if (model.object == nullptr)
            continue;
        // The gauge needle's scale is set on the loaded object itself, which fx owns.
        ModelObject& object = const_cast<ModelObject&>(*model.object);
        // Set before the items are prepared from the object. A negative value means none, and the
        // node then keeps the scale it already has.
        if (instrument.value >= 0.0f && object.nodes.size() > 1)
            object.nodes[1].scale[0] = instrument.value;
        Mat4 matrix = instrument.matrix;
        // A 16:9 screen has aspect 1.778 and widens x by 1.778 / 1.333, about 1.333.
        if (instrument.id == kWideInstrument && aspect > kWideAbove) {
            Mat4 widen;
            mat4_scale(widen, aspect / kFourThirds, 1.0f, 1.0f);
            mat4_multiply(matrix, widen, instrument.matrix);
        }
        const std::size_t first = items.size();
        part_draw_prepare(object, model.mesh, model.texture_base, mat4_mirror_z(matrix), kCockpitBucket,
                          kCockpitDrawFlags, view, items);
        // Parameters are stored from the first instrument id on; an instrument outside that range
        // gets only its tint.
        const std::int32_t param = instrument.id - hud::kFirstInstrumentId;
        for (std::size_t i = first; i < items.size(); ++i) {
            items[i].tint = std::int32_t(instrument.colour);
            if (param >= 0 && param < hud::kInstrumentParams) {
                // The parameter's bits are passed on unchanged, not converted to a whole number.
                items[i].effect_params[0] =
                    std::bit_cast<std::uint32_t>(block.instrument_params[std::size_t(param)][0]);
                items[i].effect_params[1] =
                    std::bit_cast<std::uint32_t>(block.instrument_params[std::size_t(param)][1]);
            }
        }
    }
    // Without a quad mesh the panels are skipped, but the instruments added above remain.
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
            // The shared quad is prepared with texture base 0, so each panel has to name its own
            // texture here.
            items[i].texture_override = panel.texture;
        }
    }
}
