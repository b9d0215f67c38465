/*
 * Turns one glTF or binary glTF model into a CookedModelSet. cook_model runs its checks in a fixed
 * order, each relying on the ones before: nesting and array counts on the raw JSON, parsing,
 * buffer names and sizes, loading, alignment, cgltf's validation. After that, each root node of
 * the first scene becomes a ModelObject holding the nodes listed between it and the next root, so
 * the order of nodes in the file carries meaning. Values glTF has no field for come from the
 * extras text. A failure returns before set is touched.
 */
#include "cook/readers/model_cook.h"

#include <cgltf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <SDL3/SDL_log.h>

#include "base/plain_name.h"
#include "cook/readers/gltf_extras.h"
#include "sexp/regular_file.h"

namespace {

constexpr std::uint32_t kGlbMagic = 0x46546C67; // "glTF"
// 12 bytes of file header and 8 of chunk header, so the JSON length sits at byte 12 and the text
// starts at byte 20.
constexpr std::size_t kGlbHeaderBytes = 20;     // file header, then the JSON chunk's length and type

// What a buffer read says when it fails, for the cook's line.
struct BufferReads {
    // cgltf's read callback can return nothing but a result code, so the detailed message travels
    // back to cook_model through user_data.
    std::string error;
};

// Reads exactly the bytes a buffer declares from a regular file: a FIFO or a device is
// refused without blocking, and no more is asked of the allocator than the bound.
cgltf_result read_buffer_file(const cgltf_memory_options*, const cgltf_file_options* file_options,
                              const char* path, cgltf_size* size, void** data)
{
    BufferReads& reads = *static_cast<BufferReads*>(file_options->user_data);
    const cgltf_size want = size != nullptr ? *size : 0;
    // cgltf passes the buffer's declared length in through size. Zero is refused together with
    // lengths over the bound.
    if (want == 0 || want > kModelBufferBytesMax) {
        reads.error = std::string(path) + ": the model declares a buffer of " + std::to_string(want) +
                      " bytes (at most " + std::to_string(kModelBufferBytesMax) + ")";
        return cgltf_result_data_too_short;
    }
    RegularFileResult why = RegularFileResult::ok;
    const int fd = open_regular_file(path, why);
    if (fd < 0) {
        reads.error = why == RegularFileResult::not_regular ? std::string(path) + ": not a regular file"
                                                            : std::string(path) + ": can't open it";
        return cgltf_result_file_not_found;
    }
    // Comes from malloc because release_buffer_file gives it back with free; the two have to
    // change together.
    auto* bytes = static_cast<char*>(std::malloc(want));
    cgltf_size got = 0;
    // read may deliver fewer bytes than asked, so the loop goes on until all have arrived. An
    // interrupted call is retried; end of file or another error ends the loop with got below want.
    while (bytes != nullptr && got < want) {
        const ssize_t n = ::read(fd, bytes + got, want - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<cgltf_size>(n);
    }
    ::close(fd);
    // A file longer than the declared length is accepted and its tail is not read; a shorter one
    // is refused. *data is set on success alone, so a failed read hands cgltf nothing to release.
    if (bytes == nullptr || got != want) {
        std::free(bytes);
        reads.error = std::string(path) + ": holds " + std::to_string(got) + " of the " +
                      std::to_string(want) + " bytes the model declares";
        return cgltf_result_io_error;
    }
    *data = bytes;
    return cgltf_result_success;
}

void release_buffer_file(const cgltf_memory_options*, const cgltf_file_options*, void* data)
{
    std::free(data);
}

const char* result_text(cgltf_result result)
{
    switch (result) {
    case cgltf_result_success:
        return "success";
    case cgltf_result_data_too_short:
        return "data too short";
    case cgltf_result_unknown_format:
        return "unknown format";
    case cgltf_result_invalid_json:
        return "invalid JSON";
    case cgltf_result_invalid_gltf:
        return "invalid glTF";
    case cgltf_result_invalid_options:
        return "invalid options";
    case cgltf_result_file_not_found:
        return "file not found";
    case cgltf_result_io_error:
        return "read error";
    case cgltf_result_out_of_memory:
        return "out of memory";
    case cgltf_result_legacy_gltf:
        return "legacy glTF";
    default:
        return "unknown error";
    }
}

// Binary glTF stores its integers least significant byte first. The caller guarantees that at + 3
// is inside bytes.
std::uint32_t u32_at(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// The JSON text of a .gltf file, or the JSON chunk of a binary one.
std::string_view json_text(const std::string& bytes)
{
    // Anything without the magic, or too short for both headers, is taken as plain JSON text and
    // left for the parser to judge.
    if (bytes.size() < kGlbHeaderBytes || u32_at(bytes, 0) != kGlbMagic) {
        return bytes;
    }
    // The declared chunk length is cut to the bytes that are there: a 100-byte file claiming 500
    // yields 80. The view points into bytes, which must stay alive while it is used.
    const std::size_t length = std::min<std::size_t>(u32_at(bytes, 12), bytes.size() - kGlbHeaderBytes);
    return std::string_view(bytes).substr(kGlbHeaderBytes, length);
}

} // namespace

// Scans once without recursion, so the depth of the text costs no stack here. {"a":[[1]]} reaches
// depth 3: it passes with max_depth 3 and fails with 2. Brackets inside strings don't count.
bool json_nesting_within(std::string_view text, int max_depth)
{
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                // Skips the escaped character, so \" doesn't end the string.
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_depth) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // An unmatched closing bracket leaves the depth at zero; going negative would hide the
            // same amount of real nesting after it.
            --depth;
        }
    }
    return true;
}

