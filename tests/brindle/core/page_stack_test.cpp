/*
 * Checks how pages are registered, pushed and popped, and above all when a page's state is
 * allocated, built and destroyed. The edge cases form a table: each script runs on a fresh
 * PageStack while the callbacks count their calls and log tags and addresses, and the loop then
 * compares these with the expected figures. A separate test looks at the stack from inside init.
 * The callbacks report through globals, which are reset before each case.
 */
#include "brindle/core/page_stack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the callbacks saw: states by the order they were made and destroyed.
struct StackCalls {
    int inits = 0;
    int destroys = 0;
    // Counted apart from destroys, so the re-registering case can tell which of the two callbacks
    // ran.
    int second_destroys = 0;
    std::vector<std::int32_t> destroyed; // the state's tag, in order
    std::vector<std::uintptr_t> addresses;
};

StackCalls stack_calls;

struct StackState {
    std::int32_t tag = 0;
    std::string text; // something for destroy to release
};

// Raised before use, so the first state made in a case has tag 1 and the tags give the order of
// making.
std::int32_t stack_next_tag = 0;

void stack_init(void* state)
{
    ++stack_calls.inits;
    stack_calls.addresses.push_back(reinterpret_cast<std::uintptr_t>(state));
    // The page stack hands over raw memory, so the object has to be built in place with placement
    // new.
    new (state) StackState{++stack_next_tag, "a text long enough to live on the heap"};
}

void stack_destroy(void* state)
{
    auto* s = static_cast<StackState*>(state);
    ++stack_calls.destroys;
    // The tag is read before the destructor ends the object's life.
    stack_calls.destroyed.push_back(s->tag);
    // Only the destructor runs here. The memory came from the page stack and is not the callback's
    // to free.
    s->~StackState();
}

void stack_second_destroy(void* state)
{
    ++stack_calls.second_destroys;
    static_cast<StackState*>(state)->~StackState();
}

PageDesc stack_desc(std::uint32_t id, std::uint32_t size, std::uint32_t align, bool with_init = true)
{
    PageDesc desc;
    desc.id = id;
    desc.layout_id = 4;
    desc.state_size = size;
    desc.state_align = align;
    desc.init = with_init ? stack_init : nullptr;
    // Set even when init is left out, so the cases without a state also show that destroy is not
    // called for them.
    desc.destroy = stack_destroy;
    return desc;
}

constexpr auto kStackStateSize = static_cast<std::uint32_t>(sizeof(StackState));

struct StackCase {
    const char* name;
    // Returns void, as the ASSERT macros need. A failed ASSERT leaves only the script, so the loop
    // still checks the counts.
    std::function<void(PageStack&)> script;
    int inits;
    int destroys;
    int second_destroys;
    // Pages still open when the script ends, counted before the loop cleans up.
    std::size_t stacked;
    std::vector<std::int32_t> destroyed;
};

