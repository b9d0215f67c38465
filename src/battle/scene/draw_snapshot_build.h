#pragma once

#include <cstdint>

struct CameraPose;
struct DrawSnapshot;
struct FighterSlot;
struct FreeCamera;
struct World;

// Fills one snapshot from one World: the six fighters' records and the main and view
// cameras from their fighters; without battle data only the main camera, from the free
// camera. followed_slot outside 0..5 leaves the main camera's fighter to the rule:
// the followed fighter when present, else seat 0's, else slot 0.
void draw_snapshot_build(DrawSnapshot& snapshot, const World& world, std::int32_t followed_slot);

// The camera a fighter's own view gives: its view eye looking at its view target; a
// computer pilot gets a chase view behind it instead.
void camera_from_fighter(CameraPose& pose, const FighterSlot& fighter);
void camera_from_free_camera(CameraPose& pose, const FreeCamera& camera);
