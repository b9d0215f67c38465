#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace extract {

// The nodes of one ENPT route-graph file as the text of its "(enpt" form: per node a line
// "  (node (index i) (id a b) (kind k)", then its links as node indices, its segment count
// and its spline's points in the port frame (z negated), three to a line. Empty with the
// reason in error when the file is refused; empty with an empty error when it holds no
// nodes. Keeps no state and touches no file.
std::string read_enpt_graph(std::span<const std::uint8_t> bytes, std::string& error);

// The node count byte of a file that read_enpt_graph accepted.
std::uint32_t enpt_node_count(std::span<const std::uint8_t> bytes);

} // namespace extract
