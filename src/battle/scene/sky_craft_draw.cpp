/*
 * Draws the sky craft between two simulation ticks by blending its previous and current matrix,
 * tilt and propeller angle. It goes through a day or night table of parts, gives each part the
 * body's matrix or that of a wing turned about its hinge, and passes it to stage_object_draw with
 * the draw list. Night adds propellers and one more body part. The screens' texture coordinates
 * are rewritten in their meshes before the parts are drawn, at most once per tick.
 */
#include "battle/scene/sky_craft_draw.h"

#include <cstdint>
#include <span>

#include "battle/scene/stage_dynamics_draw.h"
#include "battle/scene/stage_matrices.h"
#include "battle/scene/stage_objects.h"
#include "model/mat4.h"
#include "render/renderer_meshes.h"

namespace {

constexpr std::int32_t kSkyOffState = 5;
constexpr std::int32_t kSkyNone = -1;
constexpr float kSkyWingPivot = 40.2f;
// Share of the texture's width a scrolling screen shows at a time.
constexpr float kSkyStripWidth = 0.1f;
constexpr std::int32_t kSkyScrollingTextures = 3;
constexpr std::int32_t kScreenOnFlags = 0x2000000;
constexpr std::int32_t kScreenOffFlags = 0x2080000;

// One row of the draw table: object, which transform, layer, flags and what it wears.
enum class SkyFrame { body, right, left };
// plain passes no override, faded passes the light's colour, and screen takes its mesh, texture
// and flags from the screen state, so the flags in its table rows are not used.
enum class SkyLook { plain, faded, screen };
struct SkyPart {
    std::int32_t number;
    SkyFrame frame;
    std::int32_t layer;
    std::int32_t flags;
    SkyLook look;
};

constexpr SkyPart kDayParts[] = {
    {1214, SkyFrame::body, 2, 0x2000000, SkyLook::plain},
    {1224, SkyFrame::body, 2, 0x2000020, SkyLook::faded},
    {1216, SkyFrame::right, 2, 0x2000000, SkyLook::plain},
    {1219, SkyFrame::right, 8, 0x2000020, SkyLook::faded},
    {1218, SkyFrame::right, 8, 0, SkyLook::screen},
    {1217, SkyFrame::right, 2, 0x2000000, SkyLook::plain},
    {1220, SkyFrame::left, 2, 0x2000000, SkyLook::plain},
    {1223, SkyFrame::left, 8, 0x2000020, SkyLook::faded},
    {1222, SkyFrame::left, 8, 0, SkyLook::screen},
    {1221, SkyFrame::left, 8, 0x2000000, SkyLook::plain},
};
constexpr SkyPart kNightParts[] = {
    {1229, SkyFrame::body, 2, 0x2000000, SkyLook::plain},
    {1239, SkyFrame::body, 2, 0x2000020, SkyLook::faded},
    {1231, SkyFrame::right, 2, 0x2000000, SkyLook::plain},
    {1234, SkyFrame::right, 8, 0x2000020, SkyLook::faded},
    {1233, SkyFrame::right, 8, 0, SkyLook::screen},
    {1235, SkyFrame::left, 2, 0x2000000, SkyLook::plain},
    {1238, SkyFrame::left, 8, 0x2000020, SkyLook::faded},
    {1237, SkyFrame::left, 8, 0, SkyLook::screen},
};
// By night, then right and left. The numbers must match the screen rows of the part tables, since
// the draw picks the mesh by comparing them.
constexpr std::int32_t kScreens[2][2] = {{1218, 1222}, {1233, 1237}};
constexpr std::int32_t kDayTail = 1215;
constexpr std::int32_t kNightTail = 1230;
constexpr std::int32_t kNightKeel = 1232;
constexpr std::int32_t kPropellers[4] = {1225, 1226, 1227, 1228};
constexpr std::int32_t kPropellerFlags[4] = {0, 0, 0x2000000, 0x2000000};
constexpr float kPropellerAt[4][3] = {
    {3.06f, -9.16f, -13.33f}, {-2.67f, -9.16f, 3.96f}, {3.24f, -9.16f, 20.97f}, {-4.54f, -9.16f, 38.55f}};

Mat4 sky_times(const Mat4& m, const Mat4& next)
{
    // mat4_multiply takes the transform applied first as its first factor, so next acts in m's own
    // frame, before m.
    Mat4 out;
    mat4_multiply(out, next, m);
    return out;
}

// m · translation (x, 0, 0) · rotation z (angle) · translation (-x, 0, 0): a wing turned
// about its hinge.
Mat4 sky_wing(const Mat4& m, float x, float angle)
{
    // The hinge itself stays put: for x = 40.2, a point there goes to 0, is not moved by the turn,
    // and goes back to 40.2.
    Mat4 a;
    Mat4 r;
    Mat4 b;
    return sky_times(sky_times(sky_times(m, mat4_translation(a, x, 0, 0)), mat4_rotation_z(r, angle)),
                     mat4_translation(b, -x, 0, 0));
}

const ModelObject* sky_screen_object(const StageObjects& objects, std::int32_t number)
{
    const auto found = objects.objects.find(number);
    if (found == objects.objects.end())
        return nullptr;
    return &objects.sets[std::size_t(found->second.set)].set.objects[std::size_t(found->second.object)];
}

void sky_screens_rewrite(StageObjects& objects, Renderer& renderer)
{
    const SkyCraft& craft = objects.sky_craft;
    // Lit with texture 0 to 2 at scroll 0.25, the strip runs from u 0.25 to 0.35; otherwise u runs
    // from 0 to 1.
    const bool strip = craft.screen_on != 0 && craft.screen_texture < kSkyScrollingTextures;
    const float b = strip ? craft.screen_scroll : 0.0f;
    const float a = strip ? craft.screen_scroll + kSkyStripWidth : 1.0f;
    for (int i = 0; i < 2; ++i) {
        const ModelObject* screen = sky_screen_object(objects, kScreens[objects.night][i]);
        if (screen == nullptr || objects.screen_meshes[i] < 0)
            continue;
        // A copy, so the model keeps its own coordinates; the first four vertices are taken as the
        // quad's corners, two at b and then two at a.
        std::vector<ModelVertex> vertices = screen->vertices;
        if (vertices.size() > 3) {
            const float uv[4][2] = {{b, 0}, {b, 1}, {a, 0}, {a, 1}};
            for (int k = 0; k < 4; ++k) {
                vertices[std::size_t(k)].uv[0] = uv[k][0];
                vertices[std::size_t(k)].uv[1] = uv[k][1];
            }
        }
        renderer_update_buffer(
            renderer, objects.screen_meshes[i],
            {reinterpret_cast<const std::uint8_t*>(vertices.data()), vertices.size() * sizeof(ModelVertex)});
    }
}

} // namespace

