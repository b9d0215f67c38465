#pragma once

// What a movie event reads of the player's input each update.
struct MovieInput {
    bool accept = false;       // the accept action was pressed this update
    bool any_input = false;    // a button beyond the directions, or a pointer press
    bool screen_black = false; // the fade has reached full black
};
