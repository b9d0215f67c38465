#pragma once

#include <memory>

struct ModelStand;

// The run's stand held by a screen owner that never sees the stand's machine headers.
struct ModelStandDelete {
    void operator()(ModelStand* stand) const;
};
using ModelStandPtr = std::unique_ptr<ModelStand, ModelStandDelete>;

ModelStandPtr model_stand_create();
