/*
 * Gives a record its model-draw values and hands back the same record, not a copy. The colour is
 * reset on each call, so a caller that wants a tint must set it afterwards.
 */
#include "model/draw_record_fill.h"

namespace {

constexpr std::int32_t kModelItemKind = 1;
constexpr std::int32_t kUntinted = -1;

} // namespace

SceneDrawRecord& draw_record_fill(SceneDrawRecord& record, SceneDrawItem item, std::int32_t mesh,
                                  std::int32_t texture_override, const Mat4& transform, std::int32_t extra)
{
    record.item = item;
    record.kind = kModelItemKind;
    record.mesh = mesh;
    record.reserved = 0;
    record.texture_override = texture_override;
    record.transform = transform;
    record.extra = extra;
    record.colour = kUntinted;
    return record;
}
