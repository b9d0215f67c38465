#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// The hand-over of a paced run (a capture run): the game thread mixes each update's share
// and the stream callback passes it on to SDL, waiting for it rather than mixing ahead. So
// the sound follows the steps, not the wall clock, and a run heard twice sounds the same.
struct PacedMix {
    static constexpr int kUpdateFrames = 800;           // 48000 Hz over 60 updates a second
    static constexpr std::uint64_t kRingFrames = 96000; // two seconds of stereo frames

    bool on = false;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<float> ring;   // kRingFrames stereo frames while on
    std::uint64_t written = 0; // frames mixed, ever growing; a frame's place is modulo the ring
    std::uint64_t read = 0;    // frames handed to SDL
    bool released = false;     // stopping: the callback hands over what is left and stops waiting
    bool gap_logged = false;   // one line for the run when frames are lost or a gap is left
    // How long the callback waits for a later update, and an update for room in the ring,
    // before it gives up and leaves a gap or drops frames: longer than any frame or disk stall
    // of a loaded machine, but a game thread stuck on SDL's device lock (which the waiting
    // callback holds) or a device that stopped must not hold the other side for ever.
    std::chrono::milliseconds longest_wait{std::chrono::minutes(2)};
    // How long the callback waits for the first update: as long as any start takes, since the
    // device writes from its opening on and a gap there would shift the whole file, but bounded
    // so that a start that never comes can't hang the run.
    std::chrono::milliseconds first_wait{std::chrono::minutes(10)};
    // The open's log line, finished by the callback with the device's name and format: the
    // game thread asks the device nothing between its opening and its start, which SDL's disk
    // driver fills with silence, and the callback may ask under the lock it already holds.
    bool open_line_pending = false;
    std::string open_line_label;    // "default" or the quoted name asked for
    double open_line_started = 0.0; // the device port's clock as the open began
};
