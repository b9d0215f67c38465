/*
 * Runs a movie state one update at a time, as small step machines on top of the movie player. A
 * caller prepares a request with movie_request_init, calls movie_run_event once per update until
 * the result says done, and calls movie_stop on leaving. The step, countdown and subtitle row live
 * in the request, while ownership and the attract turn live in the player. A sequence starts a
 * movie in step 0, sits through a wait that ignores input, then watches for the movie's end and,
 * in some sequences, for the viewer's input.
 */
#include "audio/movie_event.h"

#include "audio/audio_cue_calls.h"

namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr int start_wait = 60;         // updates before a movie may be skipped or left
constexpr int attract_tail = 16;       // updates of black after the attract movie
constexpr int opening_white_at = 2127; // update of the opening's second movie to fade to white
constexpr float opening_white_fade = 97.0f;
constexpr int credits_loop = 1800; // updates movie 9 loops at the credits' end
constexpr int credits_skip_from = 1679;
constexpr int credits_fade = 30;
constexpr int secret_wait = 120;
constexpr int credits_cue_bank = 0;
constexpr int credits_cue = 5;

// Movies by slot.
constexpr int movie_attract_first = 0;
constexpr int movie_ending = 2;
constexpr int movie_credits_first = 3;
constexpr int movie_secret_first = 4;
constexpr int movie_credits_second = 5;
constexpr int movie_opening_second = 6;
constexpr int movie_logo_second = 7;
constexpr int movie_logo_first = 8;
constexpr int movie_credits_loop = 9;
constexpr int movie_secret_second = 10;

// Lives for a single call: whatever must last until the next update has to go into request or
// player, since result starts afresh.
struct Script {
    MovieRequest& request;
    MoviePlayer& player;
    Audio& audio;
    const MovieInput& input;
    const std::vector<Subtitle>& subtitles;
    double dt;
    MovieEventResult result;

    // A step that doesn't call this leaves show false, so no picture is asked for on that update.
    void advance()
    {
        movie_advance(player, audio, dt);
        result.show = true;
    }
    // Step -1 makes later calls of movie_run_event repeat this exit without touching the player,
    // which stays busy until movie_stop.
    void finish(int exit)
    {
        request.step = -1;
        request.result = exit;
        result.done = true;
        result.exit = exit;
    }
    // The result holds one fade, so a later call in the same update replaces an earlier one.
    void fade_out(float duration, std::uint32_t colour)
    {
        result.fade_out_duration = duration;
        result.fade_colour = colour;
    }
    // Starts a movie the state must stop on leaving.
    void start(int movie)
    {
        movie_play(player, audio, movie);
        request.started = true;
        result.started = true;
    }
    bool finished() const { return movie_finished(player); }

    // The first step of a sequence that plays on even where the player could not begin.
    void begin_first(int movie)
    {
        // The answer isn't used: busy is set either way, and movie_play replaces whatever was
        // playing.
        movie_try_begin(player);
        start(movie);
        request.step = 1;
        request.countdown = start_wait;
    }
    // The step that plays the first movie's unskippable start.
    void play_start_wait()
    {
        advance();
        // The countdown goes from 60 to -1, so this step lasts 61 updates and input is first
        // looked at on the 62nd after the start. A movie that failed to start sits through the
        // wait too, as finished isn't asked here.
        if (--request.countdown < 0) {
            request.step = 2;
        }
    }

    void logo(int movie)
    {
        if (request.step == 0) {
            // When refused, started stays false, so movie_stop leaves the other owner's movie
            // alone.
            if (!movie_try_begin(player)) {
                finish(0);
                return;
            }
            start(movie);
            request.countdown = start_wait;
            request.step = 1;
            return;
        }
        advance();
        if (request.countdown >= 0) {
            --request.countdown;
            return;
        }
        if (input.accept || finished()) {
            if (request.type == 0) {
                fade_out(0.0f, black);
            }
            finish(0);
        }
    }

    void attract()
    {
        switch (request.step) {
        case 0:
            if (!movie_try_begin(player)) {
                finish(0);
                return;
            }
            // The turn is kept in the player, not the request, so successive visits alternate
            // between slots 0 and 1. A refused visit uses up no turn.
            start(movie_attract_first + player.attract_turn);
            player.attract_turn = (player.attract_turn + 1) % 2;
            request.step = 1;
            request.countdown = start_wait;
            break;
        case 1:
            play_start_wait();
            break;
        case 2:
            advance();
            if (finished() || input.any_input) {
                request.step = 3;
                request.countdown = attract_tail;
            }
            break;
        default:
            // Without an advance the picture is off. From 16 the countdown falls below 0 on the
            // 17th update, which ends the state.
            if (--request.countdown < 0) {
                fade_out(0.0f, black);
                finish(0);
            }
            break;
        }
    }

    void opening()
    {
        switch (request.step) {
        case 0:
            begin_first(movie_attract_first);
            break;
        case 1:
            play_start_wait();
            break;
        case 2:
            advance();
            // Accept cuts only the first movie short; the second follows either way.
            if (finished() || input.accept) {
                request.step = 3;
            }
            break;
        case 3:
            // Not start(): request.started is already true, and result.started stays false so that
            // the caller doesn't reset its fade state between the two movies.
            movie_play(player, audio, movie_opening_second);
            request.step = 4;
            request.countdown = start_wait;
            request.count = 0;
            break;
        case 4:
            advance();
            --request.countdown;
            ++request.count;
            if (request.countdown < 0) {
                request.step = 5;
            }
            break;
        default:
            advance();
            // The count reached 61 in step 4 and runs on here, so the equality holds once, on the
            // movie's 2127th update.
            if (++request.count == opening_white_at) {
                fade_out(opening_white_fade, white);
            }
            if (finished() || input.accept) {
                finish(0);
            }
            break;
        }
    }

