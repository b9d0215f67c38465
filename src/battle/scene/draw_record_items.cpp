/*
 * Turns scene draw records into draw items appended to one shared list. Each record's variant
 * decides the route: a single section is wrapped in an item here, while a whole object is expanded
 * part by part by part_draw_prepare and then patched with the record's own look. Records are taken
 * in order, and items already in the list are left alone.
 */
#include "battle/scene/draw_record_items.h"

#include "model/mat4_inverse.h"
#include "model/part_draw_prepare.h"
#include "model/scene_matrices.h"
#include "packs/cooked_model_set.h"

namespace {

constexpr std::uint32_t kSectionSortKey = 0x150000;

void section_item_add(const SceneDrawRecord& record, const ModelSection& section,
                      std::vector<DrawItem>& items)
{
    DrawItem& item = items.emplace_back();
    item.bucket = record.list_kind;
    item.depth = record.depth;
    item.sort_key = kSectionSortKey;
    // The item points at the record's section rather than copying it, so the model must outlive
    // the list.
    item.primitives = &section;
    item.primitive_count = 1;
    item.mesh = record.mesh;
    item.texture_base = record.texture_base;
    item.texture_override = record.texture_override;
    item.world = record.transform;
    item.draw_flags = std::uint32_t(record.extra);
    item.tint = record.colour;
    item.bounds_centre = {section.center[0], section.center[1], section.center[2]};
    item.bounds_half = {section.half[0], section.half[1], section.half[2]};
}

void object_items_add(const SceneDrawRecord& record, const ModelObject& object, const Mat4& view,
                      std::vector<DrawItem>& items)
{
    if (object.nodes.empty())
        return;
    // The record holds its first part's world matrix; the parts hang from the matrix it was
    // placed by, which that part's local transform undoes.
    Mat4 local;
    part_local_matrix_build(local, object.nodes.front());
    Mat4 undo;
    mat4_affine_inverse(undo, local);
    Mat4 base;
    // The first operand applies first: since transform is local followed by base, undoing local
    // and then applying transform leaves base alone.
    mat4_multiply(base, undo, record.transform);
    // An index rather than a pointer or iterator, because appending may reallocate the vector.
    // Only items from here on belong to this record, so the loop below cannot recolour earlier
    // ones.
    const std::size_t from = items.size();
    part_draw_prepare(object, record.mesh, record.texture_base, base, record.list_kind,
                      std::uint32_t(record.extra), view, items);
    for (std::size_t i = from; i < items.size(); ++i) {
        items[i].texture_override = record.texture_override;
        items[i].tint = record.colour;
    }
}

} // namespace

void draw_record_items(const std::vector<SceneDrawRecord>& records, const Mat4& view,
                       std::vector<DrawItem>& items)
{
    for (const SceneDrawRecord& record : records) {
        if (const ModelSection* const* section = std::get_if<const ModelSection*>(&record.item)) {
            // A variant may hold a null pointer; such a record adds nothing.
            if (*section != nullptr)
                section_item_add(record, **section, items);
        } else if (const ModelObject* const* object = std::get_if<const ModelObject*>(&record.item)) {
            if (*object != nullptr)
                object_items_add(record, **object, view, items);
        }
    }
}
