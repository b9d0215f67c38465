#include "battle/sound/sound_listener.h"

#include "battle/scene/fight_view.h"

const SoundListener* fixed_vs_listener()
{
    static constexpr SoundListener kListener{{0.0f, 0.0f, 2.0f}};
    return &kListener;
}

void snapshot_listener(const FightView* view, int slot, float (&out)[3])
{
    static const DrawSnapshot kNoSnapshot;
    const DrawSnapshot& snapshot = view != nullptr ? view->current : kNoSnapshot;
    const bool fighter = slot >= 0 && slot < kDrawFighterCount && snapshot.fighters[slot].present != 0;
    const float* position = fighter ? snapshot.fighters[slot].position : snapshot.camera.eye;
    for (int i = 0; i < 3; ++i)
        out[i] = position[i];
}
