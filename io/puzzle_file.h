// The puzzle file: reading and writing the display arrays as text.
#pragma once
