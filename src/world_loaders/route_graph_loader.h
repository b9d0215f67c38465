#pragma once

#include <string>

#include "sexp/sexp.h"
#include "world/data/route_graph.h"

class PackLibrary;

// Appends the nodes of a parsed route-graph file (enpt (node ...) ...).
bool read_route_graph_document(RouteGraph& graph, const bsexp::SexpDocument& doc, std::string& error);
// Appends the nodes of the route graph in the pack of stage selector 0..7.
bool load_route_graph(RouteGraph& graph, PackLibrary& library, int stage, std::string& error);
// Empties the graph, then loads it as load_route_graph.
bool route_graph_for_stage(RouteGraph& graph, PackLibrary& library, int stage, std::string& error);
