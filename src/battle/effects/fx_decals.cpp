/*
 * Places ground decals in the fixed slots of fx.decals and ages them. decal_spawn first adds a
 * decal for each flagged fighter, and for the developer switch when its variable is set, then
 * steps every slot once, so a decal placed before that step gets its first frame in the same call.
 * The frame and fade set here are what decals_draw reads.
 */
#include "battle/effects/fx_decals.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/fx_world_fields.h"
#include "model/vec3_ops.h"
#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

constexpr std::int32_t kDecalLife = 30;
constexpr std::uint8_t kDecalWanted = 0x20;
constexpr std::int32_t kDecalReachMargin = 0x3333; // 0.2
constexpr std::uint32_t kDecalFaceKinds = 0x2000;

FxDecal* decal_free_slot(FxState& fx)
{
    for (FxDecal& d : fx.decals)
        if (d.life == 0)
            return &d;
    return nullptr;
}

void decal_place(FxState& fx, const Mat4& matrix)
{
    if (FxDecal* d = decal_free_slot(fx)) {
        d->matrix = matrix;
        d->life = kDecalLife;
    }
}

// Summed in 64 bits and then saturated, so a position near the edge of the 32-bit range cannot
// wrap to the other side.
std::int32_t decal_add_fixed(std::int32_t a, std::int64_t b)
{
    return fixed::saturate32(std::int64_t(a) + b);
}

void decal_dev_spawn(FxState& fx, const World& world, const char* text)
{
    const DecalDevSwitch dev = decal_dev_switch_parse(text);
    const FighterSlot& f = world.fighters[0];
    // The period is checked before the modulo, since 0 would divide by zero.
    if (!fx_present(f) || dev.period <= 0 || fx.update_count % dev.period != 0)
        return;
    const float heading = fixed::to_float(fixed::angle_to_radians16(std::int32_t(f.heading)));
    const Vec3f p = fixed_to_draw_vec3(f.position[0], f.position[1], f.position[2]);
    Mat4 m = kMat4Identity;
    m[12] = p.x + dev.distance * std::sin(heading);
    m[13] = p.y - 0.5f;
    m[14] = p.z - dev.distance * std::cos(heading);
    decal_place(fx, m);
}

void decal_fighter_spawn(FxState& fx, const World& world, const FighterSlot& f)
{
    const std::int32_t s = fx_body_size(f);
    const fixed::Vec3 base{f.position[0], decal_add_fixed(f.position[1], s), f.position[2]};
    const BattleCollisionGrid& grid = world.battle_data->collision;
    const std::int32_t reach = decal_add_fixed(s, kDecalReachMargin);
    const BattleCollisionTriangle* face = nullptr;
    // Off the ground, the lower point is searched first and base only if that finds no face; on
    // the ground, base alone is searched.
    if (!fx_on_ground(f)) {
        const fixed::Vec3 low{
            f.position[0], decal_add_fixed(f.position[1], std::int64_t(fx_base_height(f)) - std::int64_t(s)),
            f.position[2]};
        face = collision_find_face(grid, low, reach, kDecalFaceKinds);
    }
    if (face == nullptr)
        face = collision_find_face(grid, base, reach, kDecalFaceKinds);
    Vec3f x{1.0f, 0.0f, 0.0f};
    Vec3f y{0.0f, 1.0f, 0.0f};
    Vec3f z{0.0f, 0.0f, 1.0f};
    if (face != nullptr) {
        const Vec3f a = fixed_to_draw_vec3(face->v0.x, face->v0.y, face->v0.z);
        const Vec3f c = fixed_to_draw_vec3(face->v1.x, face->v1.y, face->v1.z);
        const Vec3f n = fixed_to_draw_vec3(face->normal.x, face->normal.y, face->normal.z);
        const Vec3f edge = vec3_sub(c, a);
        x = vec3_normalize(edge);
        y = vec3_normalize(n);
        z = vec3_normalize(vec3_cross(edge, n));
    }
    // With no face, y points straight up and the decal lies 2 units below base; with one, it lies
    // 2 units back along the face's normal.
    const Vec3f b = vec3_sub(fixed_to_draw_vec3(base.x, base.y, base.z), vec3_scale(y, 2.0f));
    decal_place(fx, {x.x, x.y, x.z, 0.0f, y.x, y.y, y.z, 0.0f, z.x, z.y, z.z, 0.0f, b.x, b.y, b.z, 1.0f});
}

} // namespace

DecalDevSwitch decal_dev_switch_parse(const char* text)
{
    DecalDevSwitch out;
    // The text "15" sets the period to 15 and keeps the distance of 8; text that does not start
    // with a number keeps both defaults.
    if (text != nullptr)
        (void)std::sscanf(text, "%d,%f", &out.period, &out.distance);
    return out;
}

void decal_add(FxState& fx, const Mat4& matrix)
{
    decal_place(fx, matrix);
}

void decal_spawn(FxState& fx, const World& world)
{
    if (world.battle_data != nullptr) {
        if (const char* text = std::getenv("GRAVELSTORM_DEV_DECAL"))
            decal_dev_spawn(fx, world, text);
        for (const FighterSlot& f : world.fighters)
            if (fx_present(f) && (fx_flags(f) & kDecalWanted) != 0)
                decal_fighter_spawn(fx, world, f);
    }
    for (FxDecal& d : fx.decals) {
        d.frame = -1;
        // A new decal gets frame 0, life 29 and fade 29/30. At life 1 it gets frame 29 and fade 0,
        // and its slot is free again; the next step hides it with frame -1.
        if (d.life > 0) {
            d.frame = kDecalLife - d.life;
            d.life -= 1;
            d.fade = float(d.life) / float(kDecalLife);
        }
    }
}
