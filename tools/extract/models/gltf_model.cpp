/*
 * Turns a parsed model set into glTF JSON and a binary buffer and writes both to disk.
 * write_model_gltf runs the stages in order: gltf_build_document fills a GltfDocument object by
 * object, gltf_document_text joins its lists into one text, then the two files are written. The
 * lists hold finished JSON fragments whose position is their glTF index, so entries are appended
 * and never moved. The buffer size, the unlit flag and the sampler and texture maps are shared by
 * all objects, so the text can be made only after the build is complete.
 */
#include "extract/models/gltf_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "setup/extract_write.h"

namespace extract {

namespace {

constexpr std::int32_t kGltfRepeat = 10497;
constexpr std::int32_t kGltfMirroredRepeat = 33648;
constexpr std::int32_t kGltfClampToEdge = 33071;

constexpr std::uint32_t kSectionUnlit = 0x100;
constexpr std::uint32_t kSectionBlend = 0x200;
constexpr std::uint32_t kSectionDoubleSided = 0x800;
constexpr std::uint32_t kSectionMask = 0x4000;
constexpr std::uint32_t kLayerBlend = 0x40;

// Repeat wins when both bits are set, and with neither bit the texture clamps to its edge. The
// caller passes the bit pair of one axis: layer 0x18 gives repeat for S (0x10) and mirrored repeat
// for T (0x08).
std::int32_t gltf_wrap(std::uint32_t layer, std::uint32_t repeat, std::uint32_t mirror)
{
    if (layer & repeat) {
        return kGltfRepeat;
    }
    return (layer & mirror) ? kGltfMirroredRepeat : kGltfClampToEdge;
}

// Converted z: the sign bit inverted.
std::string gltf_flipped_vec3_text(const float v[3])
{
    const float flipped[3] = {v[0], v[1], gltf_flip_sign(v[2])};
    return gltf_vec3_text(flipped);
}

std::string gltf_index_list(const std::vector<std::int32_t>& list)
{
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i != 0) {
            out += ',';
        }
        out += std::to_string(list[i]);
    }
    return out;
}

// The texture index a section wears, or -1.
std::int32_t gltf_section_texture(GltfDocument& document, const ModelSection& section,
                                  const ModelGltfInfo& info)
{
    // Stays -1 without a texture folder, so the range test below covers that case too. With
    // part_colour the section's own tex[0] is ignored.
    std::int32_t number = -1;
    if (!info.texture_folder.empty()) {
        number = info.part_colour ? 0 : section.tex[0];
    }
    if (number < 0 || number >= info.texture_count) {
        return -1;
    }
    // One sampler per distinct wrap pair serves the whole document and is created at first use.
    // The push comes before the emplace, since the stored index is the new size minus one.
    const std::pair<std::int32_t, std::int32_t> wraps = {gltf_wrap(section.layer[0], 0x10, 0x04),
                                                         gltf_wrap(section.layer[0], 0x20, 0x08)};
    auto sampler = document.sampler_ids.find(wraps);
    if (sampler == document.sampler_ids.end()) {
        document.samplers.push_back(
            "{\"magFilter\":9729,\"minFilter\":9987,\"wrapS\":" + std::to_string(wraps.first) +
            ",\"wrapT\":" + std::to_string(wraps.second) + "}");
        sampler = document.sampler_ids.emplace(wraps, static_cast<std::int32_t>(document.samplers.size() - 1))
                      .first;
    }
    // The key pairs the picture with its sampler, so one picture worn with two wrap modes becomes
    // two textures. Each also adds its own image entry, which keeps images and textures equally
    // long.
    const std::pair<std::int32_t, std::int32_t> key = {number, sampler->second};
    auto texture = document.texture_ids.find(key);
    if (texture == document.texture_ids.end()) {
        char path[256];
        std::snprintf(path, sizeof path, "%s/%02d.png", info.texture_folder.c_str(),
                      static_cast<int>(number));
        document.images.push_back(std::string("{\"uri\":\"") + path + "\"}");
        document.textures.push_back("{\"source\":" + std::to_string(document.images.size() - 1) +
                                    ",\"sampler\":" + std::to_string(sampler->second) + "}");
        texture =
            document.texture_ids.emplace(key, static_cast<std::int32_t>(document.textures.size() - 1)).first;
    }
    return texture->second;
}

