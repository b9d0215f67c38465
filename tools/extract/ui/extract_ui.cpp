// The "ui" family: the menu layout files, the sprite-player timelines and the menu pictures
// with their index, sharing one record of where each sprite and texture set is used.

#include "extract/families.h"

#include <filesystem>
#include <system_error>

#include "extract/ui/layout_catalogue.h"
#include "extract/ui/screen_layouts.h"
#include "extract/ui/ui_asset_uses.h"
#include "extract/ui/ui_images.h"
#include "extract/ui/ui_timelines_text.h"

namespace extract {

bool extract_ui(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    // A folder that can't be made shows up as the first file that can't be written.
    for (const char* folder : {"/ui/layouts", "/ui/timelines", "/ui/images"}) {
        std::error_code ignored;
        std::filesystem::create_directories(context.out_dir + folder, ignored);
    }
    UiAssetUses uses;
    // Each step stops at cancel too; between them the flag is looked at once more.
    return write_screen_layouts(disc, context, layout_catalogue(), uses, manifest) &&
           !extract_cancelled(context) && write_ui_timelines(disc.xbe, context.out_dir, manifest, &context) &&
           !extract_cancelled(context) && write_ui_images(disc, context, uses, manifest);
}

} // namespace extract
