#include "horizontal_rules.h"
