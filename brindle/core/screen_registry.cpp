/*
 * Stores screens in a vector, with an index from name to position. Both must change together,
 * since a lookup goes through the index and then straight into the vector.
 */
#include "brindle/core/screen_registry.h"

#include "brindle/core/brindle_context.h"

void register_screen(BrindleContext& context, std::string_view name, std::uint64_t param1,
                     std::uint64_t param2, ScreenDraw draw)
{
    ScreenEntry entry{std::string(name), param1, param2, draw};
    const auto found = context.screen_index.find(entry.name);
    if (found != context.screen_index.end()) {
        context.screens[found->second] = std::move(entry);
        return;
    }
    // The size before the push is the new entry's position. The index is filled first because the
    // move on the next line takes the name out of entry.
    context.screen_index.emplace(entry.name, context.screens.size());
    context.screens.push_back(std::move(entry));
}

const ScreenEntry* find_screen(const BrindleContext& context, std::string_view name)
{
    const auto found = context.screen_index.find(std::string(name));
    return found != context.screen_index.end() ? &context.screens[found->second] : nullptr;
}
