#include "math_delimiters.h"
