/*
 * Reaches the shared head of whichever screen the variant holds, and empties records by swapping
 * in defaults.
 */
#include "frontend/screen_record.h"

#include <utility>

ScreenHead& screen_head(ScreenRecord& record)
{
    return std::visit([](auto& part) -> ScreenHead& { return part; }, record);
}

void screen_record_release(ScreenRecord& record)
{
    ScreenRecord released = std::exchange(record, ScreenRecord{});
    (void)released; // its members go here
}
