/*
 * Finds a font file and opens it for two separate users: the font held by a video, and one
 * process-wide drawing font. Both search a folder the same way and start SDL_ttf when they need
 * it. The video's font is closed with its video, while the drawing font stays open.
 */
#include "brindle/video/ui_font.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_log.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <system_error>

#include "brindle/core/project_paths.h"
#include "brindle/video/video_state.h"

namespace {

std::string lower_extension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

TTF_Font* drawing_font = nullptr;
// Guards drawing_font, which stays null when the single attempt fails.
std::once_flag drawing_font_once;

void open_drawing_font()
{
    // Its own reference on SDL_ttf: a window's teardown stops the library it started,
    // and this font outlives every window.
    if (!TTF_Init()) {
        SDL_Log("TTF_Init failed in draw_text: %s", SDL_GetError());
        return;
    }
    const std::filesystem::path folder = assets_path("fonts");
    const std::filesystem::path file = find_ui_font_file(folder);
    if (file.empty()) {
        SDL_Log("No UI font found in %s", folder.string().c_str());
        return;
    }
    drawing_font = TTF_OpenFont(file.string().c_str(), kUiFontPoints);
    if (drawing_font == nullptr)
        SDL_Log("TTF_OpenFont failed in draw_text: %s", SDL_GetError());
}

} // namespace

std::filesystem::path find_ui_font_file(const std::filesystem::path& folder)
{
    // The error_code overloads report an unreadable folder as an empty result instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return {};
    std::filesystem::path otf;
    std::filesystem::directory_iterator it(folder, error);
    if (error)
        return {};
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            break;
        std::error_code kind_error;
        if (!it->is_regular_file(kind_error))
            continue;
        const std::string extension = lower_extension(it->path());
        // A .ttf ends the search at once, whereas an .otf is only remembered, since a .ttf may
        // still follow. Directory order is unspecified, so with several .ttf files the pick can
        // differ between systems.
        if (extension == ".ttf")
            return it->path();
        if (extension == ".otf" && otf.empty())
            otf = it->path();
    }
    return otf;
}

void load_ui_fonts(VideoState& video, const std::string& folder)
{
    // Makes repeated calls harmless, as when a host renderer is attached to a video that already
    // has its font.
    if (video.ui_font != nullptr)
        return;
    if (!TTF_WasInit()) {
        if (!TTF_Init()) {
            SDL_Log("TTF_Init failed: %s", SDL_GetError());
            return;
        }
        // Recorded only when this call started SDL_ttf, so that destroy_video does not stop a
        // library somebody else started.
        video.started_ttf = true;
    }
    const std::filesystem::path dir = folder.empty() ? assets_path("fonts") : std::filesystem::path(folder);
    const std::filesystem::path file = find_ui_font_file(dir);
    if (file.empty()) {
        SDL_Log("No .ttf/.otf found in %s. Numeric countdown will be hidden.", dir.string().c_str());
        return;
    }
    video.ui_font = TTF_OpenFont(file.string().c_str(), kUiFontPoints);
    if (video.ui_font == nullptr)
        SDL_Log("TTF_OpenFont failed: %s", SDL_GetError());
}

TTF_Font* load_ui_font()
{
    // Concurrent first callers wait here until the attempt ends. open_drawing_font returns
    // normally on failure, which also counts as done.
    std::call_once(drawing_font_once, open_drawing_font);
    return drawing_font;
}