// Returns the count and name of the first oversized array that is a direct member of the top
// object, or an empty string. Elements are counted as the commas at depth 2 plus one, so
// {"nodes":[{},{},{}]} with max 2 gives "3 nodes". Commas inside the elements lie deeper and are
// not counted.
std::string json_array_over(std::string_view text, std::uint64_t max)
{
    int depth = 0;
    std::string_view key;     // the last string of the top object
    std::string_view counted; // the array being counted, empty when none
    std::uint64_t commas = 0;
    // Tells an empty array from one with a single element, as neither has a comma.
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = i + 1;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') {
                    ++i;
                }
            }
            if (depth == 1) {
                // String values of the top object land here too, but an array directly follows its
                // own key, so key is right when a bracket opens. The min covers a string that the
                // end of the text cuts off.
                key = text.substr(start, std::min(i, text.size()) - start);
            }
            // Strings skip the depth 2 test below, so an array's string elements have to be noted
            // here.
            any = any || depth == 2;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            continue;
        }
        if (depth == 2 && !counted.empty()) {
            if (c == ',') {
                ++commas;
            } else if (c != ']') {
                any = true;
            }
        }
        if (c == '[' || c == '{') {
            // Counting starts afresh for each array directly under the top object; objects at that
            // level are walked through but not counted.
            if (depth == 1 && c == '[') {
                counted = key;
                commas = 0;
                any = false;
            }
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
            if (depth == 1 && !counted.empty()) {
                const std::uint64_t count = any ? commas + 1 : 0;
                if (count > max) {
                    return std::to_string(count) + " " + std::string(counted);
                }
                // Without this reset, the commas of a later top-level object, also at depth 2,
                // would be added to the finished array.
                counted = {};
            }
        }
    }
    // An array the text cuts off counts as far as it goes.
    const std::uint64_t count = any ? commas + 1 : 0;
    if (!counted.empty() && count > max) {
        return std::to_string(count) + " " + std::string(counted);
    }
    return {};
}

