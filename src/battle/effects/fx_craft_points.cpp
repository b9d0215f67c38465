/*
 * Turns the craft's fixed-point transform into a matrix and carries a table of craft-space points
 * through it to say where emitters stand and which way they face. craft_group_start starts the
 * missing emitters of a group at such points, and craft_family_points begins its chain of places
 * from one of them. Both read the matrices stored in FxCraft, so craft_matrix_refresh has to run
 * before them for the craft's current place to count.
 */
#include "battle/effects/fx_craft_points.h"

#include "battle/effects/emitter_handles.h"
#include "battle/effects/fx_orientation.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "model/mat4_transform.h"
#include "model/scene_matrices.h"
#include "model/vec3_ops.h"
#include "world/world.h"

namespace {

struct CraftPointRow {
    Vec3f offset;
    Vec3f direction;
};

constexpr int kCraftPointRows = 7;
constexpr CraftPointRow kCraftPointRowsTable[kCraftPointRows] = {
    {{-1.65f, 0.14f, -6.12f}, {0.0f, 0.0f, -3.0f}},     {{1.65f, 0.14f, -6.12f}, {0.0f, 0.0f, -3.0f}},
    {{-2.39f, -0.84f, -4.43f}, {-0.36f, -0.41f, 0.0f}}, {{2.39f, -0.84f, -4.43f}, {0.36f, -0.41f, 0.0f}},
    {{0.0f, -0.28f, -1.29f}, {0.0f, -0.64f, 0.0f}},     {{0.0f, -0.5f, -1.7f}, {0.0f, -0.62f, -1.0f}},
    {{0.0f, -0.5f, -1.7f}, {0.0f, -0.62f, -1.0f}},
};
// Row 6 repeats row 5's values, but 5 is group 2's emitter point and 6 only the anchor, so either
// can change alone.
constexpr std::int32_t kCraftFamilyAnchor = 6;

constexpr Vec3f kCraftFamilyFixedPoints[3] = {
    {98.5118f, 7.9257f, 18.0496f}, {106.7f, 28.0f, 28.6f}, {117.5908f, 15.4518f, 18.9555f}};

struct CraftGroup {
    std::int32_t set;
    std::int32_t first_point;
    std::int32_t point_count;
};
constexpr CraftGroup kCraftGroups[3] = {{46, 0, 2}, {47, 2, 3}, {48, 5, 1}};

} // namespace

CraftPointPlace craft_point(const FxState& fx, std::int32_t point)
{
    const CraftPointRow& row = kCraftPointRowsTable[point >= 0 && point < kCraftPointRows ? point : 0];
    const FxCraft& craft = fx.craft;
    Mat4 turn = craft.craft_matrix;
    // With the translation cleared, the direction is only turned by the craft and not shifted by
    // its position.
    turn[12] = 0.0f;
    turn[13] = 0.0f;
    turn[14] = 0.0f;
    CraftPointPlace place;
    place.position = point_transform_project(row.offset, craft.craft_matrix);
    place.previous = point_transform_project(row.offset, craft.craft_previous_matrix);
    place.direction = vec3_normalize(point_transform_project(row.direction, turn));
    return place;
}

CraftFamilyPlaces craft_family_points(const FxState& fx)
{
    const CraftPointPlace anchor = craft_point(fx, kCraftFamilyAnchor);
    CraftFamilyPlaces places;
    places.positions[0] = anchor.position;
    places.previous[0] = anchor.previous;
    places.direction = anchor.direction;
    for (int k = 1; k < CraftFamilyPlaces::kFamilies; ++k) {
        // Each family starts from the one before, so a fixed point carries on down the chain: with
        // codes 1 and -1, family 1 goes to the second fixed point and family 2 stays there with
        // it.
        places.positions[k] = places.positions[k - 1];
        places.previous[k] = places.previous[k - 1];
        const std::int32_t code = fx.craft.family_codes[k - 1];
        if (code >= 0 && code <= 2) {
            places.positions[k] = kCraftFamilyFixedPoints[code];
            places.previous[k] = kCraftFamilyFixedPoints[code];
        }
    }
    return places;
}

void craft_group_start(FxState& fx, std::int32_t group, const EmitterSetStart& start)
{
    if (group < 0 || group > 2)
        return;
    const CraftGroup& g = kCraftGroups[group];
    for (std::int32_t point = g.first_point; point < g.first_point + g.point_count; ++point) {
        EmitterHandle& handle = fx.craft.craft_emitters[point];
        // A running emitter is left alone, so repeated calls fill only the empty points. If start
        // gives kNoEmitter, the point is tried again on the next call.
        if (handle != kNoEmitter)
            continue;
        const CraftPointPlace place = craft_point(fx, point);
        const EmitterHandle h = start(fx.emitter_system, g.set, place.position, place.previous);
        Mat4 turn;
        emitter_set_matrix(fx.emitter_system, h, fx_orientation(turn, 0, place.direction));
        handle = h;
    }
}

void craft_group_start(FxState& fx, std::int32_t group)
{
    craft_group_start(fx, group, emitter_set_start_default());
}

void craft_matrix_refresh(FxState& fx, const World& world)
{
    const SupplyCraft& craft = world.stage.craft;
    FixedFrame frame;
    for (int k = 0; k < 3; ++k) {
        frame.x_axis[k] = craft.rotation[0][k];
        frame.y_axis[k] = craft.rotation[1][k];
        frame.z_axis[k] = craft.rotation[2][k];
        frame.origin[k] = craft.frame_position[k];
    }
    Mat4 m;
    // The previous matrix is not touched; a caller that needs the last one must copy it before
    // this overwrites it.
    fx.craft.craft_matrix = mat4_mirror_z(mat4_from_fixed(m, frame));
}
