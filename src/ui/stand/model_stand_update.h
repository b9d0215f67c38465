#pragma once

struct ModelStand;
struct Ui;

// The stand's per-update work: loads, the main and single machines, turning, the slots'
// glide and the single part's growth. Nothing before the stand is ready.
void model_stand_update(Ui& ui, ModelStand& stand);
// This update's turn from a pointer drag inside drag_rect and the two held turn bits.
void model_stand_drag(Ui& ui, ModelStand& stand);
