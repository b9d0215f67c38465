#pragma once

#include <cstdint>
#include <vector>

#include "brindle/api/host_handler.h"

struct PageContext;

// One entry of the framework's handler table: a page's function or the host's, never
// both. A handler's id is its position + 1; 0 means none, and entries are never removed.
struct PageHandler {
    using PageFn = void (*)(PageContext* context, std::uint32_t value);

    PageFn page_fn = nullptr;
    HostHandler::Function host_fn = nullptr;
    void* user = nullptr; // for host_fn
};

using PageHandlerTable = std::vector<PageHandler>;

// Append a handler and return its id; 0, adding nothing, for a null function.
std::uint32_t add_page_handler(PageHandlerTable& table, PageHandler::PageFn fn);
std::uint32_t add_host_handler(PageHandlerTable& table, HostHandler::Function fn, void* user);
// Runs handler id with the value: page_fn with the context, else host_fn with its user
// pointer. Nothing for id 0, an id past the table or an entry without a function.
void call_handler(const PageHandlerTable& table, PageContext* context, std::uint32_t id, std::uint32_t value);
// Runs only a host handler; false, calling nothing, for id 0, an id past the table or an
// entry without host_fn.
bool try_call_handler(const PageHandlerTable& table, std::uint32_t id, std::uint32_t value);
