/*
 * Opens and closes pages on a stack, giving each open page its own state block. A push looks the
 * descriptor up in the registry, builds the state and stacks the entry; a pop or clear runs the
 * page's destroy callback and frees the block. Descriptors must outlive the entries that point at
 * them, so teardown empties the stack before the registry.
 */
#include "brindle/core/page_stack.h"

#include <new>

namespace {

constexpr std::uint32_t kPageStateDefaultAlign = 16;

std::align_val_t page_state_alignment(std::uint32_t align)
{
    return std::align_val_t{align == 0 ? kPageStateDefaultAlign : align};
}

} // namespace

void init_page_registry(PageStack& pages)
{
    pages.registry.clear();
    pages.stack.clear();
    pages.handlers = nullptr;
}

void register_page(PageStack& pages, const PageDesc& desc)
{
    if (desc.id == 0)
        return;
    // Assigning into the node keeps its address for the entries that point at it.
    pages.registry[desc.id] = desc;
}

const PageDesc* find_page_desc(const PageStack& pages, std::uint32_t id)
{
    const auto it = pages.registry.find(id);
    return it == pages.registry.end() ? nullptr : &it->second;
}

bool push_page_with_arg(PageStack& pages, std::uint32_t id, std::int32_t arg)
{
    const PageDesc* desc = find_page_desc(pages, id);
    if (desc == nullptr)
        return false;
    PageStackEntry entry;
    entry.desc = desc;
    // Size and alignment are copied, so registering the id again with other values does not change
    // how this block is freed.
    entry.state_size = desc->state_size;
    entry.state_align = desc->state_align;
    entry.arg = arg;
    create_page_state(entry);
    pages.stack.push_back(entry);
    return true;
}

bool push_page(PageStack& pages, std::uint32_t id)
{
    return push_page_with_arg(pages, id, 0);
}

void pop_page(PageStack& pages)
{
    if (pages.stack.empty())
        return;
    // The copy carries the state pointer out of the vector, so the destroy callback runs when the
    // page is no longer on the stack.
    PageStackEntry top = pages.stack.back();
    pages.stack.pop_back();
    destroy_page_state(top);
}

void clear_page_stack(PageStack& pages)
{
    while (!pages.stack.empty()) {
        destroy_page_state(pages.stack.back());
        pages.stack.pop_back();
    }
}

void destroy_page_registry(PageStack& pages)
{
    // The destroy callbacks are reached through the descriptors, so this must come before the
    // registry is released.
    clear_page_stack(pages);
    pages.stack = {};
    pages.registry = {};
}

void create_page_state(PageStackEntry& entry)
{
    // The entry's state stays null here, which destroy_page_state later takes as nothing to
    // release.
    if (entry.desc == nullptr || entry.state_size == 0 || entry.desc->init == nullptr)
        return;
    const std::align_val_t align = page_state_alignment(entry.state_align);
    entry.state = ::operator new(entry.state_size, align);
    // Records the alignment really used, 16 when the page gave 0, because the aligned delete must
    // be given the same value as the new.
    entry.state_align = static_cast<std::uint32_t>(align);
    entry.desc->init(entry.state);
}

void destroy_page_state(PageStackEntry& entry)
{
    if (entry.desc == nullptr || entry.state == nullptr)
        return;
    if (entry.desc->destroy != nullptr)
        entry.desc->destroy(entry.state);
    ::operator delete(entry.state, page_state_alignment(entry.state_align));
    entry.state = nullptr;
    entry.state_size = 0;
    entry.state_align = 0;
}
