#include "battle/viewer/dance_tracks.h"

#include "battle/scene/scenery.h"
#include "battle/viewer/dance_motion.h"

// The scenery holds no fighter motion sets yet, so there is no idle clip to build the
// tracks on: the dance keeps only its channel values.
void dance_tracks_build(DanceMotion& dance, const Scenery& scenery)
{
    (void)dance;
    (void)scenery;
}
