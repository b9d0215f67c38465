#include "frontend/screen_record.h"

#include <utility>

void screen_record_release(ScreenRecord& record)
{
    ScreenRecord released = std::exchange(record, ScreenRecord{});
    (void)released; // its members go here, in reverse order of declaration
}
