/*
 * Appends draw records for the stage's moving objects to one shared list. Each helper blends the
 * last two ticks' transforms or positions where it has them, builds a matrix and goes through
 * stage_object_draw for numbered models or part_draw_prepare for the glow quad. Colours and
 * texture overrides are written afterwards, onto just the records that call appended, which is why
 * the list size is noted before each one. The night value both selects model variants and decides
 * whether the moon and the craft's light appear.
 */
#include "battle/scene/stage_dynamics_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SDL3/SDL_log.h>

#include "battle/scene/sky_craft_draw.h"
#include "battle/scene/stage_matrices.h"
#include "battle/scene/stage_objects.h"
#include "model/mat4.h"
#include "model/part_draw_prepare.h"
#include "world/stage/stage_prop_tables.h"

namespace {

constexpr std::int32_t kSupplyLightObject = 1198;
constexpr std::int32_t kCrateGlowTextureBase = 319;
constexpr std::int32_t kNoDraw = -1;
constexpr std::uint8_t kWarnedCrateKind = 0x1;
constexpr std::uint8_t kWarnedMoon = 0x2;
// The signs are changed where it is used: one hatch turns about (-x, y, z), the other about (x, y,
// -z).
constexpr float kHatchPivot[3] = {0.735223f, 0.163461f, 2.73584f};
constexpr float kCrateScale = 2.5f;
constexpr float kCrateGlowOffset = -1.8f;
constexpr float kCrateGlowScale = 3.7f;
constexpr float kMoonScale = 80.0f;
constexpr std::int32_t kMoonDays = 30;

Mat4 objects_times(const Mat4& m, const Mat4& next)
{
    // Matrix-stack order: next applies first, in m's frame.
    Mat4 out;
    mat4_multiply(out, next, m);
    return out;
}

Mat4 objects_translated(const Mat4& m, float x, float y, float z)
{
    Mat4 t;
    return objects_times(m, mat4_translation(t, x, y, z));
}

Mat4 objects_turned_y(const Mat4& m, float angle)
{
    Mat4 r;
    return objects_times(m, mat4_rotation_y(r, angle));
}

Mat4 objects_turned_z(const Mat4& m, float angle)
{
    Mat4 r;
    return objects_times(m, mat4_rotation_z(r, angle));
}

Mat4 objects_scaled(const Mat4& m, float s)
{
    Mat4 k;
    return objects_times(m, mat4_scale(k, s, s, s));
}

float objects_blend(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Each bit covers a whole sort of problem, not one value: after crate kind 12 is logged, a bad
// kind 15 stays silent. The bits live in objects, so the silence lasts across frames.
void objects_warn_once(StageObjects& objects, std::uint8_t bit, const char* what, std::int32_t value)
{
    if ((objects.warned & bit) != 0)
        return;
    objects.warned |= bit;
    SDL_Log("stage objects: %s %d names nothing; not drawn", what, value);
}

void props_draw(const StageObjects& objects, const SceneCamera& view, std::vector<SceneDrawRecord>& list,
                float t)
{
    for (const PropDrawRecord& prop : objects.props) {
        if (prop.visible == 0)
            continue;
        Mat4 previous;
        Mat4 current;
        std::copy(std::begin(prop.previous), std::end(prop.previous), previous.begin());
        std::copy(std::begin(prop.current), std::end(prop.current), current.begin());
        Mat4 m;
        stage_object_draw(objects, prop.model, mat4_lerp(m, previous, current, t), 2, 0, view, list, kNoDraw,
                          kNoDraw, kNoDraw);
    }
}

void supply_craft_draw(const StageObjects& objects, const SceneCamera& view,
                       std::vector<SceneDrawRecord>& list, float t)
{
    const std::int32_t state = objects.craft_state;
    // States 0, 6 and 7 show no craft. State 4 below draws a single wreck model in place of the
    // separate parts.
    if (state == 0 || state == 6 || state == 7 || objects.tables == nullptr)
        return;
    const StagePropTables& tables = *objects.tables;
    const int n = objects.night;
    Mat4 m;
    mat4_lerp(m, objects.craft_previous, objects.craft_current, t);
    if (state == 4) {
        stage_object_draw(objects, tables.craft_wreck_models[n], m, 8, 0x2000000, view, list, kNoDraw,
                          kNoDraw, kNoDraw);
        return;
    }
    // Only state 3 has the hatches moving. In the other drawn states the angle is 0, so the two
    // translations around each turn cancel and the hatches sit on the body's matrix.
    const float a = state == 3 ? objects_blend(objects.hatch_previous, objects.hatch, t) : 0.0f;
    const float(&p)[3] = kHatchPivot;
    stage_object_draw(objects, tables.craft_body_models[n], m, 8, 0x3000000, view, list, kNoDraw, kNoDraw,
                      kNoDraw);
    // Read from the last call inwards: the vertex is shifted so the hinge lies at the origin,
    // turned, then shifted back. Changing that order would swing the hatch about the body's
    // origin.
    const Mat4 hatch_a = objects_translated(objects_turned_z(objects_translated(m, -p[0], p[1], p[2]), -a),
                                            p[0], -p[1], -p[2]);
    stage_object_draw(objects, tables.craft_hatch_a_models[n], hatch_a, 8, 0x2000000, view, list, kNoDraw,
                      kNoDraw, kNoDraw);
    // The same hinge turn on the opposite side, with x and z mirrored and the angle reversed so
    // the two hatches move against each other.
    const Mat4 hatch_b =
        objects_translated(objects_turned_z(objects_translated(m, p[0], p[1], -p[2]), a), -p[0], -p[1], p[2]);
    stage_object_draw(objects, tables.craft_hatch_b_models[n], hatch_b, 8, 0x2000000, view, list, kNoDraw,
                      kNoDraw, kNoDraw);
    if (n != 0) {
        // The level is repeated in the three low bytes: 0.5 gives 127, so 0x7F7F7F. A negative
        // level gives 0, and the level is expected to be at most 1, since a larger one would spill
        // into the next byte.
        const std::int32_t g = objects.craft_light >= 0.0f ? std::int32_t(255.0f * objects.craft_light) : 0;
        const std::int32_t colour = objects.craft_light >= 0.0f ? (g | g << 8 | g << 16) : 0;
        stage_object_draw(objects, kSupplyLightObject, m, 8, 0x2000020, view, list, kNoDraw, kNoDraw, colour);
    }
    // Turned in the craft's own frame, so the rotor's axis tilts with the body.
    const Mat4 rotor = objects_turned_y(m, -objects_blend(objects.rotor_previous, objects.rotor, t));
    stage_object_draw(objects, tables.craft_rotor_models[n], rotor, 8, 0x2000000, view, list, kNoDraw,
                      kNoDraw, kNoDraw);
}

std::int32_t crate_glow_colour(std::int32_t kind, float blink)
{
    // Kinds up to 3, 4 to 6, and 7 upwards share a base colour each. Kinds outside the table also
    // land in one of these, as their glow is still drawn.
    const std::uint32_t base = kind <= 3 ? 0x7070D0u : (kind <= 6 ? 0xA0A0A0u : 0x70D070u);
    // Alpha swings between 0 and 96. The base colours leave the top byte empty, so adding is the
    // same as packing: a sine of 0.5 gives 48, and kind 0 becomes 0x307070D0.
    const auto alpha = std::uint32_t(std::fabs(std::sin(blink)) * 96.0f);
    return std::int32_t(base + (alpha << 24));
}

void objects_set_colours(std::vector<SceneDrawRecord>& list, std::size_t from, std::int32_t colour)
{
    for (std::size_t i = from; i < list.size(); ++i)
        list[i].colour = colour;
}

void crates_draw(StageObjects& objects, const SceneCamera& view, const Vec3f& eye,
                 std::vector<SceneDrawRecord>& list, float t)
{
    for (int k = 0; k < StageObjects::kCrates; ++k) {
        if (objects.crate_active[k] == 0)
            continue;
        const Vec3f p{objects_blend(objects.crate_previous[k][0], objects.crate_current[k][0], t),
                      objects_blend(objects.crate_previous[k][1], objects.crate_current[k][1], t),
                      objects_blend(objects.crate_previous[k][2], objects.crate_current[k][2], t)};
        const std::int32_t kind = objects.crate_kind[k];
        // A restored record or an edited table can name any kind: only the table's ten are drawn.
        if (kind < 0 || kind >= StagePropTables::kCrateKinds) {
            objects_warn_once(objects, kWarnedCrateKind, "crate kind", kind);
        } else if (objects.tables != nullptr) {
            Mat4 at;
            // Models are stored in pairs per kind, so kind 3 at night reads entry 7. This relies
            // on night being 0 or 1.
            stage_object_draw(objects, objects.tables->crate_models[kind * 2 + objects.night],
                              objects_scaled(mat4_translation(at, p.x, p.y, p.z), kCrateScale), 2, 0, view,
                              list, kNoDraw, kNoDraw, kNoDraw);
        }
        Mat4 b;
        billboard_matrix_build(b, p, eye, kCrateGlowOffset);
        // Remembered so that only the records of this glow are recoloured, not what is already in
        // the list.
        const std::size_t from = list.size();
        part_draw_prepare(objects.glow_quad, objects.glow_mesh, kCrateGlowTextureBase,
                          objects_scaled(b, kCrateGlowScale), 9, 0x8020, view, list);
        objects_set_colours(list, from, crate_glow_colour(kind, objects.crate_blink[k]));
    }
}

void moon_draw(StageObjects& objects, const SceneCamera& view, const Vec3f& eye,
               std::vector<SceneDrawRecord>& list)
{
    if (objects.night == 0 || objects.tables == nullptr)
        return;
    // Two neighbouring selectors share a district: 4 and 5 both give 2.
    const std::int32_t district = objects.selector / 2;
    if (district < 0 || district >= 4) {
        objects_warn_once(objects, kWarnedMoon, "moon district", district);
        return;
    }
    const StagePropTables::Point& point = objects.tables->moon_points[district];
    // A day before the first counts back from the end of the thirty.
    const std::int32_t day = ((objects.day % kMoonDays) + kMoonDays) % kMoonDays;
    Mat4 b;
    billboard_matrix_build(b, Vec3f{point[0], point[1], point[2]}, eye, 0.0f);
    const std::size_t from = list.size();
    // The day picks the moon's texture and wraps both ways, so day 31 uses entry 1 and day -1 uses
    // entry 29.
    part_draw_prepare(objects.glow_quad, objects.glow_mesh, objects.tables->moon_textures[day],
                      objects_scaled(b, kMoonScale), 9, 0x2008020, view, list);
    objects_set_colours(list, from, -1);
}

} // namespace

void stage_dynamics_draw(StageObjects& objects, Renderer& renderer, const SceneCamera& view, const Vec3f& eye,
                         std::vector<SceneDrawRecord>& list, float t)
{
    props_draw(objects, view, list, t);
    supply_craft_draw(objects, view, list, t);
    crates_draw(objects, view, eye, list, t);
    moon_draw(objects, view, eye, list);
    sky_craft_draw(objects, renderer, view, list, t);
}

void stage_object_draw(const StageObjects& objects, std::int32_t number, const Mat4& transform,
                       std::int32_t layer, std::int32_t flags, const SceneCamera& view,
                       std::vector<SceneDrawRecord>& list, std::int32_t mesh_override,
                       std::int32_t texture_override, std::int32_t colour)
{
    // A missing number adds no record and logs nothing, so callers can pass table values without
    // checking them first.
    const auto found = objects.objects.find(number);
    if (found == objects.objects.end())
        return;
    // The set and object indexes from the map are used as they are, so the map must be kept in
    // step with the loaded sets.
    const LoadedModelSet& set = objects.sets[std::size_t(found->second.set)];
    const auto index = std::size_t(found->second.object);
    const ModelObject& object = set.set.objects[index];
    std::int32_t mesh = mesh_override;
    if (mesh < 0)
        mesh = index < set.meshes.mesh_ids.size() ? set.meshes.mesh_ids[index] : -1;
    const std::size_t from = list.size();
    part_draw_prepare(object, mesh, set.texture_base, transform, layer, flags, view, list);
    // Written even when the arguments are -1, so these values replace whatever part_draw_prepare
    // put in the records.
    for (std::size_t i = from; i < list.size(); ++i) {
        list[i].texture_override = texture_override;
        list[i].colour = colour;
    }
}
