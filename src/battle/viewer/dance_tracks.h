#pragma once

struct DanceMotion;
struct Scenery;

// Builds the dance's leg and arm motion tracks from fighter 0's idle clip in the scenery.
void dance_tracks_build(DanceMotion& dance, const Scenery& scenery);
