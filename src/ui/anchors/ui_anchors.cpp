#include "ui/anchors/ui_anchors.h"

#include <cstdio>
#include <cstdlib>

#include <SDL3/SDL_filesystem.h>
#include <SDL3/SDL_log.h>

#include "ui/anchors/anchors_file.h"
#include "ui/ui.h"

std::string ui_anchors_path()
{
    if (const char* path = std::getenv("GRAVELSTORM_DEV_ANCHOR_FILE"))
        return path;
    const char* base = SDL_GetBasePath();
    return std::string(base != nullptr ? base : "") + "assets" + "/ui/anchors.sexp";
}

void ui_read_anchors(Ui& ui)
{
    std::string message;
    if (!anchors_read_file(ui.anchors, ui_anchors_path(), message))
        SDL_Log("ui: anchors: %s", message.c_str());
}
