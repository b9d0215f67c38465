#include "battle/scene/stand_draws_append.h"

#include "render/scene_draw_list.h"

void stand_draws_append(SceneDrawList& frame, const SceneDrawList& from)
{
    frame.records.reserve(frame.records.size() + from.records.size());
    for (const SceneDraw& command : from.records) {
        SceneDraw copy = command;
        if (command.data_length != 0) {
            // A block past the list's arena is its builder's fault: the draw is dropped
            // rather than read beyond the end.
            const std::size_t end = std::size_t(command.data_offset) + command.data_length;
            if (end > from.arena.size())
                continue;
            copy.data_offset =
                frame_arena_append(frame, from.arena.data() + command.data_offset, command.data_length);
        }
        frame.records.push_back(copy);
    }
}
