/*
 * Decodes, encodes and checks the entry that holds a model set. decode_pack_entry drives the load
 * through ModelSetCodec: reset, decode, then validate_model_set, which runs only if the payload
 * was long enough. Inside an object the parts refer to each other by index: indices name vertices,
 * sections name runs of triangles, nodes name their parent and a run of sections. The check covers
 * these references, so a set that loads has them in range.
 */
#include "packs/cooked_model_set.h"

#include "packs/entry_loader.h"

namespace {

struct ModelSetCodec {
    static void reset(CookedModelSet& out) { out = CookedModelSet{}; }
    static void decode(PackEntryReader& reader, CookedModelSet& out)
    {
        decode_model_set_payload(reader, out);
    }
    static bool validate(const CookedModelSet& set, std::string& what)
    {
        return validate_model_set(set, what);
    }
};

// Least payload bytes of an object (slot, centre and four counts) and of a section (its
// fixed fields and the texture name's count).
constexpr std::uint32_t model_object_least_bytes = 4 + 12 + 4 * 4;
// Adds up to 80: flags, layer, tex, ambient, power, the two triangle fields, the count of an empty
// texture name, center and half. A field added to the payload belongs in this sum too.
constexpr std::uint32_t model_section_least_bytes = 4 + 16 + 16 + 4 + 4 + 4 + 4 + 4 + 12 + 12;

// The signs are tested first so that the casts keep the values, and the sum is taken in 64 bits so
// that it cannot wrap. With 6 elements, first 4 and count 2 fit, first 5 and count 2 do not; an
// empty run may start at 6.
bool run_fits(std::int32_t first, std::int32_t count, std::size_t size)
{
    return first >= 0 && count >= 0 &&
           static_cast<std::uint64_t>(first) + static_cast<std::uint64_t>(count) <= size;
}

// Parents already checked in range. Every chain of parents must end at -1; one pass
// with a mark per node keeps this linear.
bool parents_reach_the_object(const std::vector<ModelNode>& nodes)
{
    enum : std::uint8_t { unseen, walking, done };
    std::vector<std::uint8_t> mark(nodes.size(), unseen);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < nodes.size(); ++start) {
        path.clear();
        std::int64_t at = static_cast<std::int64_t>(start);
        // An index outside the nodes ends the walk just as -1 does; the range test in
        // validate_model_set reports it. A node already done is known to lead out, so its chain is
        // not walked again.
        while (at >= 0 && at < static_cast<std::int64_t>(nodes.size()) && mark[at] != done) {
            // The walk has come back to a node of its own path. With parents 1, 0 it goes 0, 1 and
            // meets 0 still walking; with parents 1, 2, -1 it leaves after node 2 and all three
            // become done.
            if (mark[at] == walking) {
                return false;
            }
            mark[at] = walking;
            path.push_back(static_cast<std::size_t>(at));
            at = nodes[at].parent;
        }
        // Marks change to done only after the walk has ended; doing it earlier would hide a loop
        // from the test above.
        for (std::size_t n : path) {
            mark[n] = done;
        }
    }
    return true;
}

} // namespace

void decode_model_set_payload(PackEntryReader& reader, CookedModelSet& out)
{
    out.asset = reader.read_i32();
    out.first_slot = reader.read_i32();
    out.objects.resize(reader.read_record_count(model_object_least_bytes));
    for (ModelObject& object : out.objects) {
        object.slot = reader.read_i32();
        reader.read_block(object.centre, sizeof object.centre);
        reader.read_array(object.vertices);
        reader.read_array(object.indices);
        object.sections.resize(reader.read_record_count(model_section_least_bytes));
        // Sections hold a string, so they are read field by field, while vertices, indices and
        // nodes are plain arrays read whole.
        for (ModelSection& section : object.sections) {
            section.flags = reader.read_u32();
            reader.read_block(section.layer, sizeof section.layer);
            reader.read_block(section.tex, sizeof section.tex);
            section.ambient = reader.read_i32();
            section.power = reader.read_f32();
            section.first_triangle = reader.read_i32();
            section.triangle_count = reader.read_i32();
            section.texture_name = reader.read_string();
            reader.read_block(section.center, sizeof section.center);
            reader.read_block(section.half, sizeof section.half);
        }
        reader.read_array(object.nodes);
    }
}

