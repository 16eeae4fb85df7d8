/*
 * Checks that clearing returns a used grid to all zeros, and that access by column and row reaches
 * the same cells as access by position.
 */
#include "TileMap.h"

#include "MapCodec.h"

#include <gtest/gtest.h>

using morvane::TileMap;

TEST(TileMap, FreshAndClearedGridsAreAllZeroAndEqual) {
    TileMap fresh;
    TileMap used;
    used.set(3, 40, 9);
    used.set(11, 63, 15);
    used.clear();
    for (int p = 0; p < 768; ++p) {
        ASSERT_EQ(fresh.atPosition(p), 0) << "position " << p;
    }
    EXPECT_EQ(fresh, used);
    EXPECT_EQ(morvane::encodeMap(fresh), morvane::encodeMap(used));
}

TEST(TileMap, CellsAreAddressedColumnFirstInRowMajorMapOrder) {
    struct Case {
        int column, row, position;
    };
    // A row has 12 cells, so the position is row times 12 plus column: column 5 of row 2 is 29.
    const Case cases[] = {{0, 0, 0}, {11, 0, 11}, {0, 1, 12}, {5, 2, 29}, {11, 63, 767}};
    for (const Case& c : cases) {
        TileMap map;
        map.set(c.column, c.row, 7);
        EXPECT_EQ(map.atPosition(c.position), 7) << c.column << "," << c.row;
        EXPECT_EQ(map.get(c.column, c.row), 7);
        map.setAtPosition(c.position, 4);
        EXPECT_EQ(map.get(c.column, c.row), 4);
    }
}
