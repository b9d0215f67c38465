/*
 * Keeps at most one mods state in the context, replaced whole on each creation, and answers folder
 * lookups whether or not one exists.
 */
#include "brindle/mods/mods_state.h"

#include <memory>

#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"

ModsState* mods_state(BrindleContext& context)
{
    return context.mods.get();
}

bool mods_state_create(BrindleContext& context, const std::string& folder)
{
    mods_state_free(context);
    context.mods = std::make_unique<ModsState>();
    context.mods->folder = folder;
    return true;
}

void mods_state_free(BrindleContext& context)
{
    context.mods.reset();
}

std::filesystem::path mods_folder(BrindleContext& context)
{
    const ModsState* state = mods_state(context);
    // An empty folder text counts as no folder, so the default path below serves both cases.
    if (state != nullptr && !state->folder.empty())
        return state->folder;
    return mods_path({});
}