// Builds the JSON piece by piece, so a brace closed here may belong to an object opened several
// steps earlier. It may also set document.unlit_used, from which gltf_document_text declares the
// extension.
std::string gltf_material_text(GltfDocument& document, std::size_t object, std::size_t index,
                               const ModelSection& section, std::int32_t texture, bool part_colour)
{
    std::string text = "{\"name\":\"object" + std::to_string(object) + "_section" + std::to_string(index) +
                       "\",\"pbrMetallicRoughness\":{\"metallicFactor\":0,\"roughnessFactor\":1";
    if (texture >= 0) {
        text += ",\"baseColorTexture\":{\"index\":" + std::to_string(texture) + "}";
    }
    text += '}';
    if (section.flags & kSectionDoubleSided) {
        text += ",\"doubleSided\":true";
    }
    // Mask takes precedence: flags 0x4200 give MASK although the blend bit is set too. Without the
    // mask bit, the section flag or the bit in layer[0] is enough for BLEND; otherwise the key is
    // left out, which glTF reads as opaque.
    if (section.flags & kSectionMask) {
        text += ",\"alphaMode\":\"MASK\",\"alphaCutoff\":0.5";
    } else if ((section.flags & kSectionBlend) || (section.layer[0] & kLayerBlend)) {
        text += ",\"alphaMode\":\"BLEND\"";
    }
    if (section.flags & kSectionUnlit) {
        text += ",\"extensions\":{\"KHR_materials_unlit\":{}}";
        document.unlit_used = true;
    }
    text += ",\"extras\":{\"flags\":" + std::to_string(section.flags) + ",\"layer\":[";
    for (int i = 0; i < 4; ++i) {
        text += (i ? "," : "") + std::to_string(section.layer[i]);
    }
    text += "],\"tex\":[";
    for (int i = 0; i < 4; ++i) {
        text += (i ? "," : "") + std::to_string(section.tex[i]);
    }
    text +=
        "],\"ambient\":" + std::to_string(section.ambient) + ",\"power\":" + gltf_float_text(section.power) +
        ",\"center\":" + gltf_flipped_vec3_text(section.center) + ",\"half\":" + gltf_vec3_text(section.half);
    if (part_colour) {
        text += ",\"part_colour\":true";
    }
    text += "}}";
    return text;
}

// Which nodes sit on a parent ring (a self-parent included). Such a node goes in no
// children list: the file format forbids node loops, and its reader refuses them.
std::vector<bool> gltf_nodes_on_rings(const std::vector<ModelNode>& nodes)
{
    const std::size_t count = nodes.size();
    std::vector<bool> on_ring(count, false);
    std::vector<std::uint8_t> state(count, 0); // 0 unseen, 1 on the current walk, 2 settled
    std::vector<std::size_t> walk;
    // Follows parent links from each unseen node until a root, a parent number out of range or a
    // node already visited. Each node enters a walk once, so long chains are not walked again.
    for (std::size_t start = 0; start < count; ++start) {
        std::size_t k = start;
        walk.clear();
        while (state[k] == 0) {
            state[k] = 1;
            walk.push_back(k);
            const std::int32_t parent = nodes[k].parent;
            if (parent < 0 || static_cast<std::size_t>(parent) >= count) {
                break;
            }
            k = static_cast<std::size_t>(parent);
        }
        // State 2 at k means the walk ran into an earlier one, whose nodes are already decided.
        // With parents 0 to 1, 1 to 2 and 2 to 1, the walk is 0, 1, 2 and stops with k at 1, so 1
        // and 2 are marked while 0, which merely leads there, is not.
        if (state[k] == 1) {
            // The walk came back to a node of its own: from there on it is the ring.
            bool ring = false;
            for (const std::size_t w : walk) {
                ring = ring || w == k;
                if (ring) {
                    on_ring[w] = true;
                }
            }
        }
        for (const std::size_t w : walk) {
            state[w] = 2;
        }
    }
    return on_ring;
}

