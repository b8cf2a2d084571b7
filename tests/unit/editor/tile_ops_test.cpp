// Flood fill, replace, rectangles, copies and block writes on one layer.
#include "editor/tile_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A layer from rows of characters, one tile per character ('0' = tile 0).
struct Layer {
    // Tests the tile operations on small layers drawn as rows of digits. Layer turns the rows into
    // a byte vector, and each operation gets a LayerView over that same memory. rows() prints the
    // cells back, so each case states its layer before and after as pictures. block builds a
    // TileBlock, whose tiles are row-major with an optional position. Fill and replace return
    // whether they ran; rectangle fills and block writes return nothing, so only the layer shows
    // their effect.
    std::vector<uint8_t> cells;
    int width = 0, height = 0;

    // The width comes from the first row, so rows must not be empty and must all have the same
    // length; digits limit tiles to 0 to 9.
    explicit Layer(const std::vector<std::string>& rows) {
        height = int(rows.size());
        width = int(rows[0].size());
        for (const std::string& row : rows)
            for (char c : row)
                cells.push_back(uint8_t(c - '0'));
    }
    // The view borrows the cells' buffer, so operations write straight into this layer, and rows()
    // sees their result.
    LayerView view() { return LayerView{cells.data(), width, height}; }
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int y = 0; y < height; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x)
                row += char('0' + cells[size_t(y * width + x)]);
            out.push_back(row);
        }
        return out;
    }
};

TileBlock block(int w, int h, std::vector<uint8_t> tiles, int x = 0, int y = 0) {
    TileBlock b;
    b.w = w;
    b.h = h;
    b.x = x;
    b.y = y;
    b.tiles = std::move(tiles);
    return b;
}

struct FillCase {
    const char* name;
    std::vector<std::string> before;
    int x0, y0;
    TileBlock brush;
    std::vector<std::string> after;
};

// The brush is anchored at the clicked cell: in the 2x1 case, cell x gets brush[(x - 4) mod 2], so
// cell 4 gets 1 and cells 3 and 5 get 2. In the 4,4,0 case, cell 2 would get 0, the tile being
// replaced, and the fill stops there.
TEST(TileOps, floodFillCases) {
    const FillCase cases[] = {
        {"brush tile equal to the clicked tile changes nothing",
         {"1111", "1001", "1111"}, 1, 1, block(1, 1, {0}), {"1111", "1001", "1111"}},
        {"2x1 brush alternates from the start cell on both sides",
         {"9000000009"}, 4, 0, block(2, 1, {1, 2}), {"9212121219"}},
        {"fill stays inside the region of the clicked tile",
         {"00300", "00300", "33300"}, 0, 0, block(1, 1, {5}), {"55300", "55300", "33300"}},
        {"a brush cell equal to the tile stops the fill there",
         {"00000"}, 0, 0, block(3, 1, {4, 4, 0}), {"44000"}},
        {"the fill goes round corners",
         {"0000", "3330", "0000"}, 0, 2, block(1, 1, {7}), {"7777", "3337", "7777"}},
    };
    for (const FillCase& c : cases) {
        Layer layer(c.before);
        EXPECT_TRUE(floodFill(layer.view(), c.x0, c.y0, c.brush)) << c.name;
        EXPECT_EQ(layer.rows(), c.after) << c.name;
    }
}

// Columns -1 and 3 lie outside a 3-wide layer, and row 2 lies outside a 2-high one; an empty
// TileBlock means there is no brush.
TEST(TileOps, fillOrReplaceFromOutsideOrWithoutBrushChangesNothing) {
    Layer layer({"000", "000"});
    EXPECT_FALSE(floodFill(layer.view(), -1, 0, block(1, 1, {3})));
    EXPECT_FALSE(floodFill(layer.view(), 3, 0, block(1, 1, {3})));
    EXPECT_FALSE(replaceTiles(layer.view(), 0, 2, block(1, 1, {3})));
    EXPECT_FALSE(floodFill(layer.view(), 0, 0, TileBlock()));
    EXPECT_FALSE(replaceTiles(layer.view(), 0, 0, TileBlock()));
    fillRectangle(layer.view(), 0, 0, 3, 2, TileBlock());
    EXPECT_EQ(layer.rows(), (std::vector<std::string>{"000", "000"}));
}

// A fill that recursed once per cell would nest about a million calls deep on this layer.
TEST(TileOps, floodFillCoversAWholeLargeLayerWithoutRecursion) {
    const int side = 1024;
    std::vector<uint8_t> cells(size_t(side) * side, 0);
    // A winding wall makes the fill's region one long corridor.
    for (int y = 1; y < side; y += 2)
        for (int x = 0; x < side; ++x)
            if ((y / 2) % 2 == 0 ? x < side - 1 : x > 0)
                cells[size_t(y) * side + size_t(x)] = 9;
    LayerView layer{cells.data(), side, side};
    ASSERT_TRUE(floodFill(layer, 0, 0, block(1, 1, {5})));
    // Every open cell must now be 5; wall cells keep 9.
    size_t zeros = 0;
    for (uint8_t c : cells)
        zeros += c == 0;
    EXPECT_EQ(zeros, 0u);
    EXPECT_EQ(cells[size_t(side - 2) * side + 5], 5);  // the corridor's last row
}

TEST(TileOps, replacePatternEndsAtTheRightAndBottomEdges) {
    // Width 5 with a 2-wide brush: the pattern starts one column left of the
    // layer, so the last two columns hold a whole copy.
    Layer layer({"00000", "05500", "00000"});
    // The same holds vertically: with height 3, row 0 takes the brush's bottom row 3 4, and rows 1
    // and 2 hold a whole copy. The 5s differ from the clicked tile 0 and stay as they are.
    ASSERT_TRUE(replaceTiles(layer.view(), 0, 0, block(2, 2, {1, 2, 3, 4})));
    EXPECT_EQ(layer.rows(), (std::vector<std::string>{"43434", "25512", "43434"}));
}

TEST(TileOps, rectangleTilesTheBrushCutAtTheEdges) {
    Layer layer({"00000", "00000", "00000"});
    // Here the brush is anchored at the rectangle's top-left corner, so copies are cut at the far
    // side: column 4 takes the brush's left column and row 2 its top row.
    fillRectangle(layer.view(), 0, 0, 5, 3, block(2, 2, {1, 2, 3, 4}));
    EXPECT_EQ(layer.rows(), (std::vector<std::string>{"12121", "34343", "12121"}));
}

TEST(TileOps, writingOutsideTheLayerWritesNothingThere) {
    Layer layer({"000", "000", "000"});
    // Only the bottom-right tile 4 lands, at 0,0; the next block keeps 5 at 2,2 and drops 6 past
    // the right edge, and the last one starts at column 3, wholly outside.
    writeBlock(layer.view(), block(2, 2, {1, 2, 3, 4}, -1, -1));
    writeBlock(layer.view(), block(2, 1, {5, 6}, 2, 2));
    writeBlock(layer.view(), block(1, 1, {7}, 3, 0));
    EXPECT_EQ(layer.rows(), (std::vector<std::string>{"400", "000", "005"}));
}

TEST(TileOps, copyReadsOutsideCellsAs255) {
    Layer layer({"12", "34"});
    // The result is 2 by 1, covering columns 1 and 2 of row 1; column 2 lies past the 2-wide
    // layer.
    TileBlock copy = copyRectangle(layer.view(), 1, 1, 3, 2);
    EXPECT_EQ(copy.w, 2);
    EXPECT_EQ(copy.h, 1);
    EXPECT_EQ(copy.tiles, (std::vector<uint8_t>{4, 255}));
}

}  // namespace
