#pragma once

#include <cstdint>

// What a widget or a build runs; see run_page_action for the types.
struct PageAction {
    std::uint8_t type = 0;  // 0: nothing
    std::uint32_t arg = 0;  // a page, widget or handler id
    std::int32_t value = 0; // passed to a handler
    float amount = 0.0f;    // stored or added by types 7 and 8
    void* target = nullptr; // the byte (type 6) or float (7, 8) changed

    bool empty() const { return type == 0; }
};

inline constexpr std::uint8_t kPageActionNone = 0;
inline constexpr std::uint8_t kPageActionPush = 1;
inline constexpr std::uint8_t kPageActionPop = 2;
inline constexpr std::uint8_t kPageActionFocus = 3;
inline constexpr std::uint8_t kPageActionFlipByte = 6;
inline constexpr std::uint8_t kPageActionSetFloat = 7;
inline constexpr std::uint8_t kPageActionAddFloat = 8;
inline constexpr std::uint8_t kPageActionCallHandler = 10;