// Writes the buffer blocks first, then a material and a primitive text per section, then the nodes
// that use them. Material, mesh and node numbers run on through the document, while
// document.primitives is reset here and indexed by this object's section numbers.
void gltf_add_object(GltfDocument& document, std::size_t i, const ModelObject& object,
                     const ModelGltfInfo& info)
{
    const VertexAccessors attributes = gltf_write_vertex_streams(document.buffer, object);
    const std::int32_t index_view = gltf_write_index_block(document.buffer, object);
    const std::string attribute_text =
        "{\"attributes\":{\"POSITION\":" + std::to_string(attributes.position) +
        ",\"NORMAL\":" + std::to_string(attributes.normal) +
        ",\"COLOR_0\":" + std::to_string(attributes.colour) +
        ",\"TEXCOORD_0\":" + std::to_string(attributes.uv) + "}";
    document.primitives.assign(object.sections.size(), std::string());
    for (std::size_t j = 0; j < object.sections.size(); ++j) {
        const ModelSection& section = object.sections[j];
        const std::int32_t texture = gltf_section_texture(document, section, info);
        const std::size_t material = document.materials.size();
        document.materials.push_back(gltf_material_text(document, i, j, section, texture, info.part_colour));
        // Without vertices there is no accessor to name: the section draws nothing.
        if (attributes.position < 0) {
            continue;
        }
        std::string primitive = attribute_text;
        if (index_view >= 0 && section.triangle_count != 0) {
            primitive += ",\"indices\":" + std::to_string(gltf_add_index_accessor(document.buffer, index_view,
                                                                                  section.first_triangle,
                                                                                  section.triangle_count));
        }
        primitive += ",\"material\":" + std::to_string(material) + ",\"mode\":4}";
        document.primitives[j] = std::move(primitive);
    }

    // The object's node takes the next free index and its tree follows directly. With 5 nodes
    // already present the object is node 5 and its tree node 2 is node 8. The children lists use
    // these numbers before the nodes exist, so the pushes below must keep this order.
    const std::int32_t object_node = static_cast<std::int32_t>(document.nodes.size());
    const std::size_t count = object.nodes.size();
    const std::vector<bool> on_ring = gltf_nodes_on_rings(object.nodes);
    std::vector<std::int32_t> roots;
    std::vector<std::vector<std::int32_t>> children(count);
    for (std::size_t m = 0; m < count; ++m) {
        const std::int32_t parent = object.nodes[m].parent;
        const std::int32_t index = object_node + 1 + static_cast<std::int32_t>(m);
        // The test for a negative parent comes first, so a root is listed whatever its on_ring
        // entry says. A node that joins no list is still written below, which keeps the numbering
        // intact.
        if (parent < 0) {
            roots.push_back(index);
        } else if (static_cast<std::size_t>(parent) < count && !on_ring[m]) {
            children[static_cast<std::size_t>(parent)].push_back(index);
        }
    }

    // Object 2 of a set with first_slot 10 has slot 12.
    const std::int32_t slot = info.first_slot >= 0 ? info.first_slot + static_cast<std::int32_t>(i) : -1;
    std::string text = "{\"name\":\"object" + std::to_string(i);
    if (info.first_slot >= 0) {
        text += " slot" + std::to_string(slot);
    }
    text += "\",\"extras\":{\"object\":" + std::to_string(i) +
            ",\"centre\":" + gltf_flipped_vec3_text(object.centre) +
            ",\"flags\":" + std::to_string(object.flags) + ",\"slot\":" + std::to_string(slot) + "}";
    if (!roots.empty()) {
        text += ",\"children\":[" + gltf_index_list(roots) + "]";
    }
    text += '}';
    document.nodes.push_back(std::move(text));
    document.scene_roots.push_back(object_node);

    for (std::size_t k = 0; k < count; ++k) {
        const ModelNode& node = object.nodes[k];
        std::string out = "{\"name\":\"node" + std::to_string(k) +
                          "\",\"translation\":" + gltf_flipped_vec3_text(node.translation) +
                          ",\"rotation\":" + gltf_rotation_text(node.euler) +
                          ",\"scale\":" + gltf_vec3_text(node.scale);
        if (!children[k].empty()) {
            out += ",\"children\":[" + gltf_index_list(children[k]) + "]";
        }
        if (node.section_count > 0) {
            std::string list;
            // Only the numbers inside the object's sections count, so a huge count walks no further.
            const std::int64_t first = node.first_section;
            // Cuts the range to the sections that exist: first 2 with count 5 in an object of 4
            // sections gives 2 and 3. The sum is formed in 64 bits, so large stored values do not
            // wrap.
            const std::int64_t begin = std::max<std::int64_t>(first, 0);
            const std::int64_t end = std::min<std::int64_t>(
                first + node.section_count, static_cast<std::int64_t>(document.primitives.size()));
            for (std::int64_t s = begin; s < end; ++s) {
                const std::string& primitive = document.primitives[static_cast<std::size_t>(s)];
                if (primitive.empty()) {
                    continue;
                }
                if (!list.empty()) {
                    list += ',';
                }
                list += primitive;
            }
            // A mesh needs a primitive: a node that draws none gets no mesh.
            if (!list.empty()) {
                document.meshes.push_back("{\"name\":\"object" + std::to_string(i) + "_node" +
                                          std::to_string(k) + "\",\"primitives\":[" + list + "]}");
                out += ",\"mesh\":" + std::to_string(document.meshes.size() - 1);
            }
        }
        // The same sign flips as in gltf_rotation_text, so these angles agree with the rotation
        // above. The section numbers below go out as stored, not cut to the range used for the
        // mesh.
        const float euler[3] = {gltf_flip_sign(node.euler[0]), gltf_flip_sign(node.euler[1]), node.euler[2]};
        out += ",\"extras\":{\"index\":" + std::to_string(k) + ",\"flags\":" + std::to_string(node.flags) +
               ",\"euler\":" + gltf_vec3_text(euler) +
               ",\"first_section\":" + std::to_string(node.first_section) +
               ",\"section_count\":" + std::to_string(node.section_count) +
               ",\"opaque_count\":" + std::to_string(node.opaque_count) +
               ",\"middle_count\":" + std::to_string(node.middle_count) +
               ",\"center\":" + gltf_flipped_vec3_text(node.center) +
               ",\"half\":" + gltf_vec3_text(node.half) + "}}";
        document.nodes.push_back(std::move(out));
    }
}

