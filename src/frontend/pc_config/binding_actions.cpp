/*
 * Holds the order of the bindings page's action rows and works out the label for each action. Most
 * labels are fixed, but those of the fight buttons depend on the player's button layout and some
 * movement labels on the control type. The page therefore fetches the layout with
 * bindings_page_buttons and passes it to action_name_text.
 */
#include "frontend/pc_config/binding_actions.h"

#include "world/world.h"

// The position in the table is the page row less one, so reordering entries moves rows on the
// page: row 5 is index 4, action 15.
const std::array<BindingAction, 28> binding_actions = {{
    {8, 3121},  {9, 3122}, {10, 3129}, {11, 3130}, {15, 3126}, {14, 3125}, {12, 3124},
    {13, 3128}, {6, -1},   {7, -1},    {4, -1},    {5, -1},    {0, -1},    {1, -1},
    {2, -1},    {3, -1},   {16, -1},   {17, -1},   {18, -1},   {19, -1},   {24, -1},
    {20, -1},   {21, -1},  {22, -1},   {23, -1},   {25, -1},   {26, -1},   {27, -1},
}};

namespace {

constexpr std::int32_t kItemCount = 36;
// Indexed by slot in the order of kSlotNames, each value being a pad button: the first entry puts
// RIGHT ARM on button 5.
constexpr std::int32_t kNewFighterButtons[8] = {5, 4, 1, 3, 7, 6, 0, 2};

constexpr const char* kSlotNames[8] = {"RIGHT ARM",  "LEFT ARM",  "RIGHT BACKPACK", "LEFT BACKPACK",
                                       "RIGHT STEP", "LEFT STEP", "JUMP",           "CAMOUFLAGE"};

// The game's pad button of actions 8 to 15 (A, B, X, Y, black, white, left and right trigger).
constexpr std::int32_t kPadButtonOfAction[8] = {0, 1, 2, 3, 7, 6, 4, 5};

// Indexed by action. The empty entries are actions whose label action_name_text chooses before it
// reaches this table.
constexpr const char* kFixedNames[28] = {
    "VIEW NEARER",
    "VIEW FARTHER",
    "LAST VIEW",
    "NEXT VIEW",
    "PAUSE",
    "MENU BACK",
    "DASH",
    "RECENTRE VIEW",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "FORWARD",
    "BACK",
    "",
    "",
    "AIM UP",
    "AIM DOWN",
    "",
    "",
    "WALK",
    "SKIP TEXT",
    "TURN STAND LEFT",
    "TURN STAND RIGHT",
};

} // namespace

std::int32_t bindings_item_count()
{
    return kItemCount;
}

PlayerButtons bindings_page_buttons(const World* world)
{
    if (world != nullptr)
        return world->player_buttons[0];
    PlayerButtons buttons{};
    for (int i = 0; i < 8; ++i)
        buttons.buttons[i] = kNewFighterButtons[i];
    return buttons;
}

std::string action_name_text(const PlayerButtons& buttons, std::int32_t action)
{
    if (action < 0 || action > 27)
        return {};
    if (action >= 8 && action <= 15) {
        const std::int32_t button = kPadButtonOfAction[action - 8];
        // Searches the layout backwards, from button to slot. With a new fighter's layout action
        // 15 is button 5, found in slot 0, so the label is RIGHT ARM. A button that no slot uses
        // reads NOTHING.
        for (int slot = 0; slot < 8; ++slot) {
            if (buttons.buttons[slot] == button)
                return kSlotNames[slot];
        }
        return "NOTHING";
    }
    const bool turns = buttons.control == 1;
    switch (action) {
    case 18:
        return turns ? "TURN LEFT" : "STRAFE LEFT";
    case 19:
        return turns ? "TURN RIGHT" : "STRAFE RIGHT";
    case 22:
        return turns ? "AIM LEFT" : "TURN LEFT";
    case 23:
        return turns ? "AIM RIGHT" : "TURN RIGHT";
    default:
        return kFixedNames[action];
    }
}
