#pragma once

// Attaches the virtual gamepads that GRAVELSTORM_PADS asks for (at most 4).
void virtual_pads_attach();
