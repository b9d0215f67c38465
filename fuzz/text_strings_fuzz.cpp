// libFuzzer target for the text family's string tables and the sound cue names: a made-up
// default.xbe takes the input's patches (fuzz_patched_xbe.h: the font's tables, the string
// tables' pointers and texts, loose runs), the glyph map is built from it (an empty map when
// it can't be), and the harvested strings are written as the two string table files into a
// scratch folder. Both files are written, with a line for every string counted; and every
// (bank, cue) pair the first bytes name finds its own row or none.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "extract/audio/se_cue_names.h"
#include "extract/text/glyph_map.h"
#include "extract/text/harvest_xbe_strings.h"
#include "extract/text/string_tables.h"
#include "fuzz_check.h"
#include "fuzz_patched_xbe.h"
#include "fuzz_quiet.h"
#include "fuzz_support.h"
#include "setup/family_manifest.h"

namespace {

std::string text_strings_dir;

// The harvest walks every byte of .data and .rdata, so both are 16 KiB (the ending subtitles'
// table and loose runs); the other string tables and the font's tables lie in a section of
// their own up to 0x290000, read through their pointers and never walked. The bytes keep the
// layout of the whole .data span, so a patch lands where it did.
XbeImage& text_strings_xbe()
{
    static XbeImage xbe = [] {
        constexpr std::uint32_t kWalked = 0x4000;
        XbeImage made = qt_fuzz::patched_xbe_base(0x290000, qt_fuzz::kPatchedXbeDataEnd + kWalked);
        XbeSection tables = made.sections[0];
        tables.name = "TABLES";
        tables.virtual_address += kWalked;
        tables.raw_offset += kWalked;
        tables.virtual_size = tables.raw_size = tables.raw_size - kWalked;
        made.sections[0].virtual_size = made.sections[0].raw_size = kWalked;
        made.sections.push_back(tables);
        return made;
    }();
    return xbe;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    text_strings_dir = qt_fuzz::scratch_folder() + "/text";
    std::filesystem::create_directories(text_strings_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size >= 6) {
        const std::int32_t bank = std::int8_t(data[0]);
        const std::uint32_t cue = std::uint32_t(data[1]) | std::uint32_t(data[2]) << 8;
        const extract::SeCueName* name = extract::find_se_cue_name(bank, cue);
        CHECK(name == nullptr || (name->bank == bank && std::uint32_t(name->cue) == cue));
    }
    XbeImage& xbe = text_strings_xbe();
    const qt_fuzz::XbePatches patches(xbe, data, size);
    extract::GlyphMap map;
    std::string error;
    std::vector<extract::HarvestedString> strings;
    FamilyManifest manifest;
    std::int32_t tables = 0;
    std::int32_t loose = 0;
    bool written = false;
    {
        qt_fuzz::QuietOutput quiet;
        if (!extract::build_glyph_map(xbe, map, error))
            map = extract::GlyphMap();
        CHECK(extract::harvest_xbe_strings(xbe, map, strings, error));
        written = extract::write_string_tables(strings, text_strings_dir, manifest, tables, loose);
    }
    CHECK(written && manifest.entries.size() == 2);
    CHECK(tables >= 0 && loose >= 0 && std::size_t(tables) + std::size_t(loose) <= strings.size());
    return 0;
}
