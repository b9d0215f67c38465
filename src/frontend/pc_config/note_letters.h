#pragma once

#include <cstdint>
#include <string_view>

struct FrontEnd;

// The letters a bug note is written in: A to Z, the digits, the blank and ".,-/:+".
inline constexpr std::string_view kNoteLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-/:+";
inline constexpr std::int32_t kNoteBlankLetter = 36;
inline constexpr std::size_t kNoteMaxLetters = 180;

// Whether c is one of the note letters; the zero character is not.
bool is_note_letter(char c);
std::int32_t note_letter_count();
// The letter at the index; a blank outside 0..42.
char note_letter_at(std::int32_t index);
// Appends each byte of the text, upper-cased, that is a note letter while the note has room.
void note_type_text(FrontEnd& front_end, std::string_view text);
