#pragma once

class ActionRegistry;
class BindsProfile;

// The game's 28 button actions, then its three 2D axes, then its three 1D axes.
void build_game_action_registry(ActionRegistry& registry);
// The pad's default binds; results are not checked.
void add_default_pad_binds(BindsProfile& profile);
// The keyboard's and the mouse's default binds; results are not checked.
void add_default_keyboard_mouse_binds(BindsProfile& profile);
