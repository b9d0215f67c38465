#pragma once

// The outside checks the writer's files go through: Python's models (tests dir) and the
// reference validator when its node module is there.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace model_test {

// Runs gltf_model_check.py in a mode over files; what it printed, status in status.
inline std::string python_check(const std::string& mode, const std::vector<std::filesystem::path>& files,
                                int& status)
{
    std::string command = std::string("'") + QT_SYSTEM_PYTHON3 + "' '" + QT_GLTF_MODEL_PY + "' " + mode;
    for (const std::filesystem::path& f : files) {
        command += " '" + f.string() + "'";
    }
    return disc_test::command_output(command + " 2>&1", status);
}

// Whether the reference validator is installed.
inline std::string validator_modules()
{
    const char* node_path = std::getenv("QT_GLTF_VALIDATOR_PATH");
    std::string modules = node_path != nullptr ? node_path : QT_GLTF_VALIDATOR_MODULES;
    if (modules.empty() || !std::filesystem::exists(std::filesystem::path(modules) / "gltf-validator")) {
        return {};
    }
    return modules;
}

// The validator's errors over the files; empty when all are valid.
inline std::string validator_errors(const std::vector<std::filesystem::path>& files)
{
    std::string command = "NODE_PATH='" + validator_modules() + "' node '" + QT_GLTF_VALIDATE + "'";
    for (const std::filesystem::path& f : files) {
        command += " '" + f.string() + "'";
    }
    int status = 0;
    const std::string out = disc_test::command_output(command + " 2>&1", status);
    return status == 0 ? std::string() : (out.empty() ? std::string("failed") : out);
}

} // namespace model_test
