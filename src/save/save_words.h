#pragma once

#include <string_view>

// The words of the story save, shared by its writer and its reader (position = value).
inline constexpr std::string_view kSavePartKinds[6] = {"body", "leg", "arm", "back", "chip", "option"};
inline constexpr std::string_view kSaveSongStates[3] = {"none", "bought", "heard"};
inline constexpr std::string_view kSaveControlWords[2] = {"standard", "preferred"};
inline constexpr std::string_view kSaveViewWords[2] = {"normal", "reverse"};
inline constexpr std::string_view kSavePadButtons[8] = {
    "a", "b", "x", "y", "left-trigger", "right-trigger", "white", "black"};
// The eight actions of a button configuration, in its order.
inline constexpr std::string_view kSaveActions[8] = {"arm-a",     "arm-b",      "back-a", "back-b",
                                                     "left-step", "right-step", "jump",   "camouflage"};
inline constexpr std::string_view kSaveTicketRoles[3] = {"alternate", "primary", "fixed"};
