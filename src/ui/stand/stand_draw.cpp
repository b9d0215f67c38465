/*
 * Turns the stand's machines into two draw lists, whole machines and loose parts, and hands them
 * to the scene's build hook as separate passes. model_stand_draw gathers the items from the
 * stand's state, and model_stand_draw_items sets up camera and light and sends each item down the
 * whole or the parts path. Stand coordinates have z opposite to the scene's: the whole path
 * negates z and yaw by hand, while the parts path mirrors the finished matrix. Drawing also moves
 * a pending load forward.
 */
#include "ui/stand/stand_draw.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "model/fighter_part_draws.h"
#include "model/matrix_stack.h"
#include "model/part_draw_prepare.h"
#include "model/scene_matrices.h"
#include "render/renderer_ui_scale.h"
#include "ui/stand/model_stand.h"
#include "ui/stand/stand_load.h"
#include "ui/ui.h"

namespace {

constexpr std::int32_t kStandPoseClip = 28;
constexpr std::int32_t kStandPoseSteps = 44;
constexpr std::int32_t kStandPassWhole = 4;
constexpr std::int32_t kStandPassParts = 2;
constexpr std::int32_t kStandOverlayFlags = 0x400;
constexpr std::uint32_t kStandPartFlags = 0x18040000u;
constexpr std::int32_t kStandSpreadB = 6;
// single_grow counts up to this many steps for full size; a count of 6 draws the part at 6 / 15 =
// 0.4.
constexpr float kStandDrawGrowSteps = 15.0f;
constexpr float kStandGrowHeight = 4.0f;
constexpr float kStandFov = 52.0f;
constexpr Vec3f kStandEye = {0.0f, 2.0f, 12.0f};
// The order a single part is picked in when its machine holds several.
constexpr std::int32_t kStandSingleOrder[] = {kPartBody, kPartLeg,   kPartBackB,
                                              kPartArmB, kPartBackA, kPartArmA};

bool stand_part_drawable(const SceneFighter& machine, std::size_t part)
{
    return machine.part_present[part] != 0 && !machine.part_meshes[part].mesh_ids.empty();
}

// Scales the place's direction to length 1 and flips its z: (0, 3, 4) becomes (0, 0.6, -0.8). A
// zero vector keeps StandLight's default direction, which avoids a division by zero.
StandLight stand_light(const ModelStand& stand)
{
    StandLight light;
    const std::array<float, 3>& d = stand.light_dirs[std::size_t(stand.place)];
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (length > 0.0f)
        light.direction = {d[0] / length, d[1] / length, -(d[2] / length)};
    light.colours = {{{1.0f, 1.0f, 1.0f, 0.0f}, {0.25f, 0.25f, 0.25f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}};
    for (std::array<float, 5>& lamp : light.lamps)
        lamp = {0.0f, -1000.0f, 0.0f, 0.0f, 0.01f}; // far below the scene
    // Both tables are borrowed from the stand, so the light must not outlive them.
    light.light_table = stand.blank_light_table.data();
    light.lamp_table = stand.blank_lamp_table.data();
    light.count = 0;
    return light;
}

// The whole machine: moved first, then turned about the vertical axis through the origin.
void stand_whole_add(const ModelStand& stand, const StandDrawItem& item, const SceneCamera& camera,
                     PoseBuffer& pose, std::vector<SceneDrawRecord>& records, std::vector<DrawItem>& whole,
                     std::vector<DrawItem>& parts)
{
    // The minus sign follows from the flipped z, which reverses turns about the vertical axis. A
    // yaw of 0 gives a half turn.
    const float a = std::numbers::pi_v<float> - item.yaw;
    Mat4 turn;
    Mat4 move;
    Mat4 world;
    mat4_rotation_y(turn, a);
    mat4_translation(move, item.x, item.y, -item.z);
    // mat4_multiply applies its second argument first, so the move precedes the turn. Swapped, the
    // machine would turn on its own spot instead of swinging about the origin.
    mat4_multiply(world, move, turn);
    // The pose repeats every 44 updates: update 45 shows step 1 again.
    stand.scene.pose(*item.machine, kStandPoseClip, world, float(stand.update_count % kStandPoseSteps), pose);

    records.clear();
    fighter_nodes_collect(*item.machine, pose, camera.eye, records, true);
    // The list already holds earlier machines' items, so the heading is set from this index on and
    // theirs is left alone.
    const std::size_t first = whole.size();
    stand.scene.items(records, camera.view, whole);
    for (std::size_t i = first; i < whole.size(); ++i)
        whole[i].heading = a;

    // The record buffer is used again for the overlay, whose items join the parts list and so are
    // built in the second pass.
    records.clear();
    fighter_overlay_parts_add(*item.machine, pose, kStandPassParts, kStandOverlayFlags, -1, records);
    stand.scene.items(records, camera.view, parts);
}

} // namespace

void model_stand_draw(Ui& ui, ModelStand& stand)
{
    // One entry is enough for the main place, since the single part and the main machine exclude
    // each other; the rest are for the slots.
    std::array<StandDrawItem, 1 + ModelStand::kSlots> items{};
    std::int32_t count = 0;
    const std::array<float, 5>& row = stand.places[std::size_t(stand.place)];
    if (stand.single_machine != nullptr) {
        StandDrawItem& item = items[std::size_t(count++)];
        item.machine = stand.single_machine;
        item.x = row[0];
        item.y = row[1];
        item.z = row[2];
        item.yaw = stand.single_yaw;
        item.fit_row = stand.single_fit_row;
        item.scale = float(stand.single_grow) / kStandDrawGrowSteps;
    } else if (stand.machine != nullptr) {
        StandDrawItem& item = items[std::size_t(count++)];
        item.machine = stand.machine;
        item.x = stand.machine_pos[0];
        item.y = stand.machine_pos[1];
        item.z = stand.machine_pos[2];
        item.yaw = stand.machine_yaw;
        // Spread 0 selects spread_a. Without this branch spread stays -1 and the machine is drawn
        // whole.
        if (stand.machine_as_parts) {
            item.spread = 0;
            item.mask = stand.part_mask;
        }
    }
    for (const StandSlot& slot : stand.slots) {
        if (!slot.shown || slot.machine == nullptr)
            continue;
        StandDrawItem& item = items[std::size_t(count++)];
        item.machine = slot.machine;
        item.x = slot.pos[0];
        item.y = slot.pos[1];
        item.z = slot.pos[2];
        item.yaw = slot.yaw;
    }
    model_stand_draw_items(ui, stand, items.data(), count);
}

void model_stand_draw_items(Ui& ui, ModelStand& stand, const StandDrawItem* items, std::int32_t count)
{
    // Runs ahead of the early returns, so a load advances even while there is nothing to draw.
    model_stand_begin_load(ui, stand);
    if (count <= 0 || items == nullptr || ui.renderer == nullptr || !stand.ready)
        return;
    if (!stand.scene.pose || !stand.scene.items || !stand.scene.build)
        return;

    StandView view;
    view.renderer = ui.renderer;
    view.textures = &stand.textures;
    view.texture_names = &stand.texture_names;
    const float aspect = renderer_ui_scale(*ui.renderer, 0.0f, 0.0f, 640.0f, 480.0f);
    camera_view_matrix_build(view.camera, kStandEye, std::numbers::pi_v<float>, 0.0f, aspect, kStandFov,
                             0.0f);
    // View first, then projection, in mat4_multiply's argument order.
    mat4_multiply(view.view_projection, view.camera.view, view.camera.projection);
    view.light = stand_light(stand);

    // Per-call buffers: nothing but the machines outlives the draw.
    auto pose = std::make_unique<PoseBuffer>();
    std::vector<SceneDrawRecord> records;
    std::vector<DrawItem> whole;
    std::vector<DrawItem> parts;
    for (std::int32_t k = 0; k < count; ++k) {
        const StandDrawItem& item = items[k];
        if (item.machine == nullptr)
            continue;
        // With both selectors negative the item is a whole machine; either one set sends it to the
        // parts path.
        if (item.spread < 0 && item.fit_row < 0)
            stand_whole_add(stand, item, view.camera, *pose, records, whole, parts);
        else
            model_stand_draw_parts(stand, item, parts);
    }

    // The whole pass is built even when its list is empty, and before the parts pass.
    view.pass = kStandPassWhole;
    stand.scene.build(view, whole, ui);
    if (!parts.empty()) {
        view.pass = kStandPassParts;
        stand.scene.build(view, parts, ui);
    }
    ui.model_shown = true;
}

// Position and yaw go onto the stack unflipped, because model_stand_draw_part does the mirroring.
// If both selectors are set, spread wins over fit_row.
void model_stand_draw_parts(const ModelStand& stand, const StandDrawItem& item, std::vector<DrawItem>& list)
{
    if (item.machine == nullptr)
        return;
    const SceneFighter& machine = *item.machine;
    MatrixStack stack;
    matrix_stack_load_identity(stack);
    matrix_stack_translate(stack, item.x, item.y, item.z);
    matrix_stack_rotate_y(stack, item.yaw);

    if (item.spread >= 0) {
        // Six values per part: an offset in columns 0 to 2 and a yaw in column 4. Part 2 reads
        // values 12, 13, 14 and 16.
        const std::array<float, ModelStand::kSpreadValues>& s =
            item.spread == kStandSpreadB ? stand.spread_b : stand.spread_a;
        for (std::size_t k = 0; k < kFighterPartCount; ++k) {
            if (!item.mask[k])
                continue;
            // Each part starts from the machine's own matrix, so every push needs its pop; a
            // masked part is skipped before the push.
            matrix_stack_push(stack);
            matrix_stack_translate(stack, s[6 * k], s[6 * k + 1], s[6 * k + 2]);
            matrix_stack_rotate_y(stack, s[6 * k + 4]);
            matrix_stack_scale(stack, item.scale, item.scale, item.scale);
            if (stand_part_drawable(machine, k))
                model_stand_draw_part(machine, std::int32_t(k), matrix_stack_top(stack), list);
            matrix_stack_pop(stack);
        }
        return;
    }
    if (item.fit_row < 0 || std::size_t(item.fit_row) >= stand.part_places.size())
        return;
    std::int32_t part = -1;
    // Takes the first part present in the order, whether or not it has meshes. If it has none,
    // nothing is drawn.
    for (const std::int32_t k : kStandSingleOrder) {
        if (machine.part_present[std::size_t(k)] != 0) {
            part = k;
            break;
        }
    }
    if (part < 0)
        return;
    const std::array<float, 6>& row = stand.part_places[std::size_t(item.fit_row)];
    // The part grows about the point 4 units up.
    matrix_stack_translate(stack, 0.0f, kStandGrowHeight, 0.0f);
    // At scale 0.4 a point at height 4 stays there, while one at height 0 sits at 4 - 4 x 0.4 =
    // 2.4.
    matrix_stack_scale(stack, item.scale, item.scale, item.scale);
    matrix_stack_translate(stack, 0.0f, -kStandGrowHeight, 0.0f);
    // The last call acts on the part first: it is turned about x, then y, then z, and then moved
    // by the row's offset. Reordering the turns would change how it stands.
    matrix_stack_translate(stack, row[0], row[1], row[2]);
    matrix_stack_rotate_z(stack, row[5]);
    matrix_stack_rotate_y(stack, row[4]);
    matrix_stack_rotate_x(stack, row[3]);
    if (!machine.part_meshes[std::size_t(part)].mesh_ids.empty())
        model_stand_draw_part(machine, part, matrix_stack_top(stack), list);
}

// Mirroring on both sides carries the matrix into the scene's z direction without turning the mesh
// inside out: a move by (1, 2, 3) becomes (1, 2, -3), and a turn about y changes sign.
void model_stand_draw_part(const SceneFighter& machine, std::int32_t part, const Mat4& matrix,
                           std::vector<DrawItem>& list)
{
    if (part < 0 || std::size_t(part) >= kFighterPartCount)
        return;
    const std::size_t k = std::size_t(part);
    // Both lists are read with front() below, which is undefined on an empty one.
    if (machine.part_sets[k].objects.empty() || machine.part_meshes[k].mesh_ids.empty())
        return;
    Mat4 mirror;
    mat4_scale(mirror, 1.0f, 1.0f, -1.0f);
    Mat4 inner;
    Mat4 world;
    mat4_multiply(inner, mirror, matrix); // matrix x S
    mat4_multiply(world, inner, mirror);  // S x matrix x S
    const std::size_t first = list.size();
    part_draw_prepare(machine.part_sets[k].objects.front(), machine.part_meshes[k].mesh_ids.front(), 0, world,
                      kStandPassParts, kStandPartFlags, kMat4Identity, list);
    // Only the items just added get this machine's paint; those before first may belong to other
    // machines.
    for (std::size_t i = first; i < list.size(); ++i)
        list[i].texture_override = machine.paint_texture;
}
