#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sexp/sexp_document.h"

struct FrontEnd;
struct TalkScript;
struct Ui;

// The scene-text file, read from the data folder.
inline constexpr const char* kSceneTextFile = "/scripts/bark.sexp";
// How a scene-text talk starts: silent and ignoring the skip chord.
inline constexpr std::uint32_t kSceneTextTalkFlags = 0x80000001u;

// Adds the ids of every script form's used-by lists of a parsed scene-text file, each
// naming the script; a later script with the same id replaces the earlier.
void scene_text_table_add(std::map<std::int32_t, std::string>& scripts, const bsexp::SexpDocument& doc);

// The scene-text table, read on the first call; a file that fails is reported once and
// leaves it empty.
const std::map<std::int32_t, std::string>& scene_text_table_load(Ui& ui);
// Every scene-text id, ascending.
std::vector<std::int32_t> scene_text_all(Ui& ui);

// Marks in use the texture sets the talk's sprite ops name by their place in the Ui's
// list of sets; places outside it are skipped.
void scene_text_use_sets(Ui& ui, const TalkScript& talk);

// One update of the scene text the World asks for: a new request starts its talk, and the
// running talk advances unless the pause menu is open. scene_text_done takes the counter
// of a request whose talk ended or that was dropped.
void scene_text_show(FrontEnd& front_end, Ui& ui);
