#pragma once

#include <cstdint>

struct BuildEditor;
struct FrontEnd;
struct Ui;

// The garage's two steps over the inventory. The pick puts on or takes off the part under
// the cursor with its sounds, shows the new machine, copies the edited build into its garage
// and the owners into the owned parts; options dropped by a new body send the garage screen
// to its step 6.
inline constexpr std::int32_t kGarageStepOptionsDropped = 6;
void garage_pick_part(FrontEnd& front_end, Ui& ui, BuildEditor& editor, std::int32_t& step);
// The editor's build on the stand.
void garage_stand_show_editor(FrontEnd& front_end, Ui& ui, const BuildEditor& editor);
