#pragma once

#include "render/renderer.h"
#include "render/renderer_recorder.h"

namespace qt_test {

// A renderer that was never started, with a recorder: meshes, buffer updates, textures and
// frames are kept in record and get ids as a device would give them.
struct RecordingRenderer {
    RendererRecorder record;
    Renderer renderer;

    RecordingRenderer();
    RecordingRenderer(const RecordingRenderer&) = delete;
    RecordingRenderer& operator=(const RecordingRenderer&) = delete;
};

} // namespace qt_test
