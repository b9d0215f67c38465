#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sexp/sexp_ref.h"
#include "ui/anchors/anchor_groups.h"
#include "ui/anchors/anchor_rule.h"
#include "ui/anchors/anchor_screen.h"

// Appends every screen form of the anchors file to anchors. False with the loader's message
// when the file can't be opened or parsed; a clause that doesn't read only prints a line.
bool anchors_read_file(std::vector<AnchorScreen>& anchors, const std::string& path, std::string& message);
// The items of one screen or group form, from its third element on.
void ui_read_anchor_rules(bsexp::SexpRef form, AnchorGroups& groups, AnchorScreen& screen);
// The kind word at child index (the head is 0) and its arguments; false when there is no
// element there or it is not a kind word.
bool anchor_read_kind(bsexp::SexpRef form, std::uint32_t index, AnchorRule& rule);
// The arguments after the kind word at index; never fails.
bool ui_read_fills(bsexp::SexpRef form, std::uint32_t index, AnchorRule& rule);
// An optional fill mode word at position, then an optional number that is not a list; the
// position moves past what was read.
void anchor_read_fill_mode(bsexp::SexpRef form, std::uint32_t& position, std::uint8_t& mode, float& value);
// (in X0 Y0 X1 Y1): the rule's area; a missing value is 0.
void anchor_read_area(bsexp::SexpRef area, AnchorRule& rule);
// A or A-B appended to ids: nothing when B < A, at most 4096 values.
void anchor_read_id_range(std::string_view text, std::vector<std::int32_t>& ids);
