#pragma once

struct SceneFighter;
struct Scenery;

// The scenery's fighter asset slot index for 1 to 5, slot 0 for any other index.
SceneFighter& fighter_asset_slot(Scenery& scenery, int index);
const SceneFighter& fighter_asset_slot(const Scenery& scenery, int index);
