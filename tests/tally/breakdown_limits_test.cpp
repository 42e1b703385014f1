/*
 * Checks that CellsFit accepts a table of rows by columns only up to four million cells, asking
 * each case both ways round.
 */
#include "tally/breakdown_limits.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tallyer {
namespace {

struct CellCase {
  std::size_t rows;
  std::size_t columns;
  bool fits;
};

class CellsFitTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellsFitTest, HoldsAtMostFourMillionCells) {
  const CellCase& c = GetParam();
  EXPECT_EQ(CellsFit(c.rows, c.columns), c.fits);
  EXPECT_EQ(CellsFit(c.columns, c.rows), c.fits);
}

// At the edges, 2000 × 2000 is exactly four million cells and 244 × 16382 = 3,997,208 fits, but
// 245 × 16382 = 4,013,590 does not. Any zero side fits. SIZE_MAX / 2 + 1 times 2 wraps to 0 in
// size_t, yet it must still be refused.
INSTANTIATE_TEST_SUITE_P(Tables, CellsFitTest,
                         ::testing::Values(CellCase{0, 0, true}, CellCase{SIZE_MAX, 0, true},
                                           CellCase{4'000'000, 1, true},
                                           CellCase{4'000'001, 1, false},
                                           CellCase{2000, 2000, true}, CellCase{2001, 2000, false},
                                           CellCase{244, 16382, true}, CellCase{245, 16382, false},
                                           // A product that would wrap around.
                                           CellCase{SIZE_MAX / 2 + 1, 2, false}));

}  // namespace
}  // namespace tallyer
