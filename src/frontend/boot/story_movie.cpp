/*
 * Picks the movie number from the current state on enter and leaves playing, ending and stopping
 * to the movie_state functions. The ending's movie is the choice for whatever state is neither the
 * secret movies nor the credits.
 */
#include "frontend/boot/story_movie.h"

#include <cstdint>

#include "frontend/boot/movie_screen.h"
#include "frontend/front_end.h"
#include "frontend/state_id.h"
#include "tables/story_operations.h"
#include "world/world.h"

namespace {

constexpr std::uint32_t kEndingMovie = 4;
constexpr std::uint32_t kCreditsMovie = 5;
constexpr std::uint32_t kSecretMovie = 6;

} // namespace

void story_movie_enter(FrontEnd& front_end, Ui& ui)
{
    std::uint32_t movie = kEndingMovie;
    if (front_end.state == state_number(StateId::kSecretMovies)) {
        movie = kSecretMovie;
    } else if (front_end.state == state_number(StateId::kCredits)) {
        movie = kCreditsMovie;
        // Done on enter, so the mark stands even when the credits are cut short.
        if (front_end.world != nullptr)
            story_mark_flag(front_end.world->story);
    }
    movie_state_enter(front_end, ui, movie);
}

void story_movie_update(FrontEnd& front_end, Ui& ui)
{
    movie_state_update(front_end, ui);
}

void story_movie_leave(FrontEnd& front_end, Ui& ui)
{
    movie_state_leave(front_end, ui);
}
