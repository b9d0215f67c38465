#pragma once

struct BrindleContext;

// Gathers the sprites below every loaded mod's "graphics" folder under "id:name" and
// installs them in the framework's sprite set (sorted by name): sprite manifests
// (".sprite", ".sprite.toml") first, then plain images, the first definition of a name
// winning. A manifest's image is relative to the mod's graphics folder and must resolve
// inside it. False only without a mods state.
bool build_mod_sprite_store(BrindleContext& context);

// Installs "id:stem" of every file below the mods' graphics folders, repeats included,
// in the framework's sprite-name registry. False only without a mods state.
bool build_mod_sprite_registry(BrindleContext& context);
