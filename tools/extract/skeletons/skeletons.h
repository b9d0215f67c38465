#pragma once

// The skeletons family: every node of the machines' articulation graphs, reached from the
// executable's leg and arm root tables, as tables/sv_graphs.sexp.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "setup/xbe_image.h"

namespace extract {

// Appends the node at address and, depth first in child-list order, every node below it
// not yet in written; each node written is added to written. 0 and known nodes add nothing.
void write_sv_node(const XbeImage& xbe, std::uint32_t address, std::set<std::uint32_t>& written,
                   std::string& text);

// The whole file text: its comment lines, then the graphs of the leg, arm-A and arm-B roots
// in table order. nodes gets the number of distinct nodes.
std::string sv_graphs_text(const XbeImage& xbe, std::size_t& nodes);

} // namespace extract
