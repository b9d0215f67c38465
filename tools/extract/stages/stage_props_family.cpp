// The family "stage-props": the stage props with their routes and the battle's random
// table, read straight out of the executable. It reads no disc file and ignores the asked
// ids, the progress record and the cancel flag.

#include <cstdio>
#include <string>

#include "extract/families.h"
#include "extract/stages/stage_props_text.h"
#include "sexp/sexp_quote.h"

namespace extract {

bool extract_stage_props(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    if (!write_stage_props_file(context, kStagePropsPath, write_stage_props_text(disc.xbe)))
        return false;
    if (extract_cancelled(context) ||
        !write_stage_props_file(context, kRandTablePath, write_rand_table_text(disc.xbe)))
        return false;
    manifest.entries.push_back("(table (name stage-props) (file " +
                               bsexp::sexp_quote_string(kStagePropsPath) +
                               ") (xbe D_0022E550 0x22e550 D_0021C2E8 0x21c2e8))");
    manifest.entries.push_back("(table (name rand-table) (file " + bsexp::sexp_quote_string(kRandTablePath) +
                               ") (xbe D_00201578 0x201578))");
    std::printf("stage-props: 8 selectors, %zu routes, rand table\n", stage_routes(disc.xbe).size());
    return true;
}

} // namespace extract
