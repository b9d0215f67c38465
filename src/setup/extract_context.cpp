/*
 * Gates each asset of a family on the cancel flag and the asset filter.
 */
#include "setup/extract_context.h"

#include <algorithm>

bool extract_asset_wanted(ExtractContext& context, std::int32_t asset)
{
    if (context.progress != nullptr) {
        // Counted before both tests, so an asset passed over still moves the bar.
        context.progress->done.fetch_add(1);
        if (context.progress->cancel.load()) {
            return false;
        }
    }
    return context.asset_filter.empty() || std::find(context.asset_filter.begin(), context.asset_filter.end(),
                                                     asset) != context.asset_filter.end();
}

bool extract_cancelled(const ExtractContext& context)
{
    return context.progress != nullptr && context.progress->cancel.load();
}
