#pragma once

#include <cstdint>

struct BrindleContext;

// The pages' frame step: builds the top page, places its widgets, turns the page inputs
// and the pointer into focus moves and widget actions with their sounds, and runs again
// for a page pushed or uncovered on the way. Nothing while no page is stacked.
void update_pages(BrindleContext& ctx, std::int32_t width, std::int32_t height, float dt);
