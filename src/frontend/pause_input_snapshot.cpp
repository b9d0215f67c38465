#include "frontend/pause_input_snapshot.h"

#include <algorithm>

#include "frontend/front_end.h"
#include "ui/ui.h"

void pause_input_snapshot(PadState& out, const FrontEnd& front_end, const Ui& ui)
{
    out = ui.pads[0];
    if (!front_end.seat_pause)
        return;
    // Which seats paused is not kept yet, so every seat's pad takes part.
    const int seats = std::clamp(ui.pad_count, 0, 4);
    for (int i = 0; i < seats; ++i) {
        const PadState& p = ui.pads[i + 1];
        out.held |= p.held;
        out.pressed |= p.pressed;
        out.released |= p.released;
        out.repeat |= p.repeat;
    }
}
