// The puzzle file.
#include "io/puzzle_file.h"