TEST(PageStack, EdgeCases)
{
    const StackCase cases[] = {
        {"id 0 is not registered",
         [](PageStack& p) {
             register_page(p, stack_desc(0, kStackStateSize, 0));
             EXPECT_TRUE(p.registry.empty());
         },
         0,
         0,
         0,
         0,
         {}},
        {"an unregistered id is not pushed",
         [](PageStack& p) {
             register_page(p, stack_desc(1, kStackStateSize, 0));
             ASSERT_TRUE(push_page(p, 1));
             // The failed push leaves page 1 alone on the stack. Its destroy count is 0 because
             // the figures are taken before the cleanup.
             EXPECT_FALSE(push_page_with_arg(p, 2, 5));
         },
         1,
         0,
         0,
         1,
         {}},
        {"size 0 gets no state and no destroy",
         [](PageStack& p) {
             register_page(p, stack_desc(1, 0, 0));
             ASSERT_TRUE(push_page(p, 1));
             // The page is stacked all the same, only with a null state, and its init is not
             // called although it is set.
             EXPECT_EQ(p.stack.back().state, nullptr);
             pop_page(p);
         },
         0,
         0,
         0,
         0,
         {}},
        {"a size without init gets no state",
         [](PageStack& p) {
             register_page(p, stack_desc(1, kStackStateSize, 0, false));
             ASSERT_TRUE(push_page(p, 1));
             EXPECT_EQ(p.stack.back().state, nullptr);
             pop_page(p);
         },
         0,
         0,
         0,
         0,
         {}},
        {"alignment 0 allocates and frees with 16",
         [](PageStack& p) {
             register_page(p, stack_desc(1, kStackStateSize, 0));
             ASSERT_TRUE(push_page_with_arg(p, 1, -3));
             // The entry keeps the alignment really used, 16, and not the 0 that was asked for,
             // since freeing must use the same value as allocating.
             EXPECT_EQ(p.stack.back().state_align, 16u);
             EXPECT_EQ(p.stack.back().state_size, kStackStateSize);
             EXPECT_EQ(p.stack.back().arg, -3);
             EXPECT_EQ(stack_calls.addresses.back() % 16, 0u);
             pop_page(p);
         },
         1,
         1,
         0,
         0,
         {1}},
        {"alignment 64",
         [](PageStack& p) {
             register_page(p, stack_desc(1, kStackStateSize, 64));
             ASSERT_TRUE(push_page(p, 1));
             ASSERT_TRUE(push_page(p, 1));
             EXPECT_EQ(p.stack.back().state_align, 64u);
             // Two pages are open at once so that each allocation is checked. The pop then removes
             // the upper one, tag 2, and leaves one stacked.
             EXPECT_EQ(stack_calls.addresses[0] % 64, 0u);
             EXPECT_EQ(stack_calls.addresses[1] % 64, 0u);
             pop_page(p);
         },
         2,
         1,
         0,
         1,
         {2}},
        {"re-registering overwrites in place: the stacked page uses the new destroy",
         [](PageStack& p) {
             register_page(p, stack_desc(1, kStackStateSize, 0));
             ASSERT_TRUE(push_page(p, 1));
             PageDesc second = stack_desc(1, kStackStateSize, 0);
             second.destroy = stack_second_destroy;
             second.layout_id = 3;
             register_page(p, second);
             EXPECT_EQ(p.registry.size(), 1u);
             // The open page points at the registry's description instead of holding a copy.
             // Overwriting that description therefore changes which destroy the pop calls, and the
             // second one logs no tag, so the expected list is empty.
             EXPECT_EQ(p.stack.back().desc, find_page_desc(p, 1));
             EXPECT_EQ(find_page_desc(p, 1)->layout_id, 3u);
             pop_page(p);
         },
         1,
         0,
         1,
         0,
         {}},
        {"popping an empty stack does nothing",
         [](PageStack& p) {
             pop_page(p);
             clear_page_stack(p);
         },
         0,
         0,
         0,
         0,
         {}},
        {"clear destroys from the top down",
         [](PageStack& p) {
             register_page(p, stack_desc(1, kStackStateSize, 0));
             register_page(p, stack_desc(2, kStackStateSize, 32));
             ASSERT_TRUE(push_page(p, 1));
             // A page with another alignment sits between two of the first kind. Tags 1, 2 and 3
             // must come off as 3, 2, 1, while both registrations stay.
             ASSERT_TRUE(push_page(p, 2));
             ASSERT_TRUE(push_page(p, 1));
             clear_page_stack(p);
             EXPECT_EQ(p.registry.size(), 2u);
         },
         3,
         3,
         0,
         0,
         {3, 2, 1}},
        {"destroying the registry destroys the open pages top first",
         [](PageStack& p) {
             register_page(p, stack_desc(1, kStackStateSize, 0));
             ASSERT_TRUE(push_page(p, 1));
             ASSERT_TRUE(push_page(p, 1));
             // Open pages must go before their descriptions, because destroying a page looks up
             // its callback there. The loop calls this again on the emptied object, so a repeated
             // call has to work too.
             destroy_page_registry(p);
             EXPECT_TRUE(p.registry.empty());
             EXPECT_EQ(find_page_desc(p, 1), nullptr);
         },
         2,
         2,
         0,
         0,
         {2, 1}},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        stack_calls = {};
        stack_next_tag = 0;
        PageStack pages;
        init_page_registry(pages);
        c.script(pages);
        EXPECT_EQ(stack_calls.inits, c.inits);
        EXPECT_EQ(stack_calls.destroys, c.destroys);
        EXPECT_EQ(stack_calls.second_destroys, c.second_destroys);
        EXPECT_EQ(pages.stack.size(), c.stacked);
        EXPECT_EQ(stack_calls.destroyed, c.destroyed);
        // Comes after the checks, since destroying the pages a script left open would raise the
        // counts.
        destroy_page_registry(pages);
    }
}

// init has run before the entry is on the stack.
std::size_t stack_size_seen_by_init = 99;
// init receives only the state pointer, so the test passes it the stack through this global.
PageStack* stack_under_init = nullptr;

void stack_init_looks(void* state)
{
    stack_size_seen_by_init = stack_under_init->stack.size();
    // An int32 fits the size and alignment of 4 in the description and needs no destructor, so the
    // page gets no destroy callback.
    new (state) std::int32_t(7);
}

TEST(PageStack, InitRunsBeforeTheEntryIsStacked)
{
    PageStack pages;
    init_page_registry(pages);
    stack_under_init = &pages;
    PageDesc desc;
    desc.id = 9;
    desc.state_size = 4;
    desc.state_align = 4;
    desc.init = stack_init_looks;
    register_page(pages, desc);
    ASSERT_TRUE(push_page(pages, 9));
    // The global starts at 99, so 0 shows both that init ran and that the page was not yet on the
    // stack.
    EXPECT_EQ(stack_size_seen_by_init, 0u);
    EXPECT_EQ(*static_cast<std::int32_t*>(pages.stack.back().state), 7);
    destroy_page_registry(pages);
}

} // namespace
