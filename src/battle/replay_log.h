#pragma once

// The fight's replay log as far as the fight start, tick and end drive it.
struct ReplayLog {
    bool recording = false;
    bool replaying = false;
    bool finished = false; // a replay ran out of recorded steps
};
