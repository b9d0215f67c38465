#pragma once

#include <string>

// ui/layouts/garage.sexp: the garage menu's items, lit flags, headers, sprites and help, and
// the garage's help lines (one per grid item, the weapon sides, the list and the card), strip
// and dropped-options boxes, plates, header places, card rows, disabled marks, sprites and
// sort marks, all in the sample font's letters and the image list's pictures.
std::string garage_layout_text();
inline constexpr int kSampleGarageTables = 14;
inline constexpr int kSampleGarageHelpLines = 18;

// ui/layouts/stock_module.sexp: the parts stock screen's header sprites, its kinds' first
// help strings as the addresses the screen turns into rows, and the help strings of two parts
// a kind in two string tables, the second continuing the first where options begin.
std::string stock_module_layout_text();
inline constexpr int kSampleStockTables = 4;
inline constexpr int kSampleStockLinesPerKind = 2;
// Where the help strings would sit in the executable: the screen subtracts it.
inline constexpr int kSampleStockLinesAddress = 2089272;
inline constexpr int kSampleStockFirstTableKinds = 5;

// The catalogue machine the garage's sample machine is built from: the first sample body, legs
// and arm weapon with the sample chip, so that it is complete.
inline constexpr int kSampleGarageMachine = 1084;