    // Looks at the row under the cursor alone and moves on by at most one row per update, so the
    // rows must be in time order. If one row ends and the next starts at tick 50, count 100 only
    // moves the cursor, and count 101, still tick 50, shows the next row.
    void pick_subtitle(int tick)
    {
        if (request.subtitle_cursor < 0 ||
            static_cast<std::size_t>(request.subtitle_cursor) >= subtitles.size()) {
            return;
        }
        const Subtitle& s = subtitles[static_cast<std::size_t>(request.subtitle_cursor)];
        if (s.start <= tick && tick < s.end) {
            result.subtitle = request.subtitle_cursor;
        } else if (tick >= s.end) {
            // Also a row that ends before it starts: it passes unseen when its end comes.
            ++request.subtitle_cursor;
        }
    }

    // Input isn't read here, so the viewer can't skip this movie.
    void ending()
    {
        if (request.step == 0) {
            if (!movie_try_begin(player)) {
                finish(0);
                return;
            }
            request.countdown = start_wait;
            request.count = 0;
            request.subtitle_cursor = 0;
            start(movie_ending);
            request.step = 1;
            return;
        }
        advance();
        // Two updates make one subtitle tick: a row that starts at 10 is first shown at count 20.
        pick_subtitle(request.count / 2);
        ++request.count;
        if (request.step == 1) {
            if (--request.countdown < 0) {
                request.step = 2;
            }
        } else if (finished()) {
            finish(0);
        }
    }

    void credits()
    {
        switch (request.step) {
        case 0:
            begin_first(movie_credits_first);
            break;
        case 1:
            play_start_wait();
            break;
        case 2:
            // This sees the end noted by the previous update's advance, so the second movie starts
            // and advances within one update, with no empty picture between.
            if (finished()) {
                movie_play(player, audio, movie_credits_second);
                request.step = 3;
            }
            advance();
            break;
        case 3:
            advance();
            if (finished()) {
                fade_out(1.0f, black);
                request.step = 4;
            }
            break;
        case 4:
            // The loop movie is held back until the fade has covered the screen.
            if (input.screen_black) {
                request.step = 5;
                request.countdown = credits_loop;
            }
            break;
        case 5:
            movie_play(player, audio, movie_credits_loop);
            advance();
            result.fade_in_duration = static_cast<float>(credits_fade);
            request.step = 6;
            break;
        default:
            advance();
            if (finished()) {
                request.step = 5; // movie 9 again next update; the countdown runs on
            }
            // At 30 the fade starts and the countdown is set to 29 by hand, so this branch runs
            // once. The 30 updates after it take the countdown to -1, the same length as the fade.
            if (request.countdown == credits_fade) {
                fade_out(static_cast<float>(credits_fade), black);
                request.countdown = credits_fade - 1;
            } else if (--request.countdown < 0) {
                fade_out(0.0f, black);
                // Exit 1 means the countdown ran out, exit 0 below that the viewer skipped. This
                // also overrides a step 5 set above.
                finish(1);
                return;
            }
            // The countdown starts at 1800, so the 121st update of this step is the first that
            // takes accept.
            if (request.countdown <= credits_skip_from && input.accept) {
                audio_play_cue(audio, credits_cue_bank, credits_cue, 0, nullptr);
                fade_out(0.0f, black);
                finish(0);
            }
            break;
        }
    }

    void secret()
    {
        switch (request.step) {
        case 0:
            begin_first(movie_secret_first);
            break;
        case 1:
            play_start_wait();
            break;
        case 2:
            advance();
            if (finished()) {
                movie_play(player, audio, movie_secret_second);
                request.step = 3;
                request.countdown = secret_wait;
            }
            break;
        default:
            advance();
            // Held at 0, so accept counts from the second movie's 120th update on.
            if (request.countdown > 0) {
                --request.countdown;
            }
            if (finished() || (request.countdown == 0 && input.accept)) {
                fade_out(0.0f, black);
                finish(0);
            }
            break;
        }
    }
};

} // namespace

void movie_request_init(MovieRequest& request, std::uint32_t type)
{
    // This clears started as well, so a request that still holds the player must go through
    // movie_stop first, or busy would stay set.
    request = MovieRequest{};
    request.type = type;
}

MovieEventResult movie_run_event(MovieRequest& request, MoviePlayer& player, Audio& audio,
                                 const MovieInput& input, const std::vector<Subtitle>& subtitles, double dt)
{
    Script script{request, player, audio, input, subtitles, dt, MovieEventResult{}};
    if (request.step == -1) {
        script.result.done = true;
        script.result.exit = request.result;
        return script.result;
    }
    switch (request.type) {
    case 0:
        script.logo(movie_logo_first);
        break;
    case 1:
        script.logo(movie_logo_second);
        break;
    case 2:
        script.attract();
        break;
    case 3:
        script.opening();
        break;
    case 4:
        script.ending();
        break;
    case 5:
        script.credits();
        break;
    case 6:
        script.secret();
        break;
    default:
        break;
    }
    return script.result;
}

void movie_stop(MovieRequest& request, MoviePlayer& player, Audio& audio)
{
    // A request that was refused the player has started false and can't close another state's
    // movie. Clearing the flag makes a second call do nothing.
    if (request.started) {
        movie_close(player, audio);
        request.started = false;
    }
}
