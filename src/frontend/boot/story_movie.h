#pragma once

struct FrontEnd;
struct Ui;

// The story's movie states: the ending (11), the secret movies (12) and the credits (37),
// which play movies 4, 6 and 5; the credits first mark the story beaten.
void story_movie_enter(FrontEnd& front_end, Ui& ui);
void story_movie_update(FrontEnd& front_end, Ui& ui);
void story_movie_leave(FrontEnd& front_end, Ui& ui);
