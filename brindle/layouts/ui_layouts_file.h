#pragma once

// The UI layouts file, ui_layouts/layouts.lisp under the framework's data root: its
// exact text, the reader that turns every problem into a diagnostic, and the whole-file
// load and save. Nothing here logs or keeps state.

#include <string>
#include <string_view>
#include <vector>

#include "brindle/core/ui_form_factor.h"
#include "brindle/core/ui_layout_variant.h"
#include "brindle/layouts/ui_layout_diagnostic.h"
#include "brindle/layouts/ui_layouts_load_result.h"
#include "sexp/sexp_ref.h"

// "tablet" for 1, "phone" for 2, "desktop" for every other value.
const char* form_factor_name(UiFormFactor form_factor);

// Exact, case-sensitive match of the three names; anything else is Desktop, with a
// warning appended when diagnostics is given.
UiFormFactor parse_form_factor(std::string_view text, std::vector<UiLayoutDiagnostic>* diagnostics);

// The variant's key as text: "42:1280x720:phone".
std::string layout_variant_key_text(const UiLayout& layout);

// Reads one layout form into out; false (out untouched) when the id, label or
// resolution is missing or of the wrong kind. Warnings go to diagnostics.
bool read_ui_layout(bsexp::SexpRef node, UiLayout& out, std::vector<UiLayoutDiagnostic>& diagnostics);

UiLayoutsLoadResult read_ui_layouts(std::string_view text);

// The whole file text of the list.
std::string write_ui_layouts(const std::vector<UiLayout>& layouts);

// The file at path, at most the framework files' bound; a missing, unreadable or
// oversized file (a folder, a FIFO) is the one error "failed to open layout file: ".
UiLayoutsLoadResult load_ui_layouts_file(const std::string& path);

// Writes the file whole (temporary, then rename), making missing folders, so a failed
// write leaves the old file as it was. False on failure, without a message.
bool save_ui_layouts_file(const std::string& path, const std::vector<UiLayout>& layouts);

// load_ui_layouts_file; on success the list becomes a copy of its layouts, otherwise
// it stays as it was.
UiLayoutsLoadResult load_ui_layouts_into(std::vector<UiLayout>& layouts, const std::string& path);
