// SPDX-License-Identifier: MIT
// Compares two grids and, when they differ, shows both as nine rows of nine.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/grid_text.h"

#define EXPECT_GRID(actual, expected) \
    EXPECT_EQ(::millet::test::GridToRows(actual), ::millet::test::GridToRows(expected))
