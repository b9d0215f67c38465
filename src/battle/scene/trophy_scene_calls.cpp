/*
 * Both callbacks capture one shared pointer, so copies of the returned calls work on the same
 * trophy scene, which goes when the last copy does; each call here makes a new scene.
 */
#include "battle/scene/trophy_scene_calls.h"

#include <memory>

#include "battle/scene/trophy_scene.h"

TrophyCalls trophy_scene_calls()
{
    const auto scene = std::make_shared<TrophyScene>();
    TrophyCalls calls;
    calls.draw = [scene](Ui& ui, int model, const float position[3], const float rotation[3], int draw_flags,
                         float angle) {
        trophy_models_load(ui, *scene, model, position, rotation, draw_flags, angle);
    };
    calls.reset = [scene](Ui& ui) { trophy_scene_reset(ui, *scene); };
    return calls;
}