void encode_model_set_payload(PackEntryWriter& writer, const CookedModelSet& set)
{
    writer.i32(set.asset).i32(set.first_slot).count(set.objects.size());
    for (const ModelObject& object : set.objects) {
        writer.i32(object.slot).block(object.centre, sizeof object.centre);
        writer.array(object.vertices).array(object.indices).count(object.sections.size());
        for (const ModelSection& section : object.sections) {
            writer.u32(section.flags)
                .block(section.layer, sizeof section.layer)
                .block(section.tex, sizeof section.tex);
            writer.i32(section.ambient)
                .f32(section.power)
                .i32(section.first_triangle)
                .i32(section.triangle_count);
            writer.str(section.texture_name);
            writer.block(section.center, sizeof section.center).block(section.half, sizeof section.half);
        }
        writer.array(object.nodes);
    }
}

bool validate_model_set(const CookedModelSet& set, std::string& what)
{
    for (std::size_t o = 0; o < set.objects.size(); ++o) {
        const ModelObject& object = set.objects[o];
        const std::string where = "object " + std::to_string(o);
        for (std::size_t i = 0; i < object.indices.size(); ++i) {
            if (object.indices[i] >= object.vertices.size()) {
                what = where + " index " + std::to_string(i) + " names vertex " +
                       std::to_string(object.indices[i]) + " of " + std::to_string(object.vertices.size());
                return false;
            }
        }
        // Indices left over after the last full three do not count: 8 indices make 2 triangles.
        const std::size_t triangles = object.indices.size() / 3;
        for (std::size_t s = 0; s < object.sections.size(); ++s) {
            const ModelSection& section = object.sections[s];
            if (!run_fits(section.first_triangle, section.triangle_count, triangles)) {
                what = where + " section " + std::to_string(s) + " runs outside its " +
                       std::to_string(triangles) + " triangles";
                return false;
            }
        }
        const std::size_t node_count = object.nodes.size();
        if (!parents_reach_the_object(object.nodes)) {
            what = where + " has a parent loop";
            return false;
        }
        for (std::size_t n = 0; n < node_count; ++n) {
            const ModelNode& node = object.nodes[n];
            const std::string node_where = where + " node " + std::to_string(n);
            if (node.parent < -1 || node.parent >= static_cast<std::int64_t>(node_count)) {
                what = node_where + " has parent " + std::to_string(node.parent) + " of " +
                       std::to_string(node_count);
                return false;
            }
            // A node without sections may have any first_section. A negative count is not zero, so
            // run_fits sees it and refuses it.
            if (node.section_count != 0 &&
                !run_fits(node.first_section, node.section_count, object.sections.size())) {
                what = node_where + " sections run outside its " + std::to_string(object.sections.size()) +
                       " sections";
                return false;
            }
            // Widening one operand makes the sum 64-bit, so two large counts cannot overflow. For
            // 5 sections, 3 opaque and 2 middle pass, 3 and 3 fail; a node with no sections must
            // have 0 for both.
            if (node.opaque_count < 0 || node.middle_count < 0 ||
                static_cast<std::int64_t>(node.opaque_count) + node.middle_count > node.section_count) {
                what = node_where + " groups exceed its " + std::to_string(node.section_count) + " sections";
                return false;
            }
        }
    }
    return true;
}

bool decode_model_set(const PackFile& pack, const PackEntryRecord* entry, std::int32_t id,
                      CookedModelSet& out, std::string& error)
{
    return decode_pack_entry<CookedModelSet, ModelSetCodec>(pack, entry, "model set", id, out, error);
}

bool pack_load_model_set(const PackFile& pack, std::int32_t id, CookedModelSet& out, std::string& error)
{
    return decode_model_set(pack, pack_file_find_by_id(pack, pack_kind_model_set, id), id, out, error);
}
