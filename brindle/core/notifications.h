#pragma once

#include <cstddef>
#include <string>

struct BrindleContext;

// The list never holds more than this many after a push; the oldest go first.
inline constexpr std::size_t kMaxNotifications = 8;
inline constexpr float kNotificationLifetime = 1.8f;
inline constexpr float kFailureNotificationLifetime = 2.4f; // kind 3

// BrindleContext::push_notification with kind 0.
void push_notification_default(BrindleContext& context, const std::string& text);
// Ages every notification by dt and drops the dismissed ones and those whose lifetime
// (when 0 or more) is below their age; the others keep their order.
void update_notifications(BrindleContext& context, float dt);
