// Runs the menus' anchors file reader over the input as one file: every screen it keeps
// comes from a form of the input, so there are never more screens than bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "ui/anchors/anchor_screen.h"
#include "ui/anchors/anchors_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = qt_fuzz::scratch_folder() + "/anchors.sexp";
    qt_fuzz::write_plain(path, std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<AnchorScreen> anchors;
    std::string message;
    if (anchors_read_file(anchors, path, message) && anchors.size() > size) {
        std::abort();
    }
    return 0;
}
