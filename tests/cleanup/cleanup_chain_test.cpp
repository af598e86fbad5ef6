#include "cleanup/cleanup_chain.h"

#include <gtest/gtest.h>
