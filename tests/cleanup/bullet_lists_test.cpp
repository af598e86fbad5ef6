#include "cleanup/bullet_lists.h"

#include <gtest/gtest.h>
