#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "brindle/core/page_desc.h"
#include "brindle/core/page_handler.h"
#include "brindle/core/page_stack_entry.h"

// The page registry and the navigation stack; the last entry is the top page. Stacked
// entries point into the registry, whose nodes keep their addresses while they exist.
struct PageStack {
    std::unordered_map<std::uint32_t, PageDesc> registry;
    std::vector<PageStackEntry> stack;
    PageHandlerTable* handlers = nullptr; // set by framework start
};

// Empty registry and stack, no handler table.
void init_page_registry(PageStack& pages);
// Stores the descriptor under its id (0 is ignored); an id already registered is
// overwritten in place, so stacked entries see the new callbacks.
void register_page(PageStack& pages, const PageDesc& desc);
const PageDesc* find_page_desc(const PageStack& pages, std::uint32_t id);
// Creates the page's state (init runs before the entry is stacked) and stacks it; false,
// changing nothing, for an unregistered id.
bool push_page_with_arg(PageStack& pages, std::uint32_t id, std::int32_t arg);
bool push_page(PageStack& pages, std::uint32_t id);
// Unstacks the top entry, then destroys its state; nothing on an empty stack.
void pop_page(PageStack& pages);
// Destroys each entry's state from the top down, the entry still stacked meanwhile.
void clear_page_stack(PageStack& pages);
// clear_page_stack, then releases the stack's storage and the descriptors.
void destroy_page_registry(PageStack& pages);

// An entry's state: allocated with its alignment (0: 16) and filled by init, only when
// the size is not 0 and the page has an init; destroyed by destroy (when set) and freed
// with the same alignment.
void create_page_state(PageStackEntry& entry);
void destroy_page_state(PageStackEntry& entry);