namespace {

// The first index of a primitive naming a vertex past the primitive's attributes, as
// "mesh 0 primitive 0 index 5 names vertex 9 of 3", with the buffer whose bytes hold it;
// empty when none. Index accessors outside their view or buffer are left to cgltf's check.
std::string index_past_vertices(const cgltf_data& data, const cgltf_buffer*& holder)
{
    for (cgltf_size m = 0; m < data.meshes_count; ++m) {
        const cgltf_mesh& mesh = data.meshes[m];
        for (cgltf_size p = 0; p < mesh.primitives_count; ++p) {
            const cgltf_primitive& primitive = mesh.primitives[p];
            const cgltf_accessor* indices = primitive.indices;
            // Without plain indices, or an attribute to take a vertex count from, there is nothing
            // to compare.
            if (indices == nullptr || indices->is_sparse || indices->count == 0 ||
                primitive.attributes_count == 0 || primitive.attributes[0].data == nullptr) {
                continue;
            }
            const cgltf_buffer_view* view = indices->buffer_view;
            if (view == nullptr || view->buffer == nullptr || view->buffer->data == nullptr) {
                continue;
            }
            const cgltf_size size = cgltf_component_size(indices->component_type);
            const cgltf_size stride = indices->stride != 0 ? indices->stride : size;
            // Checks that the last index ends inside the view. It divides instead of multiplying
            // count by stride, so a huge count can't overflow. With a 12-byte view, offset 0 and
            // 2-byte indices, (12 - 2) / 2 is 5: a count of 6 passes and 7 is skipped. The min
            // keeps the unsigned subtraction from wrapping when the offset lies past the view.
            if (size == 0 ||
                indices->count - 1 > (view->size - std::min(view->size, indices->offset + size)) / stride ||
                indices->offset + size > view->size || view->offset > view->buffer->size ||
                view->size > view->buffer->size - view->offset) {
                continue;
            }
            const cgltf_size vertices = primitive.attributes[0].data->count;
            for (cgltf_size i = 0; i < indices->count; ++i) {
                const cgltf_size vertex = cgltf_accessor_read_index(indices, i);
                // Vertices are numbered from 0, so an index equal to the count is already one too
                // far.
                if (vertex >= vertices) {
                    holder = view->buffer;
                    return "mesh " + std::to_string(m) + " primitive " + std::to_string(p) + " index " +
                           std::to_string(i) + " names vertex " + std::to_string(vertex) + " of " +
                           std::to_string(vertices);
                }
            }
        }
    }
    return {};
}

// The file that holds a buffer's bytes: the model itself for a binary one without a name.
std::string buffer_file(const cgltf_buffer& buffer, const std::string& model_path)
{
    // The bytes of a data: URI are inside the model's own text, so it too names the model.
    if (buffer.uri == nullptr || std::strncmp(buffer.uri, "data:", 5) == 0) {
        return model_path;
    }
    std::string name(buffer.uri);
    // cgltf_decode_uri rewrites percent escapes in place and returns the shorter length:
    // my%20buf.bin shrinks from 12 characters to my buf.bin with 10.
    name.resize(cgltf_decode_uri(name.data()));
    const std::size_t slash = model_path.rfind('/');
    // Keeps the model's folder with its slash: data/m/a.gltf and a.bin give data/m/a.bin. A model
    // path without a slash gives the bare name.
    return (slash == std::string::npos ? std::string() : model_path.substr(0, slash + 1)) + name;
}

// The index of the first accessor whose elements don't start on a multiple of their
// component size (in memory, so a binary chunk's own offset counts), or -1. The file
// format requires that alignment, and the reader's own checks load through it.
long first_misaligned_accessor(const cgltf_data& data)
{
    for (cgltf_size a = 0; a < data.accessors_count; ++a) {
        const cgltf_accessor& accessor = data.accessors[a];
        const cgltf_buffer_view* view = accessor.buffer_view;
        const cgltf_size size = cgltf_component_size(accessor.component_type);
        // Single bytes are aligned anywhere, and an unknown component type has size 0, which the
        // remainders below could not divide by.
        if (view == nullptr || view->buffer == nullptr || view->buffer->data == nullptr || size < 2) {
            continue;
        }
        const auto start =
            reinterpret_cast<std::uintptr_t>(view->buffer->data) + view->offset + accessor.offset;
        // With both the start and the stride multiples of the size, every element's address is one
        // too. A view stride of 0 stands for packed elements and passes.
        if (start % size != 0 || view->stride % size != 0) {
            return static_cast<long>(a);
        }
    }
    return -1;
}

struct CgltfFree {
    void operator()(cgltf_data* data) const { cgltf_free(data); }
};
using CgltfData = std::unique_ptr<cgltf_data, CgltfFree>;

// A node or material without extras gives an empty text, in which each look-up finds nothing and
// keeps its default. The view is valid for as long as the cgltf data is.
std::string_view extras_text(const cgltf_extras& extras)
{
    return extras.data == nullptr ? std::string_view() : std::string_view(extras.data);
}

// Truncated toward zero; values up to 4294967295 keep their bits in unsigned fields.
std::int32_t as_int(double value)
{
    // The bounds are those of the truncated value: -2147483648.9 still truncates to the lowest
    // int32. NaN, infinities and anything beyond the bounds become 0.
    if (!std::isfinite(value) || value <= -2147483649.0 || value >= 4294967296.0) {
        return 0;
    }
    // Goes through 64 bits because converting a double outside the int32 range directly is
    // undefined. 4294967295 becomes -1 here, and a cast back to uint32_t restores it.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(value));
}

// Starts from the values already in out, so an absent key leaves them as they were; callers set
// their defaults first. Doubles hold each 32-bit integer exactly, so the round trip changes none
// of them.
template <typename T, std::size_t N>
void read_array(std::string_view text, std::string_view key, T (&out)[N])
{
    double values[N];
    for (std::size_t i = 0; i < N; ++i) {
        values[i] = static_cast<double>(out[i]);
    }
    extras_array(text, key, N, values);
    for (std::size_t i = 0; i < N; ++i) {
        if constexpr (std::is_floating_point_v<T>) {
            out[i] = static_cast<T>(values[i]);
        } else {
            out[i] = static_cast<T>(as_int(values[i]));
        }
    }
}

// Rounds to the nearest step: 0.5 gives 128 and 1.0 gives 255. Values outside 0 to 1 keep their
// low eight bits instead of being clamped, so 1.01 becomes 258 and then 2. The magnitude test
// keeps the 64-bit conversion in range.
std::uint8_t colour_byte(float c)
{
    const double v = 255.0 * c + 0.5;
    if (!std::isfinite(v) || std::fabs(v) > 1e18) {
        return 0;
    }
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(v) & 0xff);
}

