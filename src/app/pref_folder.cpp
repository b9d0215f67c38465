#include "app/pref_folder.h"

#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_stdinc.h>

#include "app/app_names.h"

std::string pref_folder()
{
    char* path = SDL_GetPrefPath(app_org_name, app_name);
    if (path == nullptr)
        return {};
    std::string folder = path;
    SDL_free(path);
    return folder;
}
