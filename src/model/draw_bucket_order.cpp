/*
 * Sorts a bucket by moving its item pointers only; the items stay put.
 */
#include "model/draw_bucket_order.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kBucketFarToNearKeyBits = 0xC00000;

} // namespace

bool draw_item_before(const DrawItem& x, const DrawItem& y)
{
    if (x.sort_key != y.sort_key)
        return x.sort_key < y.sort_key;
    // The keys are equal here, so x's bits stand for both: at 0x950000 depth 9 goes before 4, at
    // 0x150000 4 before 9.
    if ((x.sort_key & kBucketFarToNearKeyBits) != 0)
        return x.depth > y.depth;
    return x.depth < y.depth;
}

void draw_bucket_sort(DrawBucket& bucket)
{
    std::stable_sort(bucket.begin(), bucket.end(),
                     [](const DrawItem* x, const DrawItem* y) { return draw_item_before(*x, *y); });
}
