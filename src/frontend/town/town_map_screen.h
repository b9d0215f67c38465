#pragma once

#include <array>
#include <cstdint>

#include "frontend/screen_head.h"
#include "ui/pointer/sprite_rect.h"
#include "ui/sprites/sprite_draw.h"
#include "ui/text/ticker_box.h"

struct FrontEnd;
struct StoryProgress;
struct Ui;

// The town map (state 41): eight spots, a marker flying between them and a label naming the
// spot under the cursor; choosing one leaves for its place. Turning the stick (or the pointer
// around the grabbed marker) full circles pays a little money, ten turns a day at most.
struct TownMapScreen : ScreenHead {
    static constexpr std::int32_t kSpots = 8;

    std::int32_t caller_state = -1;
    std::int32_t spot = 0;
    std::int32_t previous_spot = 0;
    std::int32_t move_counter = 8; // updates since the last spot change
    std::uint8_t facing = 0;
    std::int32_t countdown = 0; // updates left in the fade-in or fade-out
    std::int32_t clock = 0;     // the screen's own updates
    std::int32_t label_start = 0;
    std::int32_t marker_appear_start = -1;
    std::int32_t marker_leave_start = -1;
    std::uint8_t spinning = 0;
    float marker_angle = 0.0f; // radians
    float reference_angle = 0.0f;
    std::int32_t bob_start = -1;
    std::int32_t grab_allowed = -1; // the bob start once the marker may be grabbed; -1 while it moves
    std::array<TickerBox, kSpots> labels;
    std::int32_t list_ready_tick = -1;
    float turn_sum = 0.0f; // radians since the last paid turn
    std::uint8_t grabbed = 0;
};

enum TownMapStep : std::int32_t {
    kTownMapStart = 0,
    kTownMapFadeIn,
    kTownMapActive,
    kTownMapFadeOut,
    kTownMapDone,
};

// The marker's place on the map at a spot and whether it faces the other way there.
struct TownMapPlace {
    float x = 0.0f;
    float y = 0.0f;
    std::uint8_t facing = 0;
};

void town_map_enter(FrontEnd& front_end, Ui& ui);
void town_map_update(FrontEnd& front_end, Ui& ui);
void town_map_leave(FrontEnd& front_end, Ui& ui);

// The spot the cursor starts on, by the state the map was entered from and the dealer kind.
std::int32_t town_map_start_spot(std::int32_t caller_state, std::int32_t dealer_kind);
// Spots outside 0..7 give spot 0's place.
TownMapPlace town_map_place(std::int32_t spot);
// Updates a move of the spot cursor needs to complete: 8 x (60 / cadence).
std::int32_t town_map_move_limit(std::int32_t cadence);

// Label of a spot from its row of "town_map_spot_labels", at (280, 45).
void town_map_label_set(Ui& ui, TownMapScreen& screen, std::int32_t spot);
// Texture, x and y of sprite k (0..2) of a spot; texture -1 when the table lacks them.
struct TownMapSpotSprite {
    std::int32_t texture = -1;
    float x = 0.0f;
    float y = 0.0f;
};
TownMapSpotSprite town_map_spot_sprite(Ui& ui, std::int32_t spot, std::int32_t k);
// The pointer rect of each spot (its sprites 0 and 1 together), list item i for spot 7 - i.
void town_map_spot_rects(Ui& ui, std::array<SpriteRect, TownMapScreen::kSpots>& rects);

// One update of the turn: the direction (x, y), zero for none. A full circle either way pays
// 10 while the story's spin counter is at most 99; true when it paid.
bool town_map_turn(TownMapScreen& screen, StoryProgress& story, float x, float y);

// The marker sprite as drawn at the screen's clock (texture 2669; key -2 when it is unknown).
SpriteDraw town_map_marker_sprite(Ui& ui, const TownMapScreen& screen);
void town_map_draw(FrontEnd& front_end, Ui& ui, TownMapScreen& screen);
