// Opens a pack library on the input as its core pack, beside a small data folder: the
// source stamps, the plan, the re-cook decisions (a cook that writes nothing), the packs
// the plan names and every s-expression entry of the core pack.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "packs/pack_cook.h"
#include "packs/pack_library.h"
#include "packs/pack_sexp_entry.h"

namespace {

constexpr std::size_t packs_asked_max = 16;
constexpr std::uint32_t entries_loaded_max = 64;

// Reports success without writing, so the library goes on to reopen what is there.
class IdleCook : public PackCook {
public:
    bool cook_packs(const CookOptions&, CookReport&, std::string&) override { return true; }
    bool cook_named_packs(const CookOptions&, const CookPlan&, const std::vector<std::string>&, CookReport&,
                          std::string&) override
    {
        return true;
    }
};

const std::string& data_folder()
{
    static const std::string folder = [] {
        const std::string data = qt_fuzz::scratch_folder() + "/data";
        qt_fuzz::write_plain(data + "/manifest.sexp", "(manifest)\n");
        qt_fuzz::write_plain(data + "/tables/a.sexp", "(a 1)\n");
        return data;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string packs = qt_fuzz::scratch_folder() + "/packs";
    qt_fuzz::write_plain(packs + "/core.pack", std::string_view(reinterpret_cast<const char*>(data), size));
    IdleCook cook;
    PackLibrary library(&cook);
    std::string error;
    if (!library.open(data_folder(), packs, error)) {
        return 0;
    }
    const PackFile& core = library.core();
    for (std::uint32_t i = 0; i < core.entry_count() && i < entries_loaded_max; ++i) {
        const PackEntryRecord& entry = core.entries[i];
        if (entry.kind == pack_kind_sexp) {
            bsexp::SexpDocument doc;
            (void)pack_load_sexp_entry(core, pack_file_name_at(core, entry.name_offset), doc, error);
        }
    }
    for (std::size_t i = 0; i < library.plan().packs.size() && i < packs_asked_max; ++i) {
        const std::string name = library.plan().packs[i].name;
        if (library.get(name, error) == nullptr && error.empty()) {
            __builtin_trap(); // a failure always says why
        }
        library.erase(name);
    }
    return 0;
}