bool gltf_write_whole(const std::string& path, const void* data, std::size_t size)
{
    return write_file_in_place(path, std::string_view(static_cast<const char*>(data), size));
}

} // namespace

// Mirroring z reverses turns about x and y but not about z, hence the two flips. The quaternion,
// ordered x, y, z, w, applies the x turn first, then y, then z. Angles are in radians: a stored z
// angle of pi/2 gives about (0, 0, 0.7071, 0.7071), the same angle about x about (-0.7071, 0, 0,
// 0.7071).
std::string gltf_rotation_text(const float euler[3])
{
    const float a = gltf_flip_sign(euler[0]);
    const float b = gltf_flip_sign(euler[1]);
    const float c = euler[2];
    const float ha = a * 0.5f, hb = b * 0.5f, hc = c * 0.5f;
    // The sines are taken in float, the products and sums in double, and each component is rounded
    // to float once; another mix of types can change the last digits written.
    const double sa = sinf(ha), ca = cosf(ha);
    const double sb = sinf(hb), cb = cosf(hb);
    const double sc = sinf(hc), cc = cosf(hc);
    const float q[4] = {
        static_cast<float>(sa * (cb * cc) + ca * ((-sc) * sb)),
        static_cast<float>(ca * (cc * sb) + sa * (cb * sc)),
        static_cast<float>(ca * (cb * sc) - (cc * sb) * sa),
        static_cast<float>(ca * (cb * cc) - sa * ((-sc) * sb)),
    };
    return "[" + gltf_float_text(q[0]) + "," + gltf_float_text(q[1]) + "," + gltf_float_text(q[2]) + "," +
           gltf_float_text(q[3]) + "]";
}

