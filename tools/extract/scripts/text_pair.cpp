/*
 * Groups an array's text commands into lines by index, leaving the commands themselves untouched.
 */
#include "extract/scripts/text_pair.h"

namespace extract {

std::vector<TextPair> pair_text_commands(const CommandArray& array, std::int32_t& unpaired)
{
    unpaired = 0;
    std::vector<TextPair> pairs;
    const std::vector<EventCommand>& commands = array.commands;
    bool odd = false;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].opcode() != event_op_text)
            continue;
        const auto index = static_cast<std::int32_t>(i);
        // Texts at 0, 1, 2 give {1, 0} and {2, -1}. Texts at 0, 2, 3 give {0, -1}, count 2 as
        // unpaired, then give {3, -1}.
        if (!odd) {
            if (i + 1 < commands.size() && commands[i + 1].opcode() == event_op_text)
                pairs.push_back({index + 1, index});
            else
                pairs.push_back({index, -1});
        } else if (pairs.empty() || pairs.back().main != index) {
            ++unpaired;
        }
        odd = !odd;
    }
    return pairs;
}

} // namespace extract
