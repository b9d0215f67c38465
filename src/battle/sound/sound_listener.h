#pragma once

// Where the fight is heard from.
struct SoundListener {
    float position[3] = {};
};

struct Audio;
struct FightView;

// Where the fighter in slot is heard from: its current draw snapshot while present, else
// the camera's eye; the camera also when there are no snapshots or no slot (-1).
void snapshot_listener(const FightView* view, int slot, float (&out)[3]);
// The listener of every versus fight: fixed at (0, 0, 2), whatever the split views show.
const SoundListener* fixed_vs_listener();
// The 3D listener at the camera's eye, looking along its yaw and pitch (radians).
void listener_from_camera_angles(Audio& audio, const float (&eye)[3], float yaw, float pitch);
