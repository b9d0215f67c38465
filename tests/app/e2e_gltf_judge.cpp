/*
 * Finds the .gltf files below a folder and puts each through cgltf's parse, buffer load and
 * validation, in that order, since each step works on what the one before it filled in. A file
 * stops at its first failing step and adds one fault, while the others are still judged. An error
 * of the folder scan becomes a fault too, beside the files found until then.
 */
#include "e2e_gltf_judge.h"

#include <cgltf.h>

#include <algorithm>
#include <memory>
#include <system_error>

namespace e2e {

namespace {

struct GltfJudgeFreeing {
    void operator()(cgltf_data* data) const { cgltf_free(data); }
};

// cgltf's fault for one file, or "" when every step succeeds.
std::string gltf_judge_file(const std::filesystem::path& file)
{
    const std::string path = file.string();
    cgltf_options options{};
    cgltf_data* parsed = nullptr;
    const cgltf_result parse = cgltf_parse_file(&options, path.c_str(), &parsed);
    // Owned before the result is looked at, so each return below frees it.
    std::unique_ptr<cgltf_data, GltfJudgeFreeing> data(parsed);
    if (parse != cgltf_result_success)
        return path + ": cgltf_parse_file gives " + std::to_string(int(parse));
    const cgltf_result load = cgltf_load_buffers(&options, data.get(), path.c_str());
    if (load != cgltf_result_success)
        return path + ": cgltf_load_buffers gives " + std::to_string(int(load));
    const cgltf_result valid = cgltf_validate(data.get());
    if (valid != cgltf_result_success)
        return path + ": cgltf_validate gives " + std::to_string(int(valid));
    return {};
}

} // namespace

GltfJudgement judge_gltf_files(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Opening the folder and stepping on both report through error, and either failure ends the
    // loop.
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".gltf")
            files.push_back(it->path());
    }
    GltfJudgement judgement;
    if (error)
        judgement.faults.push_back(folder.string() + ": " + error.message());
    // Directory order is unspecified; sorting keeps the order of the faults repeatable.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) {
        ++judgement.files;
        std::string fault = gltf_judge_file(file);
        if (!fault.empty())
            judgement.faults.push_back(std::move(fault));
    }
    return judgement;
}

} // namespace e2e