// The floats of one element: plain float data is copied straight from the buffer (the
// same values cgltf_accessor_read_float gives), anything else goes through cgltf.
class AttributeReader {
public:
    // Leaves base_ null for whatever can't be copied directly, and read takes that as the sign to
    // go through cgltf. The reader keeps pointers into the cgltf data and must not outlive it.
    explicit AttributeReader(const cgltf_accessor* accessor) : accessor_(accessor)
    {
        // A view's own data pointer overrides the buffer's bytes, so a view that has one is left
        // to cgltf.
        if (accessor == nullptr || accessor->is_sparse || accessor->normalized ||
            accessor->component_type != cgltf_component_type_r_32f || accessor->buffer_view == nullptr ||
            accessor->buffer_view->buffer == nullptr || accessor->buffer_view->buffer->data == nullptr ||
            accessor->buffer_view->data != nullptr) {
            return;
        }
        components_ = cgltf_num_components(accessor->type);
        stride_ = accessor->stride;
        base_ = static_cast<const std::uint8_t*>(accessor->buffer_view->buffer->data) +
                accessor->buffer_view->offset + accessor->offset;
    }

    // Whether element i exists; out keeps its values when it does not.
    bool read(cgltf_size i, float* out, cgltf_size n) const
    {
        if (accessor_ == nullptr || i >= accessor_->count) {
            return false;
        }
        if (base_ == nullptr) {
            return cgltf_accessor_read_float(accessor_, i, out, n) != 0;
        }
        // n is the room in out. An element with more components is refused, not cut; one with
        // fewer fills the front and leaves the rest to the caller's defaults.
        if (n < components_) {
            return false;
        }
        // Fixed sizes, so the copies are a few moves rather than a library call.
        const std::uint8_t* element = base_ + i * stride_;
        switch (components_) {
        case 1:
            std::memcpy(out, element, 4);
            break;
        case 2:
            std::memcpy(out, element, 8);
            break;
        case 3:
            std::memcpy(out, element, 12);
            break;
        case 4:
            std::memcpy(out, element, 16);
            break;
        default:
            std::memcpy(out, element, components_ * sizeof(float));
            break;
        }
        return true;
    }

