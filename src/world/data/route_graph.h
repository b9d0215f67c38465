#pragma once

#include <vector>

#include "world/data/route_node.h"

// The paths computer pilots move along on a stage; links name nodes by index.
struct RouteGraph {
    std::vector<RouteNode> nodes;
};
