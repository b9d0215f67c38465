/*
 * Points the renderer at its sibling record, so copying is deleted.
 */
#include "battle/scene/support/recording_renderer.h"

namespace qt_test {

RecordingRenderer::RecordingRenderer()
{
    renderer.recorder = &record;
}

} // namespace qt_test
