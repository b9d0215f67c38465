/*
 * Fills the sound table from the assets folder and from each mod's own sounds folder. Names carry
 * a prefix taken from where the file came from, so a mod's sound and a base sound with the same
 * file name can coexist. Both scans end in load_ui_sound, and links that lead outside come back to
 * the caller as refusal messages.
 */
#include <system_error>

#include "brindle/audio/sound_folder_files.h"
#include "brindle/audio/ui_sounds.h"
#include "brindle/core/path_stays_inside.h"

namespace {

constexpr const char* kSoundsFolder = "sounds";
constexpr const char* kBaseSoundPrefix = "base:";

bool is_folder(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool is_link(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_symlink(path, error);
}

void load_folder_sounds(UiAudio* audio, const std::filesystem::path& folder, const std::string& prefix,
                        std::vector<std::string>& refusals)
{
    // The name is the prefix plus the file name without its extension: "click.wav" under "base:"
    // becomes "base:click". "click.wav" and "click.ogg" in one folder therefore share a name, and
    // the one listed last that loads stays. A file that fails to load is passed over and the rest
    // go on.
    for (const std::filesystem::path& file : sound_folder_files(folder, refusals))
        load_ui_sound(audio, prefix + file.stem().string(), file.string());
}

} // namespace

bool load_ui_sound(UiAudio* audio, const std::string& name, const std::string& path)
{
    if (audio == nullptr || !audio->mixer)
        return false;
    std::string error;
    const MixerAudio loaded = audio->mixer->load_audio(path, error);
    if (loaded == kNoMixerAudio)
        return false;
    // The new sound is loaded before the old one is touched, so a failed load keeps the earlier
    // sound under that name. On a duplicate, the old handle is destroyed before it is overwritten,
    // as the table holds the reference to it.
    const auto [it, inserted] = audio->sound_table.try_emplace(name, loaded);
    if (!inserted) {
        audio->mixer->destroy_audio(it->second);
        it->second = loaded;
    }
    return true;
}

std::vector<std::string> load_ui_sounds(UiAudio* audio, const std::filesystem::path& assets_folder)
{
    std::vector<std::string> refusals;
    if (audio == nullptr)
        return refusals;
    const std::filesystem::path folder = assets_folder / kSoundsFolder;
    if (is_folder(folder))
        load_folder_sounds(audio, folder, kBaseSoundPrefix, refusals);
    return refusals;
}

std::vector<std::string> scan_sound_folder(UiAudio* audio, const std::filesystem::path& mods_folder)
{
    std::vector<std::string> refusals;
    if (audio == nullptr || !is_folder(mods_folder))
        return refusals;
    std::error_code error;
    std::filesystem::directory_iterator it(mods_folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::path mod = it->path();
        if (!is_folder(mod))
            continue;
        // is_folder follows links, so a linked mod folder gets this far and has to be checked
        // against the mods folder.
        if (is_link(mod) && !path_stays_inside(mod, mods_folder)) {
            refusals.push_back(sound_link_refusal(mod, mods_folder));
            continue;
        }
        const std::filesystem::path sounds = mod / kSoundsFolder;
        if (!is_folder(sounds))
            continue;
        // The bound here is the mod itself, not the mods folder: a sounds link into a neighbouring
        // mod is refused too.
        if (is_link(sounds) && !path_stays_inside(sounds, mod)) {
            refusals.push_back(sound_link_refusal(sounds, mod));
            continue;
        }
        load_folder_sounds(audio, sounds, mod.filename().string() + ":", refusals);
    }
    return refusals;
}

// The first non-empty choice wins: the argument, then the stored folder, then the default.
std::filesystem::path sound_mods_folder(const std::filesystem::path& argument,
                                        const std::string& mods_state_folder,
                                        const std::filesystem::path& default_mods_folder)
{
    if (!argument.empty())
        return argument;
    if (!mods_state_folder.empty())
        return mods_state_folder;
    return default_mods_folder;
}