    bool present() const { return accessor_ != nullptr; }

private:
    const cgltf_accessor* accessor_;
    const std::uint8_t* base_ = nullptr;
    cgltf_size components_ = 0;
    cgltf_size stride_ = 0;
};

// Returns null when the primitive lacks the attribute; an AttributeReader built on null then
// reports each element as missing.
const cgltf_accessor* first_attribute(const cgltf_primitive& primitive, cgltf_attribute_type type)
{
    for (cgltf_size a = 0; a < primitive.attributes_count; ++a) {
        if (primitive.attributes[a].type == type) {
            return primitive.attributes[a].data;
        }
    }
    return nullptr;
}

// The position attribute sets the vertex count. Without one the model's vertices stay empty, which
// makes model_of try the next primitive.
void fill_vertices(const cgltf_primitive& primitive, ModelObject& model)
{
    const cgltf_accessor* position = first_attribute(primitive, cgltf_attribute_type_position);
    if (position == nullptr || position->count == 0) {
        return;
    }
    const cgltf_accessor* normal = first_attribute(primitive, cgltf_attribute_type_normal);
    const cgltf_accessor* uv = first_attribute(primitive, cgltf_attribute_type_texcoord);
    const cgltf_accessor* colour = first_attribute(primitive, cgltf_attribute_type_color);
    const AttributeReader positions(position), normals(normal), uvs(uv), colours(colour);
    // Each vertex is built whole and written once.
    model.vertices.reserve(position->count);
    for (cgltf_size i = 0; i < position->count; ++i) {
        ModelVertex v{};
        // Shorter attributes leave their defaults on the vertices past their own count.
        positions.read(i, v.position, 3);
        normals.read(i, v.normal, 3);
        uvs.read(i, v.uv, 2);
        if (colours.present()) {
            // White and opaque by default: a colour with three components keeps alpha 1, which
            // becomes 255, and vertices past the end of the colours come out white like those of a
            // primitive without colours.
            float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            colours.read(i, rgba, 4);
            for (int c = 0; c < 4; ++c) {
                v.colour[c] = colour_byte(rgba[c]);
            }
        } else {
            std::memset(v.colour, 0xff, sizeof v.colour);
        }
        model.vertices.push_back(v);
    }
}

// Copies the whole index view as 16-bit values, not just this primitive's range, because sections
// address the shared list by their accessor's offset in that view.
void fill_indices(const cgltf_primitive& primitive, ModelObject& model)
{
    const cgltf_accessor* indices = primitive.indices;
    if (indices == nullptr || indices->buffer_view == nullptr) {
        return;
    }
    const cgltf_buffer_view& view = *indices->buffer_view;
    if (view.size < 2 || view.buffer == nullptr || view.buffer->data == nullptr) {
        return;
    }
    // An odd view length gives its whole 16-bit values.
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(view.buffer->data) + view.offset;
    const std::size_t count = view.size / 2;
    // The view may start at an odd address, where reading through a uint16_t pointer is undefined;
    // the bytes are copied in that case.
    if (reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::uint16_t) == 0) {
        const auto* values = reinterpret_cast<const std::uint16_t*>(bytes);
        model.indices.assign(values, values + count);
    } else {
        model.indices.resize(count);
        std::memcpy(model.indices.data(), bytes, count * 2);
    }
}

// The texture path relative to the data folder; empty (with a line) when it leaves it.
std::string texture_name(const std::string& asset_path, const char* uri)
{
    // Works on the text of the path without touching the disk. For models/a/m.gltf,
    // ../../tex/x.png becomes tex/x.png, while ../../../x.png becomes ../x.png and is refused.
    const std::filesystem::path joined =
        (std::filesystem::path(asset_path).parent_path() / std::filesystem::path(uri)).lexically_normal();
    const std::string name = joined.generic_string();
    // Normalising moves any remaining .. to the front, so looking at the start of the name is
    // enough.
    if (joined.is_absolute() || name == ".." || name.starts_with("../")) {
        SDL_Log("cook: model %s: texture %s is outside the data folder", asset_path.c_str(), uri);
        return {};
    }
    return name;
}

