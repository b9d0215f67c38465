// Reads the input as a pose file and as a dance file, the two scene files the viewer
// takes from the command line; a refusal must come with its reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/scene/dance_motion.h"
#include "battle/viewer/dance_file.h"
#include "battle/viewer/pose_file.h"
#include "battle/viewer/pose_scene.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qt_fuzz::scratch_folder() + "/scene.txt";
    qt_fuzz::write_plain(path, std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    PoseScene scene;
    if (read_pose_file(scene, path, error) != error.empty()) {
        __builtin_trap();
    }
    error.clear();
    DanceMotion dance;
    if (dance_file_read(dance, path, error) != error.empty()) {
        __builtin_trap();
    }
    return 0;
}
