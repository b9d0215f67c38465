/*
 * Serves cgltf's file callbacks from whole-file mappings that files_ keeps alive. install hands
 * the object over as user_data, since the callbacks are static; read maps a file and stores its
 * mapping, and release finds that mapping again by its data pointer.
 */
#include "cook/gltf_file_maps.h"

#include <algorithm>
#include <utility>

namespace {

// What an empty file reads as: no bytes, yet a pointer, as cgltf's reader gives.
const unsigned char kNoBytes = 0;

} // namespace

void GltfFileMaps::install(cgltf_options& options)
{
    options.file.read = &GltfFileMaps::read;
    options.file.release = &GltfFileMaps::release;
    options.file.user_data = this;
}

cgltf_result GltfFileMaps::read(const cgltf_memory_options* /*memory*/, const cgltf_file_options* file,
                                const char* path, cgltf_size* size, void** data)
{
    auto& self = *static_cast<GltfFileMaps*>(file->user_data);
    MappedFile mapped;
    const MappedFile::Result result = mapped.map(path);
    // A nonzero size asks for that many bytes and 0 for the whole file: of 100 bytes, a request
    // for 40 reports 40 and one for 120 fails.
    const cgltf_size wanted = size != nullptr ? *size : 0;
    const void* bytes = nullptr;
    cgltf_size available = 0;
    if (result == MappedFile::Result::ok) {
        bytes = mapped.data();
        available = mapped.size();
    } else if (result == MappedFile::Result::empty) {
        bytes = &kNoBytes;
    } else {
        return result == MappedFile::Result::cannot_open ? cgltf_result_file_not_found
                                                         : cgltf_result_io_error;
    }
    if (wanted > available) {
        return cgltf_result_io_error;
    }
    if (size != nullptr) {
        *size = wanted != 0 ? wanted : available;
    }
    if (data != nullptr) {
        // cgltf only reads what it is handed; the mapping is read-only.
        *data = const_cast<void*>(bytes);
    }
    // Without this move the mapping would end with the local object and leave cgltf a dead
    // pointer.
    if (mapped.is_mapped()) {
        self.files_.push_back(std::move(mapped));
    }
    return cgltf_result_success;
}

void GltfFileMaps::release(const cgltf_memory_options* /*memory*/, const cgltf_file_options* file, void* data)
{
    auto& self = *static_cast<GltfFileMaps*>(file->user_data);
    const auto it = std::find_if(self.files_.begin(), self.files_.end(),
                                 [data](const MappedFile& f) { return f.data() == data; });
    // kNoBytes belongs to no mapping, so releasing an empty file's data erases nothing.
    if (it != self.files_.end()) {
        self.files_.erase(it);
    }
}
