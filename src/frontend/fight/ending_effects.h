#pragma once

#include <cstdint>

struct EndingScreen;
struct SceneEnding;

// The ending fight's screen effects as plain decisions, apart from the Ui and the renderer.

// The first fighter's event as the ending reads it: number, phase and time left (seconds).
struct EndingEvent {
    std::int32_t number = -1;
    std::int32_t phase = -1;
    float time = 0.0f;
};

// What one update of the ending fight asks for.
struct EndingEffects {
    bool frame_copy = false; // the renderer keeps a copy of every finished frame
    float fade_in = -1.0f;   // a fade-in at this speed; -1 none
    float fade_out = -1.0f;  // a fade-out at this speed; -1 none
    bool afterimage = false; // the copied frame is drawn over the picture
    float alpha = 0.0f;      // its alpha
    bool release = false;    // the afterimage just ended: its slot is given back
};

// The fade-in, fade-out and flash times of event 8..18 in seconds; 0 for other events or a
// stage without an ending.
float ending_fade_in_seconds(const SceneEnding& ending, std::int32_t event);
float ending_fade_out_seconds(const SceneEnding& ending, std::int32_t event);
float ending_flash_seconds(const SceneEnding& ending, std::int32_t event);

// One update of the fight's events 8..18 at Ui tick `tick`: the afterimage's start and
// length, the frame copy, the fades; the record takes the event as the previous one. An
// event outside 8..18 asks for nothing and changes nothing.
EndingEffects ending_event_update(EndingScreen& screen, const SceneEnding& ending, const EndingEvent& now,
                                  std::int32_t tick);

// The switch-off's visible window `a` whole updates after it began: its width and height
// as shares of the screen and its brightness.
struct SwitchOffWindow {
    float width = 1.0f;
    float height = 1.0f;
    float brightness = 1.0f;
};
SwitchOffWindow switch_off_window(std::int32_t a);
// The switch-off's last update with a window; after it the screen is black.
inline constexpr std::int32_t kSwitchOffLastUpdate = 10;
