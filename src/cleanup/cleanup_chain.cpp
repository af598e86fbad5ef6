#include "cleanup_chain.h"
