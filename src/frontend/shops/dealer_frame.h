#pragma once

#include <cstdint>

struct DealerScreen;
struct FrontEnd;
struct Ui;

// The drawing pieces the dealer screen calls: the machine-menu sprite, the strip of garage
// labels and the frame of the screen. flash (0 or 1) goes into the highlighted pieces' pulse
// flag.

void dealer_machine_menu_draw(Ui& ui, const DealerScreen& dealer);
// Garages 0..9 as labels scrolling from the shown garage to the chosen one over eight steps,
// across the ends the short way; owned empty garages white.
void dealer_garage_labels_draw(const FrontEnd& front_end, Ui& ui, const DealerScreen& dealer,
                               std::int32_t flash);
// The scrolling backdrop, reaching margin units (640 x 480) beside the frame, then scrolled on.
void dealer_backdrop_draw(Ui& ui, DealerScreen& dealer, float margin);
void dealer_screen_draw(FrontEnd& front_end, Ui& ui, DealerScreen& dealer, std::int32_t flash);
