#pragma once

#include <cstdint>

#include "render/image_record.h"

struct RendererCore;

// Stores the texture in the last freed slot, or at the end, tagged with the scope; its id.
std::int32_t texture_table_insert(RendererCore& core, const ImageRecord& record, std::int32_t scope);
// Queue the slot's objects for destruction after the next frame fence and free its id. Empty
// slots, ids out of range and texture 0 are left alone.
void mesh_slot_release(RendererCore& core, std::int32_t id);
void texture_slot_release(RendererCore& core, std::int32_t id);
// Destroys what was released; after images it resets the descriptor pool, so no cached set
// names a destroyed view. False when the frame and draw sets cannot be had again.
bool renderer_destroy_released(RendererCore& core);
