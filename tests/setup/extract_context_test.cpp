#include "setup/extract_context.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Which of assets 0..count-1 a family works on, asking once for each in order; cancel is
// raised just before the ask for asset cancel_at (never when negative).
std::vector<int> wanted_assets(ExtractContext& context, int count, int cancel_at)
{
    std::vector<int> worked;
    for (int i = 0; i < count; ++i) {
        if (context.progress != nullptr && i == cancel_at) {
            context.progress->cancel = true;
        }
        if (extract_asset_wanted(context, i)) {
            worked.push_back(i);
        }
    }
    return worked;
}

} // namespace

TEST(ExtractAssetWanted, CountsEveryAssetAndWorksOnTheChosenOnes)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> filter;
        int cancel_at;
        std::vector<int> worked;
    };
    const Case cases[] = {
        {"all", {}, -1, {0, 1, 2, 3, 4}},
        {"filtered", {3, 1, 9}, -1, {1, 3}},
        {"cancel at 2: the rest passed over", {}, 2, {0, 1}},
        {"cancel first", {}, 0, {}},
        {"filter and cancel", {1, 4}, 3, {1}},
    };
    for (const Case& c : cases) {
        ExtractProgress progress;
        ExtractContext context;
        context.asset_filter = c.filter;
        context.progress = &progress;
        EXPECT_EQ(wanted_assets(context, 5, c.cancel_at), c.worked) << c.name;
        // Every asset is counted, worked on or not.
        EXPECT_EQ(progress.done, 5) << c.name;
        EXPECT_EQ(extract_cancelled(context), c.cancel_at >= 0) << c.name;
    }
}

TEST(ExtractAssetWanted, WithoutAProgressRecordNothingIsCountedOrCancelled)
{
    ExtractContext context;
    context.asset_filter = {2};
    EXPECT_EQ(wanted_assets(context, 4, 0), std::vector<int>{2});
    EXPECT_FALSE(extract_cancelled(context));
}
