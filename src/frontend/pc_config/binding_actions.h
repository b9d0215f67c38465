#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "world/fighter/player_buttons.h"

struct World;

// One action row of the bindings page: the button action and the icon before its label.
struct BindingAction {
    std::int32_t action;
    std::int32_t icon; // UI texture; -1 none
};

// The bindings page's 28 action rows, page rows 1 to 28, in page order.
extern const std::array<BindingAction, 28> binding_actions;

// PLAYER, the 28 actions, the six analog rows and DEFAULT.
std::int32_t bindings_item_count();

// The button layout the page's labels follow: the first seat's of the game being played,
// else the layout a new fighter gets.
PlayerButtons bindings_page_buttons(const World* world);

// An action's label; actions 8 to 15 name the fight action the layout puts on that pad
// button, and four labels follow the control type.
std::string action_name_text(const PlayerButtons& buttons, std::int32_t action);