// read_array keeps what it finds, so each array is set to its default first. The tex entries
// matter most: a material that names none ends with -1, while a section without a material keeps
// the values it was created with.
void fill_material(const cgltf_material& material, const std::string& asset_path, ModelSection& section)
{
    const std::string_view text = extras_text(material.extras);
    // Passing through as_int keeps all 32 bits, so a flag in the top bit survives.
    section.flags = static_cast<std::uint32_t>(as_int(extras_number(text, "flags", 0.0)));
    for (std::int32_t& v : section.layer) {
        v = 0;
    }
    read_array(text, "layer", section.layer);
    for (std::int32_t& v : section.tex) {
        v = -1;
    }
    read_array(text, "tex", section.tex);
    section.ambient = as_int(extras_number(text, "ambient", 0.0));
    section.power = static_cast<float>(extras_number(text, "power", 0.0));
    for (float& v : section.center) {
        v = 0.0f;
    }
    read_array(text, "center", section.center);
    for (float& v : section.half) {
        v = 0.0f;
    }
    read_array(text, "half", section.half);
    const cgltf_texture* texture = material.has_pbr_metallic_roughness
                                       ? material.pbr_metallic_roughness.base_color_texture.texture
                                       : nullptr;
    if (texture != nullptr && texture->image != nullptr && texture->image->uri != nullptr) {
        section.texture_name = texture_name(asset_path, texture->image->uri);
    }
}

// Primitive k of the mesh fills section first + k, where first is the node's first_section. A
// range that starts below 0 or ends past kModelSectionLimit adds no sections at all.
void fill_sections(const cgltf_mesh& mesh, std::int32_t first, const std::string& asset_path,
                   ModelObject& model)
{
    // Widened before adding, so a first_section near the int32 maximum doesn't overflow ahead of
    // the limit test.
    const long end = static_cast<long>(first) + static_cast<long>(mesh.primitives_count);
    if (first < 0 || end > kModelSectionLimit) {
        return;
    }
    // Nodes may name their ranges in any order, so the list grows when needed and is never cut. A
    // first of 2 with 3 primitives needs 5 sections.
    if (model.sections.size() < static_cast<std::size_t>(end)) {
        // A section no primitive reaches stays all zero.
        ModelSection zero;
        std::fill(std::begin(zero.tex), std::end(zero.tex), 0);
        model.sections.resize(static_cast<std::size_t>(end), zero);
    }
    for (cgltf_size k = 0; k < mesh.primitives_count; ++k) {
        const cgltf_primitive& primitive = mesh.primitives[k];
        ModelSection& section = model.sections[static_cast<std::size_t>(first) + k];
        if (primitive.indices != nullptr) {
            // A triangle is three 16-bit indices, 6 bytes: a byte offset of 36 is triangle 6, and
            // 12 indices are 4 triangles. The offset is relative to the view that fill_indices
            // copies from its first byte.
            section.first_triangle = static_cast<std::int32_t>(primitive.indices->offset / 6);
            section.triangle_count = static_cast<std::int32_t>(primitive.indices->count / 3);
        }
        if (primitive.material != nullptr) {
            fill_material(*primitive.material, asset_path, section);
        }
    }
}

