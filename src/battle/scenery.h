#pragma once

// What a fight draws: stage and fighters assembled from builds and packs.
struct Scenery {
    int stage = 0;
};
