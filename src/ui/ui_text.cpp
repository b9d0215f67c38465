#include "ui/ui_text.h"

#include "story/game_text.h"
#include "ui/ui.h"

std::vector<std::uint16_t> ui_text_codes(const Ui& ui, std::string_view text)
{
    GameText codes = encode_game_text(ui.font, text);
    while (!codes.empty() && codes.back() == kGameTextEnd) {
        codes.pop_back();
    }
    return codes;
}
