#pragma once

#include <cgltf.h>

#include <vector>

#include "packs/mapped_file.h"

// cgltf's file callbacks over read-only mappings: a model's JSON and buffer files are
// mapped rather than copied into the heap, which spares the cook a copy and the page
// faults of a fresh megabyte-sized allocation for every model. A requested size larger
// than the file fails as cgltf's own reader fails. The object must outlive the cgltf
// data it serves; it unmaps what cgltf releases, and the rest when destroyed.
class GltfFileMaps {
public:
    GltfFileMaps() = default;
    GltfFileMaps(const GltfFileMaps&) = delete;
    GltfFileMaps& operator=(const GltfFileMaps&) = delete;

    // Points options' file callbacks at this object.
    void install(cgltf_options& options);

private:
    static cgltf_result read(const cgltf_memory_options* memory, const cgltf_file_options* file,
                             const char* path, cgltf_size* size, void** data);
    static void release(const cgltf_memory_options* memory, const cgltf_file_options* file, void* data);

    std::vector<MappedFile> files_;
};
