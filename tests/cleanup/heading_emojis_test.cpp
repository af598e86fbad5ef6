#include "cleanup/heading_emojis.h"

#include <gtest/gtest.h>
