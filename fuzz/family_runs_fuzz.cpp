// libFuzzer target for the extraction families' run operations over a damaged executable: a
// made-up default.xbe (the extraction's .data and .rdata spans, zero-filled once) takes the
// input's patches at addresses of the input's choosing (a table's count, pointer or text),
// then one family, picked by the input's first byte, runs into a scratch data folder with no
// game folder behind it, its cancel raised when the second byte's low bit is set. A family
// ends on any executable in the fuzzer's time and memory bounds, and one that fails says why
// (a cancelled one may stop quietly). The tables, stages and menu families write thousands of
// rows a step, a second or more a run here: they run one step, picked by the second byte's
// other bits (the menu images over the registry's first rows).
//
// Input: the family byte, the flags byte, then the image's patches (fuzz_patched_xbe.h).

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "extract/families.h"
#include "extract/stages/stage_lighting_text.h"
#include "extract/stages/stage_scene.h"
#include "extract/tables/tables_family.h"
#include "extract/text/text_file.h"
#include "extract/ui/layout_catalogue.h"
#include "extract/ui/screen_layouts.h"
#include "extract/ui/ui_images.h"
#include "extract/ui/ui_timelines_text.h"
#include "fuzz_check.h"
#include "fuzz_patched_xbe.h"
#include "fuzz_support.h"
#include "setup/extract_context.h"
#include "setup/extract_progress.h"
#include "setup/game_disc.h"

namespace {

constexpr std::array<ExtractRun, 17> kFamilyFuzzRuns = {
    extract::extract_textures,  extract::extract_systemdata,  extract::extract_models,
    extract::extract_stages,    extract::extract_stage_props, extract::extract_fighters,
    extract::extract_skeletons, extract::extract_motion,      extract::extract_tables,
    extract::extract_effects,   extract::extract_audio,       extract::extract_text,
    extract::extract_scripts,   extract::extract_collision,   extract::extract_nav,
    extract::extract_ui,        extract::extract_scenes,
};

std::string family_fuzz_dir;
int family_fuzz_err_file = -1; // the family's output, measured after each run

// The copy every run patches and mends again.
GameDisc& family_fuzz_disc()
{
    static GameDisc disc = [] {
        GameDisc made;
        made.source.root = family_fuzz_dir + "/no_game";
        made.xbe = qt_fuzz::patched_xbe_base();
        return made;
    }();
    return disc;
}

constexpr std::size_t kFamilyFuzzStages = 3;
constexpr std::size_t kFamilyFuzzTables = 8;
constexpr std::size_t kFamilyFuzzUi = 15;

// One step of the families that write thousands of rows a step, else the whole family.
bool family_fuzz_run(std::size_t family, unsigned step, GameDisc& disc, ExtractContext& context,
                     FamilyManifest& manifest)
{
    std::error_code ignored;
    if (family == kFamilyFuzzTables) {
        const std::span<const extract::TableStep> steps = extract::tables_family_steps();
        return extract::run_tables_family(disc, context, manifest, steps.subspan(step % steps.size(), 1));
    }
    if (family == kFamilyFuzzStages) {
        std::filesystem::create_directories(context.out_dir + "/tables", ignored);
        const bool scene = step % 2 == 0;
        const char* relative = scene ? extract::kStageScenePath : extract::kStageLightingPath;
        if (extract::write_text_file(context.out_dir + "/" + relative,
                                     scene ? extract::write_stage_scene(disc.xbe)
                                           : extract::write_stage_lighting(disc.xbe)))
            return true;
        std::fprintf(stderr, "stages: can't write %s\n", relative);
        return false;
    }
    if (family == kFamilyFuzzUi) {
        for (const char* folder : {"/ui/layouts", "/ui/timelines", "/ui/images"})
            std::filesystem::create_directories(context.out_dir + folder, ignored);
        const std::span<const extract::LayoutCatalogueRow> catalogue = extract::layout_catalogue();
        extract::UiAssetUses uses;
        switch (step % 3) {
        case 0: {
            const std::size_t first = (step / 3) % catalogue.size();
            return extract::write_screen_layouts(
                disc, context, catalogue.subspan(first, std::min<std::size_t>(4, catalogue.size() - first)),
                uses, manifest);
        }
        case 1:
            return extract::write_ui_timelines(disc.xbe, context.out_dir, manifest, &context);
        default:
            return extract::write_screen_layouts(disc, context, catalogue.first(0), uses, manifest) &&
                   extract::write_ui_images(disc, context, uses, manifest, std::int32_t(8 + step / 3));
        }
    }
    return kFamilyFuzzRuns[family](disc, context, manifest);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    family_fuzz_dir = qt_fuzz::scratch_folder();
    family_fuzz_err_file = ::open((family_fuzz_dir + "/err").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || family_fuzz_err_file < 0)
        return 0;
    GameDisc& disc = family_fuzz_disc();
    const qt_fuzz::XbePatches patches(disc.xbe, data + 2, size - 2);

    ExtractProgress progress;
    progress.cancel = (data[1] & 1) != 0;
    ExtractContext context;
    context.out_dir = family_fuzz_dir + "/data";
    context.progress = &progress;
    FamilyManifest manifest;
    std::fflush(stdout);
    std::fflush(stderr);
    const int saved_out = ::dup(1);
    const int saved_err = ::dup(2);
    ::ftruncate(family_fuzz_err_file, 0);
    ::lseek(family_fuzz_err_file, 0, SEEK_SET);
    ::dup2(family_fuzz_err_file, 1);
    ::dup2(family_fuzz_err_file, 2);
    const bool ran = family_fuzz_run(data[0] % kFamilyFuzzRuns.size(), data[1] >> 1, disc, context, manifest);
    std::fflush(stdout);
    std::fflush(stderr);
    const off_t said = ::lseek(family_fuzz_err_file, 0, SEEK_CUR);
    ::dup2(saved_out, 1);
    ::dup2(saved_err, 2);
    ::close(saved_out);
    ::close(saved_err);

    // A failure names its cause, unless cancel stopped the family quietly.
    CHECK(ran || said > 0 || progress.cancel);
    return 0;
}
