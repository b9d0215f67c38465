#pragma once

// Shot and beam hits on props live with the props.
#include "world/stage/stage_props.h"
