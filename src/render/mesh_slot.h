#pragma once

#include "render/buffer_record.h"

// One mesh: a slot whose vertex buffer is null is empty; a live mesh may have no index buffer.
struct MeshSlot {
    BufferRecord vertices;
    BufferRecord indices;
};
