/*
 * Keeps the context's list of short messages. New ones join at the back with a lifetime chosen by
 * kind, so the front is the oldest and is trimmed first.
 */
#include "brindle/core/notifications.h"

#include <algorithm>

#include "brindle/core/brindle_context.h"

void BrindleContext::push_notification(const std::string& text, std::int32_t kind)
{
    Notification n;
    n.text = text;
    n.kind = kind;
    n.lifetime = kind == 3 ? kFailureNotificationLifetime : kNotificationLifetime;
    notifications.push_back(std::move(n));
    if (notifications.size() > kMaxNotifications)
        notifications.erase(notifications.begin(),
                            notifications.begin() +
                                static_cast<std::ptrdiff_t>(notifications.size() - kMaxNotifications));
}

void push_notification_default(BrindleContext& context, const std::string& text)
{
    context.push_notification(text, 0);
}

void update_notifications(BrindleContext& context, float dt)
{
    for (Notification& n : context.notifications)
        n.age += dt;
    // Ageing comes first, so this test already counts dt. A message with lifetime 0 goes at the
    // first positive dt, while a negative lifetime leaves only by being dismissed.
    std::erase_if(context.notifications, [](const Notification& n) {
        return n.dismissed || (n.lifetime >= 0.0f && n.lifetime < n.age);
    });
}
