#pragma once

#include <cstdint>
#include <string_view>

#include "ui/timelines/timeline_player.h"

struct Ui;

// Empties the player and binds it to the Ui's timeline of that name; loaded says whether
// there was one.
void ui_timeline_start(Ui& ui, TimelinePlayer& player, std::string_view name);
// One update: (re)starts or advances the animation and queues the placed slots.
void ui_timeline_draw(Ui& ui, TimelinePlayer& player);
// Applies the place commands of frame `frame` of the player's timeline to its slots.
void timeline_apply_frame(Ui& ui, TimelinePlayer& player, std::int32_t frame);
