/*
 * Draws one ImGui window from the profiles held in the context's settings, one tree node per
 * profile with its three bind counts. Nothing is cached between frames, and the context is only
 * read.
 */
#include "brindle/input/binds_profiles_debug.h"

#include <imgui.h>

#include <cstdint>

#include "brindle/core/brindle_context.h"

void show_binds_profiles_debug(const BrindleContext& context, bool* open)
{
    // The flag works both ways: it gates drawing here, and ImGui clears it through Begin.
    if (open == nullptr || !*open)
        return;
    if (ImGui::Begin("Debug: Binds Profiles", open)) {
        if (context.settings.binds_profiles.empty()) {
            ImGui::TextUnformatted("No binds profiles loaded.");
        } else {
            for (const BindsProfile& profile : context.settings.binds_profiles) {
                // Keyed by id, so that renaming a profile keeps its node open.
                const void* node_id = reinterpret_cast<const void*>(static_cast<std::intptr_t>(profile.id));
                if (ImGui::TreeNode(node_id, "%s (ID %d)", profile.name.c_str(), profile.id)) {
                    ImGui::Text("Button binds: %zu", profile.button_binds().size());
                    ImGui::Text("1D analog binds: %zu", profile.axis_1d_binds_list().size());
                    ImGui::Text("2D analog binds: %zu", profile.axis_2d_binds_list().size());
                    ImGui::TreePop();
                }
            }
        }
    }
    // ImGui wants End after every Begin, even one that returned false, so it stands outside the
    // if.
    ImGui::End();
}
