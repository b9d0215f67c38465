// libFuzzer target for the kept machines' reader: the input is the one file of a scratch
// versus folder. It is listed once under its name, whatever it holds; an accepted machine
// holds buttons in range and ended names, and stored again it reads back equal.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "fuzz_support.h"
#include "save/save_slots.h"
#include "save/vs_save.h"
#include "save/vs_save_store.h"

namespace {

SaveSlots vs_fuzz_slots;

template <std::size_t N>
bool vs_fuzz_ended(const std::array<std::int16_t, N>& codes)
{
    bool ended = false;
    for (const std::int16_t code : codes) {
        if (ended && code != -1)
            return false;
        ended = ended || code == -1;
    }
    return true;
}

// The codes after a name's first -1 are not written, so they come back as -1.
template <std::size_t N>
void vs_fuzz_end(std::array<std::int16_t, N>& codes)
{
    bool ended = false;
    for (std::int16_t& code : codes) {
        ended = ended || code == -1;
        if (ended)
            code = -1;
    }
}

void vs_fuzz_put(std::string_view bytes, const VsSave& save)
{
    std::ofstream out(vs_save_path(vs_fuzz_slots.folder, save), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In memory where there is a tmpfs: a disk file system flushes a file truncated and
    // written again, which would slow the run a hundredfold.
    vs_fuzz_slots.folder = qt_fuzz::scratch_folder();
    std::filesystem::create_directories(vs_save_folder(vs_fuzz_slots.folder));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VsSave file;
    file.name = "machine";
    vs_fuzz_put(std::string_view(reinterpret_cast<const char*>(data), size), file);
    std::vector<VsSave> list = read_vs_save(vs_fuzz_slots);
    CHECK(list.size() == 1);
    CHECK(list[0].name == "machine");
    if (!list[0].valid)
        return 0;
    VsSave kept = list[0];
    for (std::size_t i = 3; i < kept.buttons.size(); ++i)
        CHECK(kept.buttons[i] >= 0 && kept.buttons[i] <= 7);
    vs_fuzz_end(kept.mech);
    vs_fuzz_end(kept.chip_name);
    vs_fuzz_end(kept.pilot);
    // Written plainly: the store's sync would slow the run.
    vs_fuzz_put(write_vs_save(kept), kept);
    list = read_vs_save(vs_fuzz_slots);
    CHECK(list.size() == 1);
    CHECK(list[0] == kept);
    CHECK(vs_fuzz_ended(list[0].mech) && vs_fuzz_ended(list[0].chip_name) && vs_fuzz_ended(list[0].pilot));
    CHECK(write_vs_save(list[0]) == write_vs_save(kept));
    return 0;
}
