#include "frontend/fight/pause_input_snapshot.h"

#include "frontend/front_end.h"
#include "ui/ui.h"

void pause_input_snapshot(PadState& out, const FrontEnd& front_end, const Ui& ui)
{
    out = ui.pads[0];
    if (!front_end.vs.versus_active)
        return;
    // Any joined seat may drive the pause, whichever of them paused it.
    out.connected = 1;
    for (int seat = 0; seat < 4; ++seat) {
        if (!front_end.vs.joined[std::size_t(seat)])
            continue;
        const PadState& p = ui.pads[seat + 1];
        out.held |= p.held;
        out.pressed |= p.pressed;
        out.released |= p.released;
        out.repeat |= p.repeat;
    }
}
