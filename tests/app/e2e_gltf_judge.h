#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// The .gltf files under a folder as cgltf reads them: each parsed, its buffers loaded and
// the whole checked; a fault names the file and the step that failed.
struct GltfJudgement {
    int files = 0;
    std::vector<std::string> faults;
};

GltfJudgement judge_gltf_files(const std::filesystem::path& folder);

} // namespace e2e
