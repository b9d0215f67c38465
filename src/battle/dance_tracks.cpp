#include "battle/dance_tracks.h"

#include "battle/dance_motion.h"
#include "battle/scenery.h"

// The scenery holds no fighter motion sets yet, so there is no idle clip to build the
// tracks on: the dance keeps only its channel values.
void dance_tracks_build(DanceMotion& dance, const Scenery& scenery)
{
    (void)dance;
    (void)scenery;
}
