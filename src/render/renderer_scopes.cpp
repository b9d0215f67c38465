/*
 * Tags new resources with the current scope and later releases the ones with that tag, on the core
 * when there is one and otherwise on the recorder, which just notes the released number.
 */
#include "render/renderer_scopes.h"

#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/renderer_recorder.h"
#include "render/resource_tables.h"

void renderer_set_scope(Renderer& renderer, std::int32_t scope)
{
    if (renderer.core)
        renderer.core->scope = scope;
    else if (renderer.recorder)
        renderer.recorder->scope = scope;
}

void renderer_release_scope(Renderer& renderer, std::int32_t scope)
{
    if (!renderer.core && renderer.recorder && scope != kScopePermanent)
        renderer.recorder->released_scopes.push_back(scope);
    if (!renderer.core || scope == kScopePermanent)
        return;
    RendererCore& core = *renderer.core;
    // The index into the tags is the resource id. Setting the tag to 0 after the release keeps a
    // second release of the same non-zero scope from releasing the slot again.
    for (std::size_t id = 0; id < core.mesh_scopes.size(); ++id) {
        if (core.mesh_scopes[id] == scope) {
            mesh_slot_release(core, std::int32_t(id));
            core.mesh_scopes[id] = 0;
        }
    }
    for (std::size_t id = 0; id < core.texture_scopes.size(); ++id) {
        if (core.texture_scopes[id] == scope) {
            texture_slot_release(core, std::int32_t(id));
            core.texture_scopes[id] = 0;
        }
    }
}
