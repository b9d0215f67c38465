/*
 * Writes the camera and root curves of the scenes as text, one block per table row in use.
 * scene_cameras_text walks the rows and hands the two addresses of each to scene_append_camera and
 * scene_append_root. Both set up an XbeCurveReader and let the curve writers move it along, so
 * curves must be read in the order they are stored. Camera curves keep their values, while root
 * curves have y and z negated.
 */
#include "extract/scenes/scene_cameras_text.h"

#include "base/append_formatted.h"
#include "extract/scenes/xbe_curve_reader.h"
#include "extract/tables/sexp_table.h"

namespace extract {

namespace {

constexpr int kSceneCameraCurves = 8; // roll, fov, eye x y z, target x y z
constexpr std::uint32_t kRootRotate = 0x0700;
constexpr std::uint32_t kRootTranslate = 0x00E0;

constexpr const char* kSceneCamerasComment =
    ";; (scene STATE (relative 0|1) (camera (duration TICKS) (curves roll fov eye-x eye-y\n"
    ";; eye-z target-x target-y target-z)) (root (flags F) (rotate x y z) (translate x y z)))\n"
    ";; Camera z curves are already the port frame's z (retail reads them negated, the port\n"
    ";; frame negates z); the root track's signs are the motion family's (rotate and translate\n"
    ";; (x, -y, -z)).";

void scene_append_camera(std::string& text, const XbeImage& xbe, std::uint32_t camera)
{
    // Up to 66 bytes with the most negative duration and an 8-digit address; none is cut.
    append_formatted<96>(text, "\n  (camera (duration %d) (address 0x%x)\n    (curves",
                         xbe_read_i32(xbe, camera), camera);
    // Already in the port frame: the game negates z as it reads them, so they stay unscaled.
    XbeCurveReader reader{xbe, xbe_read_u32(xbe, camera + 8), xbe_read_u32(xbe, camera + 12)};
    // Each call leaves the reader at the next curve, so none of the eight can be skipped or
    // reordered without giving the others wrong data.
    for (int k = 0; k < kSceneCameraCurves; ++k) {
        text += "\n      ";
        text += write_curve(reader, 1.0f);
    }
    text += "))";
}

void scene_append_root(std::string& text, const XbeImage& xbe, std::uint32_t root)
{
    const std::uint32_t flags = xbe_read_u32(xbe, root + 4);
    append_formatted<64>(text, "\n  (root (flags 0x%x) (address 0x%x)", flags, root);
    // One reader for both groups: the translation curves follow the rotation ones.
    XbeCurveReader reader{xbe, xbe_read_u32(xbe, root + 8), xbe_read_u32(xbe, root + 12)};
    // One set bit of the mask is enough for all three curves. With flags 0x00E0 there is no rotate
    // group, the reader hasn't moved, and the translate curves are read from the start of the
    // track.
    if ((flags & kRootRotate) != 0) {
        text += write_curve_set(reader, "rotate", 1.0f, -1.0f, -1.0f);
    }
    if ((flags & kRootTranslate) != 0) {
        text += write_curve_set(reader, "translate", 1.0f, -1.0f, -1.0f);
    }
    text += ")";
}

} // namespace

std::string scene_cameras_text(const XbeImage& xbe, std::int32_t& scenes)
{
    std::string text = kSceneCamerasComment;
    scenes = 0;
    for (std::int32_t i = 0; i < kSceneCameraRowCount; ++i) {
        const std::uint32_t row = kSceneCameraRows + kSceneCameraRowSize * static_cast<std::uint32_t>(i);
        const std::uint32_t camera = xbe_read_u32(xbe, row);
        const std::uint32_t root = xbe_read_u32(xbe, row + 4);
        // An empty row is left out, but the later ones keep their numbers, since the state written
        // is the row index and not the running count.
        if (camera == 0 && root == 0) {
            continue;
        }
        ++scenes;
        append_formatted<48>(text, "\n(scene 0x%x (relative %u)", static_cast<unsigned>(i),
                             static_cast<unsigned>(xbe_read_u8(xbe, row + 8)));
        if (camera != 0) {
            scene_append_camera(text, xbe, camera);
        }
        if (root != 0) {
            scene_append_root(text, xbe, root);
        }
        text += ")";
    }
    return text;
}

bool write_scene_cameras(TablesContext& context)
{
    std::int32_t scenes = 0;
    // This has to be finished before the write call, which takes the count it sets. Nested as an
    // argument it could run after scenes was read, because C++ leaves the order of arguments open.
    const std::string text = scene_cameras_text(context.xbe, scenes);
    return write_sexp_table(context, "scene_cameras", "scene_camera_rows", kSceneCameraRows, scenes, text);
}

} // namespace extract
