/*
 * Enters each story movie state on a front end of its own and checks which movie is requested and
 * whether the story gets marked as beaten, which only the credits do.
 */
#include "frontend/boot/story_movie.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "frontend/boot/movie_screen.h"
#include "frontend/front_end.h"
#include "frontend/state_id.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

TEST(StoryMovie, EachStatePlaysItsMovieAndTheCreditsMarkTheStoryBeaten)
{
    struct Case {
        StateId state;
        std::uint32_t movie;
        std::uint8_t beaten;
    };
    const Case cases[] = {
        {StateId::kEnding, 4, 0}, {StateId::kSecretMovies, 6, 0}, {StateId::kCredits, 5, 1}};
    for (const Case& c : cases) {
        Ui ui;
        FrontEnd front_end;
        // A new world for every case keeps the mark set by the credits from showing up in another
        // case.
        auto world = std::make_unique<World>();
        front_end.world = world.get();
        front_end.movie_files_read = true;
        front_end.state = state_number(c.state);
        front_end.screen = MovieScreen{};
        story_movie_enter(front_end, ui);
        EXPECT_EQ(std::get<MovieScreen>(front_end.screen).request.type, c.movie) << int(c.state);
        EXPECT_EQ(world->story.beaten, c.beaten) << int(c.state);
        story_movie_leave(front_end, ui);
    }
}

} // namespace
