#include "cleanup/horizontal_rules.h"

#include <gtest/gtest.h>
