#pragma once

#include <cstdint>

#include "audio/movie_request.h"
#include "frontend/screen_head.h"
#include "render/texture_slot.h"

struct FrontEnd;
struct Ui;

// A movie state's record: the movie event's progress.
struct MovieScreen : ScreenHead {
    MovieRequest request;
};

// The movie frame's draw key, layer and sprite flags, and the subtitles' place and look.
inline constexpr std::int32_t kMovieFrameLayer = 260;
inline constexpr std::uint32_t kMovieFrameFlags = 2;
inline constexpr std::int32_t kSubtitleY = 416;
inline constexpr std::int32_t kSubtitleCentreX = 320;
inline constexpr std::int32_t kSubtitleLayer = 4; // the text drawing's layer
inline constexpr std::uint32_t kSubtitleColour = 0xFFF0F0F0u;
inline constexpr std::uint32_t kSubtitleFlags = 0x80;

// What the Ui's movie texture needs for a frame of w x h with the player's stamp: a new
// texture when there is none or the size changed, an upload when the stamp changed.
enum class MovieUpload { kNone, kCreate, kUpdate };
MovieUpload movie_upload_needed(const TextureSlot& slot, std::uint64_t cached_stamp, std::int32_t w,
                                std::int32_t h, std::uint64_t stamp);

// Starts the movie event of movie 0..6.
void movie_state_enter(FrontEnd& front_end, Ui& ui, std::uint32_t movie);
// One update of the event: its fades, the frame and its subtitle, and its end. Without
// audio the state ends at once.
void movie_state_update(FrontEnd& front_end, Ui& ui);
// Stops the movie and its sound.
void movie_state_leave(FrontEnd& front_end, Ui& ui);

// The boot's movie states' enter: the publisher's logo, the sound logo, the attract movie
// and the opening movie play movies 0 to 3.
void boot_movie_enter(FrontEnd& front_end, Ui& ui);
