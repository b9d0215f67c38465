#pragma once

#include <cstdint>
#include <string_view>

#include "brindle/core/page_action.h"
#include "brindle/core/widget.h"

// What the online and player pages build their widgets from.

inline constexpr std::int32_t kOnlineMaxPlayersCap = 32;
// A member id that names a client of a direct session.
inline constexpr std::string_view kDirectClientPrefix = "direct:";
// The look of a button that cannot act yet.
inline constexpr PageColour kOnlineBlockedBg{82, 26, 28, 255};
inline constexpr PageColour kOnlineBlockedText{230, 200, 205, 255};
inline constexpr PageColour kOnlineBlockedFocus{235, 92, 92, 255};

inline Widget online_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot, const char* label)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    widget.label = label;
    return widget;
}

inline PageAction online_call(std::uint32_t handler, std::int32_t value)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = value;
    return action;
}
