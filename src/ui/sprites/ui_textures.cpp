/*
 * Turns texture names and global indexes into renderer textures and remembers them in the Ui. An
 * index goes through the image list to a name, the name to the cache, and only a miss reaches the
 * pack entry and the renderer. A failed load is cached as a default slot just like a success, so a
 * repeated lookup ends at the cache. The slot table is separate: it is written by key and grows to
 * fit.
 */
#include "ui/sprites/ui_textures.h"

#include <cstdio>
#include <string>

#include <SDL3/SDL_log.h>

#include "packs/pack_file.h"
#include "render/renderer_textures.h"
#include "story/textures_in_use.h"
#include "ui/layouts/ui_files.h"
#include "ui/ui.h"

namespace {

// The renderer's format for a pack texture's format code: BC1, BC3, else BC7.
std::uint8_t renderer_format(std::uint32_t code)
{
    if (code == kPackTextureBc1)
        return 0;
    if (code == kPackTextureBc3)
        return 1;
    return 2;
}

TextureSlot load_texture(Ui& ui, std::string_view name)
{
    std::string error;
    const PackFile* pack = ui_pack_for(ui, name, error);
    const PackEntryRecord* entry =
        pack == nullptr ? nullptr : pack_file_find_by_name(*pack, pack_kind_texture, name);
    // Covers both failures, since a missing pack leaves entry null as well.
    if (entry == nullptr) {
        SDL_Log("ui: no texture %.*s in its pack", int(name.size()), name.data());
        return TextureSlot{};
    }
    if (ui.renderer == nullptr)
        return TextureSlot{};
    const std::int32_t width = std::int32_t(entry->kind_words[1]);
    const std::int32_t height = std::int32_t(entry->kind_words[2]);
    const std::int32_t levels = std::int32_t(entry->kind_words[3]);
    // A view of the pack's own bytes; nothing is copied here.
    const std::span<const std::uint8_t> bytes(pack_file_entry_data(*pack, *entry),
                                              std::size_t(entry->data_size));
    const std::int32_t id = renderer_create_texture_levels(
        *ui.renderer, renderer_format(entry->kind_words[0]), width, height, levels, bytes);
    return TextureSlot{id, width, height};
}

} // namespace

void ui_use_texture_set(Ui& ui, std::int32_t set, std::int32_t base_key)
{
    if (!texture_set_use(ui.textures_in_use, ui.sheets, set, base_key))
        SDL_Log("ui: no texture set %d", int(set));
}

TextureSlot ui_find_texture(Ui& ui, std::string_view name)
{
    // A texture index the images file leaves out has no picture file: nothing to look up.
    if (name.empty())
        return TextureSlot{};
    const auto found = ui.texture_cache.find(name);
    if (found != ui.texture_cache.end())
        return found->second;
    // An image row with an empty file name leaves only its folder: no picture to look up.
    if (name.back() == '/') {
        SDL_Log("ui: picture name is empty (%.*s)", int(name.size()), name.data());
        // Cached too, so the next lookup returns above without logging again.
        ui.texture_cache.emplace(std::string(name), TextureSlot{});
        return TextureSlot{};
    }
    const TextureSlot slot = load_texture(ui, name);
    ui.texture_cache.emplace(std::string(name), slot);
    return slot;
}

std::int32_t ui_texture_handle(Ui& ui, std::int32_t texture)
{
    // With no renderer this returns before the lookup, so no default slot enters the cache for the
    // name.
    if (texture < 0 || std::size_t(texture) >= ui.images.size() || ui.renderer == nullptr)
        return -1;
    return ui_find_texture(ui, ui.images[std::size_t(texture)]).handle;
}

void ui_set_texture_slot(Ui& ui, std::int32_t key, const TextureSlot& slot)
{
    if (key < 0)
        return;
    // Key 9 on a table of 4 grows it to 10, with keys 4 to 8 left as default slots.
    if (std::size_t(key) >= ui.slots.size())
        ui.slots.resize(std::size_t(key) + 1);
    ui.slots[std::size_t(key)] = slot;
}