ModelNode node_record(const cgltf_data& data, cgltf_size index, cgltf_size root, cgltf_size next_root)
{
    const cgltf_node& node = data.nodes[index];
    const std::string_view text = extras_text(node.extras);
    ModelNode out{};
    out.parent = -1;
    if (node.parent != nullptr) {
        const cgltf_size parent = static_cast<cgltf_size>(node.parent - data.nodes);
        // The root has no record of its own, so positions are counted from the node after it: with
        // root 10, parent 12 becomes 1. A parent that is the root, or lies outside this model's
        // range, leaves -1.
        if (parent > root && parent < next_root) {
            out.parent = static_cast<std::int32_t>(parent - root - 1);
        }
    }
    // cgltf supplies 0 and 1 when the file gives no translation or scale. The node's quaternion is
    // not copied; the rotation is taken from the euler extras instead.
    std::memcpy(out.translation, node.translation, sizeof out.translation);
    std::memcpy(out.scale, node.scale, sizeof out.scale);
    read_array(text, "euler", out.euler);
    out.first_section = as_int(extras_number(text, "first_section", 0.0));
    // Counted from the mesh, not taken from extras, so it matches the number of sections
    // fill_sections is asked for.
    out.section_count = node.mesh != nullptr ? static_cast<std::int32_t>(node.mesh->primitives_count) : 0;
    out.opaque_count = as_int(extras_number(text, "opaque_count", 0.0));
    out.middle_count = as_int(extras_number(text, "middle_count", 0.0));
    out.flags = as_int(extras_number(text, "flags", 0.0));
    read_array(text, "center", out.center);
    read_array(text, "half", out.half);
    return out;
}

// Converts the nodes from root + 1 up to next_root, in file order; the root itself supplies just
// the slot and the centre. The descendants of a root must therefore directly follow it in the
// file. A next_root at or below root + 1 gives a model without nodes.
ModelObject model_of(const cgltf_data& data, cgltf_size root, cgltf_size next_root,
                     const std::string& asset_path)
{
    ModelObject model;
    const std::string_view text = extras_text(data.nodes[root].extras);
    model.slot = as_int(extras_number(text, "slot", -1.0));
    read_array(text, "centre", model.centre);
    for (cgltf_size index = root + 1; index < next_root; ++index) {
        ModelNode record = node_record(data, index, root, next_root);
        if (const cgltf_mesh* mesh = data.nodes[index].mesh) {
            fill_sections(*mesh, record.first_section, asset_path, model);
            for (cgltf_size k = 0; k < mesh->primitives_count; ++k) {
                // A model has one vertex list and one index list, taken from the first primitive
                // that yields any. Testing before each primitive lets a later one supply what an
                // earlier one lacked.
                if (model.vertices.empty()) {
                    fill_vertices(mesh->primitives[k], model);
                }
                if (model.indices.empty()) {
                    fill_indices(mesh->primitives[k], model);
                }
            }
        }
        model.nodes.push_back(record);
    }
    return model;
}

} // namespace

