#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/route_step.h"

struct World;

// The developer route of a run: its steps and what the current update asks of the run.
struct RouteRunner {
    std::vector<RouteStep> steps; // included files spliced in at their include lines
    std::uint64_t index = 0;      // the current step; steps.size() once used up
    std::int32_t last_state = -1;
    std::int32_t updates_in_state = 0;
    bool sticky = false; // the current step repeats while its state lasts

    // Outputs of the last update.
    std::uint32_t buttons = 0;
    bool click = false;
    float click_x = 0.0f;
    float click_y = 0.0f;
    std::int32_t command_flags = 0; // for the next simulation tick; taken by the update step
    std::int32_t hold = 0;          // sent with every tick while a "win" step is current
    bool start = false;
    std::string shot_path;
    std::string shot_folder; // the --capture folder, with its "/"
    bool quit = false;
};

// Fight command bits of the step input's command word.
inline constexpr std::int32_t kRouteCommandKill = 0x1;
inline constexpr std::int32_t kRouteCommandKillAll = 0x2;
inline constexpr std::int32_t kRouteCommandDie = 0x4;
inline constexpr std::int32_t kRouteCommandDoor = 0x8;
inline constexpr std::int32_t kRouteCommandImmune = 0x10;

// Bounds on what one route may make the reader do: route files are outside input.
inline constexpr int kRouteIncludeDepthMax = 16;              // files open inside one another
inline constexpr int kRouteFilesMax = 256;                    // files read, the first one included
inline constexpr std::size_t kRouteLinesMax = 65536;          // lines read in all of them
inline constexpr std::uint64_t kRouteFileBytesMax = 1u << 20; // bytes of one file
inline constexpr std::size_t kRouteLineBytesMax = 4096;       // bytes of one line
inline constexpr std::size_t kRouteQuoteMax = 64;             // bytes of a word quoted in a message

// Appends the steps of a route file and of the files it includes. Includes and shot names
// must stay inside the route's folder, also after symbolic links are resolved. False on the
// first fault, with the reason in error; the steps read before it stay.
bool read_route_file(RouteRunner& route, const std::string& path, std::string& error);
// One update of the route in the given front-end state.
void route_step(RouteRunner& route, std::int32_t state, bool fading, const World& world);
// A button expression ("a+start", "0x30"); false on a bad piece, keeping the bits so far.
bool parse_pad_buttons(std::string_view text, std::uint32_t& buttons);
// The slot dump, printed while a fight runs and GRAVELSTORM_DEV_ROUTE_SLOTS is set.
void print_route_slots(const World& world);
