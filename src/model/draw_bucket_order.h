#pragma once

#include "model/draw_bucket.h"
#include "model/draw_item.h"

// The order inside a sorted bucket: smaller sort key first (unsigned); equal keys with bit 22
// or 23 far to near, other equal keys near to far.
bool draw_item_before(const DrawItem& x, const DrawItem& y);
// Stable: items that compare equal keep their append order.
void draw_bucket_sort(DrawBucket& bucket);
