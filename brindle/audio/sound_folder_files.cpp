/*
 * Lists the sound files of one folder, without going into subfolders, and words the refusal for
 * links that lead out of it. Folder errors arrive as error codes, so an unreadable folder ends the
 * walk and does not throw.
 */
#include "brindle/audio/sound_folder_files.h"

#include <string_view>
#include <system_error>

#include "brindle/core/path_stays_inside.h"

namespace {

bool is_sound_extension(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    // Only ASCII capitals are changed, whatever the locale: "Click.OGG" gives ".OGG", then ".ogg",
    // and passes.
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return extension == ".wav" || extension == ".ogg";
}

} // namespace

std::string sound_link_refusal(const std::filesystem::path& entry, const std::filesystem::path& folder)
{
    return "sounds: skipped " + entry.string() + ": it is a link that leads outside " + folder.string();
}

std::vector<std::filesystem::path> sound_folder_files(const std::filesystem::path& folder,
                                                      std::vector<std::string>& refusals)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        std::error_code status_error;
        if (!entry.is_regular_file(status_error) || !is_sound_extension(entry.path()))
            continue;
        // is_regular_file above follows links, so a dangling link is already dropped there without
        // a refusal; is_symlink looks at the entry itself.
        if (entry.is_symlink(status_error) && !path_stays_inside(entry.path(), folder)) {
            refusals.push_back(sound_link_refusal(entry.path(), folder));
            continue;
        }
        files.push_back(entry.path());
    }
    return files;
}
