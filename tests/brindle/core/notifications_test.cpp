/*
 * Checks the notification queue of a BrindleContext: its limit, the lifetimes given by kind, and
 * how update_notifications removes entries. Most tests push and update directly on a context, then
 * compare the remaining texts in order. The last one goes through the flat functions, where
 * brindle_update also drives the expiry.
 */
#include "brindle/core/notifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"

namespace {

std::vector<std::string> texts(const BrindleContext& context)
{
    std::vector<std::string> out;
    for (const Notification& n : context.notifications)
        out.push_back(n.text);
    return out;
}

TEST(Notifications, QueuedInOrderAndTheNinthPushesTheFirstOut)
{
    BrindleContext context;
    for (int i = 1; i <= 9; ++i)
        context.push_notification(std::to_string(i), 0);
    // The queue holds eight entries, so the ninth push drops "1" from the front.
    EXPECT_EQ(texts(context), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9"}));
}

TEST(Notifications, LifetimesByKind)
{
    BrindleContext context;
    context.push_notification("fail", 3);
    context.push_notification("info", 0);
    EXPECT_EQ(context.notifications[0].lifetime, 2.4f);
    EXPECT_EQ(context.notifications[1].lifetime, 1.8f);
    update_notifications(context, 2.0f);
    EXPECT_EQ(texts(context), std::vector<std::string>{"fail"});
    update_notifications(context, 0.4f); // exactly its lifetime: still listed
    EXPECT_EQ(texts(context), std::vector<std::string>{"fail"});
    // A step of zero at the exact limit removes nothing either. Only going past it does: 2.0 + 0.4
    // + 0.01 is more than 2.4.
    update_notifications(context, 0.0f);
    EXPECT_EQ(texts(context), std::vector<std::string>{"fail"});
    update_notifications(context, 0.01f);
    EXPECT_TRUE(context.notifications.empty());
}

TEST(Notifications, ExpiryKeepsTheOrderAndNeverExpiringStay)
{
    BrindleContext context;
    context.push_notification("a", 0);
    context.push_notification("b", 3);
    context.push_notification("c", 0);
    // A negative lifetime means the entry does not expire, so "c" outlasts even the step of 100.
    // The dismissed "a" goes at the next update, although only 0.1 of its 1.8 has passed.
    context.notifications[2].lifetime = -1.0f;
    context.notifications[0].dismissed = true;
    update_notifications(context, 0.1f);
    EXPECT_EQ(texts(context), (std::vector<std::string>{"b", "c"}));
    update_notifications(context, 100.0f);
    EXPECT_EQ(texts(context), std::vector<std::string>{"c"});
}

TEST(Notifications, FlatInterface)
{
    BrindleHandle handle;
    brindle_create(&handle);
    // The empty text is dropped, so four pushes leave three entries. The unknown kind 7 becomes 0,
    // while 4 is kept.
    brindle_notify(&handle, "", 1);
    brindle_notify(&handle, "seven", 7);
    brindle_notify(&handle, "four", 4);
    push_notification_default(brindle_context(&handle), "plain");
    const BrindleContext& c = brindle_context_const(&handle);
    ASSERT_EQ(c.notifications.size(), 3u);
    EXPECT_EQ(c.notifications[0].kind, 0);
    EXPECT_EQ(c.notifications[1].kind, 4);
    EXPECT_EQ(c.notifications[2].text, "plain");
    // A negative step is stored as the frame time but does not move the run time backwards.
    brindle_update(&handle, -1.0f);
    EXPECT_EQ(c.frame_dt, -1.0f);
    EXPECT_EQ(c.run_time, 0.0);
    // One step of 3.0 is longer than the lifetimes of all three entries, so the queue empties.
    brindle_update(&handle, 3.0f);
    EXPECT_EQ(c.run_time, 3.0);
    EXPECT_TRUE(c.notifications.empty());
}

} // namespace
