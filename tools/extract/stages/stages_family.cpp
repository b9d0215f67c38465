// The family "stages": the stage scene and the stage lighting, both read straight out of
// the executable. It ignores the asked ids; cancel stops it between the two.

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <SDL3/SDL_log.h>

#include "base/path_from_utf8.h"
#include "extract/families.h"
#include "extract/stages/stage_lighting_text.h"
#include "extract/stages/stage_scene.h"
#include "extract/text/text_file.h"
#include "sexp/sexp_quote.h"

namespace extract {

namespace {

bool stages_write(const ExtractContext& context, const char* relative, const std::string& text)
{
    if (write_text_file(context.out_dir + "/" + relative, text))
        return true;
    SDL_Log("stages: can't write %s", relative);
    return false;
}

} // namespace

bool extract_stages(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    // A folder that can't be made shows up as the write's failure, which names the file.
    std::error_code ignored;
    std::filesystem::create_directories(path_from_utf8(context.out_dir + "/tables"), ignored);
    if (!stages_write(context, kStageScenePath, write_stage_scene(disc.xbe)))
        return false;
    manifest.entries.push_back("(table (name stage-scene) (file " +
                               bsexp::sexp_quote_string(kStageScenePath) +
                               ") (xbe D_002211C4 0x2211c4 D_00221204 0x221204 D_002014B8 0x2014b8))");
    if (extract_cancelled(context) ||
        !stages_write(context, kStageLightingPath, write_stage_lighting(disc.xbe)))
        return false;
    manifest.entries.push_back("(table (name stage-lighting) (file " +
                               bsexp::sexp_quote_string(kStageLightingPath) +
                               ") (xbe D_002013E8 0x2013e8 D_00281648 0x281648))");
    std::printf("stages: 8 selectors\n");
    return true;
}

} // namespace extract