bool cook_model(const std::string& data_folder, const PackPlanItem& asset, CookedModelSet& set,
                std::string& error)
{
    const std::string path = data_folder + "/" + asset.name;
    std::string bytes;
    const RegularFileResult read = read_regular_file(path, kModelFileBytesMax, bytes);
    if (read != RegularFileResult::ok) {
        error = regular_file_error(path, read, kModelFileBytesMax);
        return false;
    }
    // The parser's time grows with the square of the nesting: a deep file is refused first.
    if (!json_nesting_within(json_text(bytes), kModelNestingMax)) {
        error = "can't read " + path + ": nested deeper than " + std::to_string(kModelNestingMax) + " levels";
        return false;
    }
    // Done before parsing because cgltf allocates a full record for each element of these arrays,
    // even for one written as {}.
    if (const std::string over = json_array_over(json_text(bytes), kModelArrayCountMax); !over.empty()) {
        error = "can't read " + path + ": " + over + " (at most " + std::to_string(kModelArrayCountMax) + ")";
        return false;
    }
    BufferReads reads;
    cgltf_options options{};
    options.file.read = read_buffer_file;
    options.file.release = release_buffer_file;
    options.file.user_data = &reads;
    cgltf_data* parsed = nullptr;
    // With no type set in options, cgltf tells text from binary by itself. The parsed data points
    // into bytes, including a binary file's buffer chunk, so bytes must live until the conversion
    // is over.
    cgltf_result result = cgltf_parse(&options, bytes.data(), bytes.size(), &parsed);
    // Takes ownership before the result is looked at, so each return below frees the data.
    CgltfData data(parsed);
    if (result != cgltf_result_success) {
        error = "can't read " + path + ": " + result_text(result);
        return false;
    }
    // Buffers are read beside the model only: no name may leave its folder.
    for (cgltf_size b = 0; b < data->buffers_count; ++b) {
        const char* uri = data->buffers[b].uri;
        // A binary file's own chunk has no URI and a data: URI carries its bytes inline, so
        // neither names a file.
        if (uri == nullptr || std::strncmp(uri, "data:", 5) == 0) {
            continue;
        }
        std::string name(uri);
        // Decoded before the check because cgltf decodes the name before opening it: %2e%2e/x.bin
        // would otherwise pass as a plain name and open ../x.bin.
        name.resize(cgltf_decode_uri(name.data()));
        if (!is_plain_relative_name(name) || name.find("://") != std::string::npos) {
            error = "can't read " + path + ": buffer " + std::to_string(b) + " names \"" + uri +
                    "\", not a plain name inside its folder";
            return false;
        }
    }
    // Embedded buffers never reach read_buffer_file, so its bound is applied here to all buffers
    // before cgltf allocates for them.
    for (cgltf_size b = 0; b < data->buffers_count; ++b) {
        if (data->buffers[b].size > kModelBufferBytesMax) {
            error = "can't read " + path + ": buffer " + std::to_string(b) + " declares " +
                    std::to_string(data->buffers[b].size) + " bytes (at most " +
                    std::to_string(kModelBufferBytesMax) + ")";
            return false;
        }
    }
    result = cgltf_load_buffers(&options, data.get(), path.c_str());
    if (result != cgltf_result_success) {
        // The callback's message names the file and the byte counts, so it is preferred;
        // result_text covers failures that happen outside the callback.
        error = "can't read " + path + ": " +
                (reads.error.empty() ? std::string(result_text(result)) : reads.error);
        return false;
    }
    // Has to come after loading, since it tests real addresses, and before cgltf_validate, which
    // reads indices through typed pointers.
    if (const long a = first_misaligned_accessor(*data); a >= 0) {
        error = "can't read " + path + ": accessor " + std::to_string(a) +
                " is not aligned to its component size";
        return false;
    }
    // The check keeps every accessor and view inside its buffer before anything is read.
    result = cgltf_validate(data.get());
    if (result != cgltf_result_success) {
        // An index past the vertices is the buffer's bytes at fault: the buffer's file is named.
        const cgltf_buffer* holder = nullptr;
        // An index out of range is reported as data too short, as are other faults, so the scan
        // finds out which it was. A non-empty text means that holder has been set.
        const std::string index =
            result == cgltf_result_data_too_short ? index_past_vertices(*data, holder) : std::string();
        if (!index.empty()) {
            error = "can't read " + buffer_file(*holder, path) + " (a buffer of " + path + "): " + index;
        } else {
            error = "can't read " + path + ": " + result_text(result);
        }
        return false;
    }
    const std::string_view text = extras_text(data->extras);
    set.asset = as_int(extras_number(text, "asset", -1.0));
    set.first_slot = as_int(extras_number(text, "first_slot", -1.0));
    // A set passed in again must not keep the objects of an earlier model.
    set.objects.clear();
    // A file without scenes is not an error; it gives a set with no objects.
    if (data->scenes_count == 0) {
        return true;
    }
    const cgltf_scene& scene = data->scenes[0];
    for (cgltf_size r = 0; r < scene.nodes_count; ++r) {
        const cgltf_size root = static_cast<cgltf_size>(scene.nodes[r] - data->nodes);
        // A root's range ends where the next root of the scene begins, and the last runs to the
        // end of the node array: roots 0 and 5 among 9 nodes cover nodes 1 to 4 and 6 to 8.
        const cgltf_size next_root = r + 1 < scene.nodes_count
                                         ? static_cast<cgltf_size>(scene.nodes[r + 1] - data->nodes)
                                         : data->nodes_count;
        // Gets asset.name and not path, so that texture names come out relative to the data
        // folder.
        set.objects.push_back(model_of(*data, root, next_root, asset.name));
    }
    return true;
}