void gltf_build_document(GltfDocument& document, const ModelSet& set, const ModelGltfInfo& info)
{
    // The whole buffer at once: each object adds its blocks and at most 2 bytes of padding.
    std::size_t bytes = 0;
    // A vertex costs 36 bytes over its four streams and an index 2, so 10 vertices with 15 indices
    // reserve 360 + 30 + 2 = 392.
    for (const ModelObject& object : set.objects) {
        bytes += 36 * object.vertices.size() + 2 * object.indices.size() + 2;
    }
    document.buffer.bytes.reserve(bytes);
    for (std::size_t i = 0; i < set.objects.size(); ++i) {
        gltf_add_object(document, i, set.objects[i], info);
    }
}

std::string gltf_document_text(const GltfDocument& document, const ModelGltfInfo& info,
                               std::string_view bin_name)
{
    // Each part before the nodes ends in a comma, and the nodes part closes the whole object, so
    // it has to stay last.
    std::string text =
        "{\"asset\":{\"version\":\"2.0\",\"generator\":\"gs_extract (gravelstorm tools/extract)\"},\n";
    if (document.unlit_used) {
        text += "\"extensionsUsed\":[\"KHR_materials_unlit\"],\n";
    }
    text += "\"extras\":{\"asset\":" + std::to_string(info.asset) +
            ",\"first_slot\":" + std::to_string(info.first_slot) +
            ",\"frame\":\"original space with z negated\"},\n";
    text += "\"scene\":0,\"scenes\":[{\"nodes\":[" + gltf_index_list(document.scene_roots) + "]}],\n";
    text += "\"buffers\":[{\"uri\":\"";
    text += bin_name;
    text += "\",\"byteLength\":" + std::to_string(document.buffer.bytes.size()) + "}],\n";
    if (!document.buffer.views.empty()) {
        text += "\"bufferViews\":[" + gltf_join_items(document.buffer.views) + "],\n";
        text += "\"accessors\":[" + gltf_join_items(document.buffer.accessors) + "],\n";
    }
    if (!document.meshes.empty()) {
        text += "\"meshes\":[" + gltf_join_items(document.meshes) + "],\n";
        text += "\"materials\":[" + gltf_join_items(document.materials) + "],\n";
    }
    // gltf_section_texture fills these three lists together, so testing one is enough.
    if (!document.images.empty()) {
        text += "\"images\":[" + gltf_join_items(document.images) + "],\n";
        text += "\"samplers\":[" + gltf_join_items(document.samplers) + "],\n";
        text += "\"textures\":[" + gltf_join_items(document.textures) + "],\n";
    }
    text += "\"nodes\":[" + gltf_join_items(document.nodes) + "]}\n";
    return text;
}

bool write_model_gltf(const std::string& path, const ModelSet& set, const ModelGltfInfo& info,
                      std::string& error)
{
    GltfDocument document;
    gltf_build_document(document, set, info);
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot starts an extension only after the last slash: out/tank.gltf gives out/tank.bin, and
    // out.d/tank gives out.d/tank.bin. The JSON gets just tank.bin, because the URI is resolved
    // relative to the .gltf.
    const std::string stem =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
    const std::string bin_path = stem + ".bin";
    const std::string bin_name = slash == std::string::npos ? bin_path : bin_path.substr(slash + 1);
    const std::string text = gltf_document_text(document, info, bin_name);
    // The .bin goes first, and when it fails the .gltf is not touched. The message names path in
    // both cases.
    if (!gltf_write_whole(bin_path, document.buffer.bytes.data(), document.buffer.bytes.size()) ||
        !gltf_write_whole(path, text.data(), text.size())) {
        error = "can't write " + path;
        return false;
    }
    return true;
}

} // namespace extract