void sky_craft_draw(StageObjects& objects, Renderer& renderer, const SceneCamera& view,
                    std::vector<SceneDrawRecord>& list, float t)
{
    SkyCraft& craft = objects.sky_craft;
    if (craft.state == kSkyOffState)
        return;
    Mat4 m;
    mat4_lerp(m, craft.previous, craft.current, t);
    const float w = craft.previous_tilt + (craft.tilt - craft.previous_tilt) * t;
    // Light 0.5 gives 0x7FFFFFFF: white with 127 in the top byte. The negative half of the sine
    // leaves that byte 0, which also avoids casting a negative number to unsigned.
    const std::uint32_t faded =
        craft.light >= 0.0f ? 0xFFFFFFu + (std::uint32_t(craft.light * 255.0f) << 24) : 0xFFFFFFu;
    const std::int32_t c = std::int32_t(faded);

    const bool on = craft.screen_on != 0;
    std::int32_t screen_texture = kSkyNone;
    if (on && craft.screen_texture >= 0 && craft.screen_texture < StageObjects::kScreenTextures)
        screen_texture = objects.screen_textures[craft.screen_texture];
    const std::int32_t screen_flags = on ? kScreenOnFlags : kScreenOffFlags;

    // Cleared after the rewrite, so further draws in the same tick do not upload the same vertices
    // again.
    if (craft.refresh != 0) {
        sky_screens_rewrite(objects, renderer);
        craft.refresh = 0;
    }

    const Mat4 right = sky_wing(m, kSkyWingPivot, -w);
    const Mat4 left = sky_wing(m, -kSkyWingPivot, w);
    const bool night = objects.night != 0;
    const std::span<const SkyPart> parts = night ? std::span<const SkyPart>(kNightParts) : kDayParts;
    for (const SkyPart& part : parts) {
        const Mat4& at = part.frame == SkyFrame::body ? m : (part.frame == SkyFrame::right ? right : left);
        switch (part.look) {
        case SkyLook::plain:
            stage_object_draw(objects, part.number, at, part.layer, part.flags, view, list, kSkyNone,
                              kSkyNone, kSkyNone);
            break;
        case SkyLook::faded:
            stage_object_draw(objects, part.number, at, part.layer, part.flags, view, list, kSkyNone,
                              kSkyNone, c);
            break;
        case SkyLook::screen:
            stage_object_draw(objects, part.number, at, part.layer, screen_flags, view, list,
                              objects.screen_meshes[part.number == kScreens[objects.night][0] ? 0 : 1],
                              screen_texture, kSkyNone);
            break;
        }
    }
    if (night) {
        // previous_propeller may lie below 0 just after a wrap, so the blend keeps turning the
        // same way.
        const float turn = craft.previous_propeller + (craft.propeller - craft.previous_propeller) * t;
        for (int i = 0; i < 4; ++i) {
            Mat4 to;
            Mat4 r;
            // The turn is applied first, about the propeller's own origin, then the offset, then
            // the body's matrix; with turn and offset swapped, the propellers would circle the
            // body's axis.
            const Mat4 at = sky_times(sky_times(m, mat4_translation(to, kPropellerAt[i][0],
                                                                    kPropellerAt[i][1], kPropellerAt[i][2])),
                                      mat4_rotation_y(r, -turn));
            stage_object_draw(objects, kPropellers[i], at, 8, kPropellerFlags[i], view, list, kSkyNone,
                              kSkyNone, kSkyNone);
        }
    }
    // The tail and the night keel take the body's matrix, so the wings' tilt does not reach them.
    stage_object_draw(objects, night ? kNightTail : kDayTail, m, 9, 0, view, list, kSkyNone, kSkyNone,
                      kSkyNone);
    if (night)
        stage_object_draw(objects, kNightKeel, m, 8, 0x2000000, view, list, kSkyNone, kSkyNone, kSkyNone);
}
