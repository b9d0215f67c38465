#pragma once

#include <cstdint>
#include <vector>

#include "audio/movie_event_result.h"
#include "audio/movie_input.h"
#include "audio/movie_player.h"
#include "audio/movie_request.h"
#include "audio/subtitle.h"

struct Audio;

// The per-update scripts of the seven movie states: which movies play in which order, when
// the viewer may skip, which fades start and when the state ends.
void movie_request_init(MovieRequest& request, std::uint32_t type);
MovieEventResult movie_run_event(MovieRequest& request, MoviePlayer& player, Audio& audio,
                                 const MovieInput& input, const std::vector<Subtitle>& subtitles, double dt);
// Closes the player when the request started a movie.
void movie_stop(MovieRequest& request, MoviePlayer& player, Audio& audio);
