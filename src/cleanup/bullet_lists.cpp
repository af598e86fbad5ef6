#include "bullet_lists.h"
