/*
 * Turns effect models and quads into draw items. Each of these draws picks its object and mesh,
 * mirrors the matrix in z, lets part_draw_prepare append to items and then tints what was added by
 * its index range. The item list may already hold other items, so the size taken before the append
 * is what keeps their tints unchanged.
 */
#include "battle/effects/fx_draw_records.h"

#include "battle/effects/fx_assets.h"
#include "battle/effects/fx_space.h"
#include "battle/scene/model/part_draw_prepare.h"

namespace {

constexpr std::uint32_t kDrawRecordsTint = 0x20u;
// The plain quad's 0x20 with 0x200 added.
constexpr std::uint32_t kDrawRecordsFacing = 0x220u;
constexpr std::uint32_t kDrawRecordsSecondQuad = 0x8000u;

void draw_records_tint(std::vector<DrawItem>& items, std::size_t first, std::int32_t tint)
{
    for (std::size_t i = first; i < items.size(); ++i)
        items[i].tint = tint;
}

} // namespace

void billboards_build_vertices(const std::vector<Billboard>& billboards, const Mat4& view,
                               std::vector<BillboardVertex>& out, float t)
{
    // No particle reaches the screen yet.
    (void)billboards;
    (void)view;
    (void)t;
    out.clear();
}

void fx_model_draw(const FxAssets& assets, std::int32_t model, const Mat4& matrix, std::int32_t bucket,
                   std::uint32_t draw_flags, std::int32_t tint, const Mat4& view,
                   std::vector<DrawItem>& items)
{
    for (const FxObjectRef& ref : assets.objects) {
        if (ref.id != model)
            continue;
        // The first reference with the id decides: if its set or object index is out of range,
        // nothing is drawn and later references with the same id are not tried.
        if (ref.model_set < 0 || std::size_t(ref.model_set) >= assets.model_sets.size())
            return;
        const LoadedModelSet& set = assets.model_sets[std::size_t(ref.model_set)];
        if (ref.object < 0 || std::size_t(ref.object) >= set.set.objects.size())
            return;
        const std::size_t k = std::size_t(ref.object);
        // The mesh list may be shorter than the object list; an object past its end goes on with
        // mesh -1.
        const std::int32_t mesh = k < set.meshes.mesh_ids.size() ? set.meshes.mesh_ids[k] : -1;
        const std::size_t first = items.size();
        part_draw_prepare(set.set.objects[k], mesh, set.texture_base, mat4_mirror_z(matrix), bucket,
                          draw_flags, view, items);
        draw_records_tint(items, first, tint);
        return;
    }
}

void fx_quad_draw(const FxAssets& assets, std::int32_t texture, const Mat4& matrix, std::uint32_t draw_flags,
                  std::int32_t tint, std::int32_t bucket, const Mat4& view, std::vector<DrawItem>& items)
{
    if (assets.quad_mesh < 0)
        return;
    // Draw flag 0x8000 chooses the second quad and stays in the flags passed on.
    const ModelObject& quad = assets.quad[(draw_flags & kDrawRecordsSecondQuad) != 0 ? 1 : 0];
    const std::size_t first = items.size();
    part_draw_prepare(quad, assets.quad_mesh, texture, mat4_mirror_z(matrix), bucket,
                      draw_flags | kDrawRecordsTint, view, items);
    draw_records_tint(items, first, tint);
}

void fx_facing_quad_draw(const FxAssets& assets, std::int32_t texture, const Mat4& matrix,
                         std::uint32_t draw_flags, std::int32_t tint, std::int32_t bucket, const Mat4& view,
                         const Vec3f& eye, std::vector<DrawItem>& items)
{
    if (assets.facing_quad_mesh < 0)
        return;
    const Mat4 facing = mat4_facing(Vec3f{matrix[12], matrix[13], matrix[14]}, eye, 0.0f, 0.0f, 0.0f);
    Mat4 size;
    // Only the diagonal gives the size, so matrix should hold scale and translation alone: a
    // quarter turn about z would put 0 in entries 0 and 5 and flatten the quad.
    mat4_scale(size, matrix[0], matrix[5], matrix[10]);
    Mat4 placed;
    mat4_multiply(placed, size, facing);
    const std::size_t first = items.size();
    part_draw_prepare(assets.facing_quad, assets.facing_quad_mesh, texture, mat4_mirror_z(placed), bucket,
                      draw_flags | kDrawRecordsFacing, view, items);
    draw_records_tint(items, first, tint);
}
