// The model-set reader and the glTF document built from what it reads: no crash, a refused
// set says why, and every document of a set read is valid JSON whose views lie in its buffer.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "extract/models/gltf_model.h"
#include "extract/models/model_set.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    std::string error;
    const extract::ModelSet set = extract::read_model_set(std::span<const std::uint8_t>(data, size), error);
    if (set.objects.empty()) {
        return 0;
    }
    CHECK(error.empty());
    for (const extract::ModelObject& object : set.objects) {
        for (const std::uint16_t index : object.indices) {
            CHECK(index < object.vertices.size());
        }
        for (const extract::ModelSection& s : object.sections) {
            CHECK((static_cast<std::uint64_t>(s.first_triangle) + s.triangle_count) * 3 <=
                  object.indices.size());
        }
    }
    // The set's last byte picks the texture choices, so both paths are walked.
    extract::ModelGltfInfo info;
    info.asset = 7;
    info.first_slot = (data[size - 1] & 1) ? -1 : 3;
    info.texture_folder = (data[size - 1] & 2) ? "" : "../../textures/0001_t";
    info.texture_count = data[size - 1] >> 3;
    info.part_colour = (data[size - 1] & 4) != 0;
    extract::GltfDocument document;
    extract::gltf_build_document(document, set, info);
    const std::string text = extract::gltf_document_text(document, info, "0007_set.bin");
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    CHECK(!json.is_discarded());
    CHECK(json["buffers"][0]["byteLength"].get<std::uint64_t>() == document.buffer.bytes.size());
    if (json.contains("bufferViews")) {
        for (const nlohmann::json& view : json["bufferViews"]) {
            const std::uint64_t end =
                view["byteOffset"].get<std::uint64_t>() + view["byteLength"].get<std::uint64_t>();
            CHECK(end <= document.buffer.bytes.size());
            if (view["target"].get<int>() == extract::kGltfArrayBuffer) {
                CHECK(view["byteOffset"].get<std::uint64_t>() % 4 == 0);
            }
        }
    }
    if (json.contains("meshes")) {
        for (const nlohmann::json& mesh : json["meshes"]) {
            CHECK(!mesh["primitives"].empty());
        }
    }
    CHECK(json["nodes"].size() == document.nodes.size());
    return 0;
}
