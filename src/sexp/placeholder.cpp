#include "brindle/setting_value.h"
