/*
 * Limits a bug note to the letters in kNoteLetters, and gives them by index for picking. Typed
 * text passes the same filter, so both ways in share one alphabet.
 */
#include "frontend/pc_config/note_letters.h"

#include <cctype>

#include "frontend/front_end.h"

bool is_note_letter(char c)
{
    return c != '\0' && kNoteLetters.find(c) != std::string_view::npos;
}

std::int32_t note_letter_count()
{
    return static_cast<std::int32_t>(kNoteLetters.size());
}

char note_letter_at(std::int32_t index)
{
    if (index < 0 || index >= note_letter_count())
        return ' ';
    return kNoteLetters[static_cast<std::size_t>(index)];
}

void note_type_text(FrontEnd& front_end, std::string_view text)
{
    std::string& note = front_end.report.note;
    for (const char byte : text) {
        // toupper of a negative char (any byte from 0x80, every accented letter) is undefined.
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(byte)));
        // Other characters are dropped without a replacement: "Hi!" adds "HI".
        if (is_note_letter(upper) && note.size() < kNoteMaxLetters)
            note += upper;
    }
}
