/*
 * Appends functions to a table and calls them back by number. Each entry is filled from one side
 * only, page or host, and the two call functions tell them apart by which pointer is set.
 */
#include "brindle/core/page_handler.h"

std::uint32_t add_page_handler(PageHandlerTable& table, PageHandler::PageFn fn)
{
    if (fn == nullptr)
        return 0;
    table.push_back({fn, nullptr, nullptr});
    // The size after the push is the new entry's position + 1: the first handler gets id 1, found
    // again at table[0].
    return static_cast<std::uint32_t>(table.size());
}

std::uint32_t add_host_handler(PageHandlerTable& table, HostHandler::Function fn, void* user)
{
    if (fn == nullptr)
        return 0;
    table.push_back({nullptr, fn, user});
    return static_cast<std::uint32_t>(table.size());
}

void call_handler(const PageHandlerTable& table, PageContext* context, std::uint32_t id, std::uint32_t value)
{
    if (id == 0 || id > table.size())
        return;
    const PageHandler& handler = table[id - 1];
    if (handler.page_fn != nullptr)
        handler.page_fn(context, value);
    else if (handler.host_fn != nullptr)
        handler.host_fn(handler.user, static_cast<std::int32_t>(value));
}

bool try_call_handler(const PageHandlerTable& table, std::uint32_t id, std::uint32_t value)
{
    if (id == 0 || id > table.size())
        return false;
    const PageHandler& handler = table[id - 1];
    if (handler.host_fn == nullptr)
        return false;
    // The value travels unsigned and is turned back to signed here, so 0xFFFFFFFF reaches the host
    // as -1.
    handler.host_fn(handler.user, static_cast<std::int32_t>(value));
    return true;
}
