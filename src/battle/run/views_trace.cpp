/*
 * Formats the developer trace of one captured frame: first a line per view, then a line per
 * present fighter, each ending with the capture's name. The text is only returned, so printing it
 * is up to the caller.
 */
#include "battle/run/views_trace.h"

#include <cstdlib>

#include "base/append_formatted.h"
#include "battle/scene/draw_snapshot.h"

std::string views_trace_text(const SceneView* views, int count, const DrawSnapshot& snapshot,
                             const std::string& shot)
{
    std::string out;
    for (int v = 0; v < count; ++v) {
        const SceneView& view = views[v];
        const CameraPose& c = view.camera;
        append_formatted(out,
                         "views: view %d seat %d rect %.4f %.4f %.4f %.4f eye %.5f %.5f %.5f yaw %.6f "
                         "pitch %.6f roll %.6f fov %.5f of ",
                         v, int(view.seat), double(view.rect[0]), double(view.rect[1]), double(view.rect[2]),
                         double(view.rect[3]), double(c.eye[0]), double(c.eye[1]), double(c.eye[2]),
                         double(c.yaw), double(c.pitch), double(c.roll), double(c.fov));
        // The name is appended on its own, not through the format, so a percent sign in a path is
        // kept as it is.
        out += shot + "\n";
    }
    for (int k = 0; k < kDrawFighterCount; ++k) {
        const FighterDrawRecord& f = snapshot.fighters[k];
        // Absent fighters get no line, but k stays the slot number, so the printed numbers may
        // have gaps.
        if (f.present == 0)
            continue;
        append_formatted(out, "views: fighter %d at %.5f %.5f %.5f yaw %.6f of ", k, double(f.position[0]),
                         double(f.position[1]), double(f.position[2]), double(f.yaw));
        out += shot + "\n";
    }
    return out;
}

bool views_trace_asked()
{
    // Only presence counts, so an empty value also turns the trace on; a change to the environment
    // after the first call has no effect.
    static const bool asked = std::getenv("GRAVELSTORM_DEV_VIEWS") != nullptr;
    return asked;
}
