#include "heading_emojis.h"
