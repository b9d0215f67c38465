/*
 * Builds small, fully predictable pack contents in memory and writes packs to disk for other
 * benchmarks. The model, motion and layout builders depend only on their arguments, so repeated
 * runs work on equal data. They return their results by value and share no state; the pack writer
 * alone touches files, and it takes an already filled builder with the plan that names the pack.
 */
#include "made_up_models.h"

#include <cstdio>
#include <cstdlib>

#include "packs/cook_plan_entry.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/pack_writer.h"

namespace qt_bench {

namespace {

constexpr int kGridWidth = 40;

} // namespace

// Indices are 16-bit, so vertices must not exceed 65536. Zero objects gives an empty set.
CookedModelSet made_up_model_set(std::int32_t id, int objects, int vertices)
{
    CookedModelSet set;
    set.asset = id;
    for (int i = 0; i < objects; ++i) {
        ModelObject object;
        object.slot = i;
        object.vertices.resize(std::size_t(vertices));
        for (int v = 0; v < vertices; ++v) {
            // Vertex 83 lands at x 3, y 2, and the object's number is its z.
            object.vertices[std::size_t(v)].position[0] = float(v % kGridWidth);
            object.vertices[std::size_t(v)].position[1] = float(v / kGridWidth);
            object.vertices[std::size_t(v)].position[2] = float(i);
        }
        // Takes the vertices in threes and leaves a remainder unused: 40 vertices give 13
        // triangles, and vertex 39 belongs to none.
        for (int v = 0; v + 2 < vertices; v += 3)
            object.indices.insert(object.indices.end(),
                                  {std::uint16_t(v), std::uint16_t(v + 1), std::uint16_t(v + 2)});
        ModelSection section;
        section.triangle_count = std::int32_t(object.indices.size() / 3);
        object.sections.push_back(section);
        ModelNode node{};
        // A parent of -1 makes the node a root, and the scale is set because a zeroed one would
        // flatten the object.
        node.parent = -1;
        node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
        node.section_count = 1;
        object.nodes.push_back(node);
        set.objects.push_back(std::move(object));
    }
    return set;
}

MotionSet made_up_motion_set(std::int32_t id)
{
    MotionSet set;
    set.asset = id;
    set.clips = {{MotionTrack{}}};
    return set;
}

LayoutTable made_up_values(const std::string& name, std::size_t count, double value)
{
    LayoutTable table;
    table.name = name;
    table.values.assign(count, value);
    return table;
}

LayoutFile made_up_viewer_layout()
{
    LayoutFile file = {
        made_up_values("model_viewer_places", 35),       made_up_values("model_viewer_cameras", 70),
        made_up_values("model_viewer_spread_a", 288),    made_up_values("model_viewer_spread_b", 252),
        made_up_values("model_viewer_part_places", 318), made_up_values("model_viewer_fit_body", 9),
        made_up_values("model_viewer_fit_leg", 22),      made_up_values("model_viewer_fit_arm", 34),
        made_up_values("model_viewer_fit_back", 37)};
    LayoutTable points;
    // This table fills strings, not values, with eight copies of one name.
    points.name = "model_viewer_class_points";
    points.strings.assign(8, "model_viewer_points_a");
    file.push_back(points);
    return file;
}

void made_up_pack_write(const PackBuilder& pack, const CookPlan& plan, std::size_t k, const std::string& dir,
                        const std::string& data)
{
    std::uint64_t size = 0;
    std::string error;
    if (!write_pack_file(pack, pack_file_path(dir, plan.packs[k].name), data,
                         pack_plan_hash(plan, plan.packs[k]), size, error)) {
        std::fprintf(stderr, "bench: %s\n", error.c_str());
        // Stops at once, so no benchmark goes on to time a pack that wasn't written.
        std::abort();
    }
}

} // namespace qt_bench
