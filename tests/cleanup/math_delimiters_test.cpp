#include "cleanup/math_delimiters.h"

#include <gtest/gtest.h>
