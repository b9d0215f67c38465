/*
 * Checks the table that holds page handlers and host handlers under one run of ids, and the two
 * ways of calling an entry by id. The callbacks write what they received into a shared log, which
 * the tests clear before each part and then compare. The second test reaches the same table
 * through a handle and the start-game entry.
 */
#include "brindle/core/page_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/pages/page_context.h"
#include "brindle/support/data_folder.h"

namespace {

// At file scope because the handlers are plain function pointers and the page handler has no user
// pointer to carry a log.
std::vector<std::string> handler_calls;

void handler_page_fn(PageContext* context, std::uint32_t value)
{
    handler_calls.push_back("page " + std::to_string(context->page_id) + " " + std::to_string(value));
}

void handler_host_fn(void* user, std::int32_t value)
{
    handler_calls.push_back(std::string("host ") + static_cast<const char*>(user) + " " +
                            std::to_string(value));
}

TEST(PageHandlers, IdsCountPageAndHostHandlersAlike)
{
    handler_calls.clear();
    PageHandlerTable table;
    EXPECT_EQ(add_page_handler(table, nullptr), 0u);
    EXPECT_EQ(add_page_handler(table, handler_page_fn), 1u);
    EXPECT_EQ(add_host_handler(table, nullptr, nullptr), 0u);
    // The table keeps this pointer and not a copy of the text, so the array must outlive the
    // calls.
    char user[] = "u";
    EXPECT_EQ(add_host_handler(table, handler_host_fn, user), 2u);
    EXPECT_EQ(add_page_handler(table, handler_page_fn), 3u);
    ASSERT_EQ(table.size(), 3u);
    // An id is the entry's index plus one, so table[1] is the host handler with id 2. Its page_fn
    // stays null.
    EXPECT_EQ(table[1].page_fn, nullptr);
    EXPECT_EQ(table[1].user, user);

    PageContext context;
    // 0x80000 is 524288 in decimal, which is how the log below shows it.
    context.page_id = 0x80000;
    // Id 0 stands for no handler, and id 4 lies past the three entries. Both are ignored without a
    // call.
    call_handler(table, &context, 0, 1);
    call_handler(table, &context, 4, 1); // one past the table
    EXPECT_TRUE(handler_calls.empty());
    call_handler(table, &context, 1, 7);
    call_handler(table, &context, 2, 8);
    EXPECT_EQ(handler_calls, (std::vector<std::string>{"page 524288 7", "host u 8"}));

    handler_calls.clear();
    // This call takes no page context, so it can run host handlers only, and it returns whether
    // one ran.
    EXPECT_FALSE(try_call_handler(table, 0, 0));
    EXPECT_FALSE(try_call_handler(table, 1, 0)); // a page handler is never called here
    EXPECT_FALSE(try_call_handler(table, 4, 0));
    EXPECT_TRUE(handler_calls.empty());
    EXPECT_TRUE(try_call_handler(table, 2, 5));
    EXPECT_EQ(handler_calls, (std::vector<std::string>{"host u 5"}));
}

// The start-game entry sets up the players' profiles, so this one writes into its own
// data folder.
class PageHandlersFacade : public brindle_test::DataFolderTest {};

TEST_F(PageHandlersFacade, AddsHostHandlersToTheSameTable)
{
    BrindleHandle handle;
    brindle_create(&handle);
    BrindleContext& context = brindle_context(&handle);
    EXPECT_EQ(add_page_handler(context.handlers, handler_page_fn), 1u);
    char user[] = "v";
    // The refused null handler uses up no id, so the next one gets 2, right after the page
    // handler.
    EXPECT_EQ(brindle_add_handler(&handle, nullptr, user), 0u);
    EXPECT_EQ(brindle_add_handler(&handle, handler_host_fn, user), 2u);
    // The start-game entry reaches only a host handler.
    handler_calls.clear();
    // Id 1 exists but is a page handler, so the start answers just as if nothing were registered.
    brindle_set_main_menu_handlers(&handle, {1, 0});
    std::string message;
    context.session.in_session = true; // a joined machine skips the players check
    context.session.descriptor.session_phase = "in_game";
    // A joined machine needs both the phase and an endpoint; without them the start would stop
    // before it looked up the handler.
    context.session.descriptor.realtime_endpoint = "10.0.0.1:35355";
    EXPECT_FALSE(brindle_start_game(&handle, message));
    EXPECT_EQ(message, "Cannot start game: no start callback registered");
    EXPECT_TRUE(handler_calls.empty());
    brindle_set_main_menu_handlers(&handle, {2, 0});
    EXPECT_TRUE(brindle_start_game(&handle, message));
    EXPECT_EQ(handler_calls, (std::vector<std::string>{"host v 0"}));
}

} // namespace
