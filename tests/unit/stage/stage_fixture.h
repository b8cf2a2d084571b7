// Builders of stage files for the stage tests: a table, maps, attribute and
// placement files in the test's temporary data folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage/stage_table.h"
#include "test_support.h"

struct BITMAP;

// An entry naming tileset, filename and the images; the other fields zero.
StageEntry makeEntry(const std::string& tileset, const std::string& filename, int scrollType = 0);
void writeTable(const std::vector<StageEntry>& entries);
// A .pxm with the given version and layer bytes (one layer for 0x10).
void writeMap(const std::string& name, int width, int height,
              const std::vector<std::vector<uint8_t>>& layers, uint8_t version = 0x20);
// A .pxa of 256 bytes: attributes[t] for the listed tiles, 0 elsewhere.
void writeAttributes(const std::string& tileset, const std::vector<std::pair<int, int>>& values);
// An empty placement file and an empty script for a map.
void writePlacements(const std::string& name);
// All files of a stage whose map is width x height with every layer holding
// the given tile, under the given names.
void writeSimpleStage(const std::string& tileset, const std::string& name, int width, int height,
                      uint8_t tile);

// Tests that load stages: a fresh working folder with data/Stage and
// data/npc, and the module state of a test reset by the next stage load.
class StageTest : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// A 24-bit memory bitmap; each 32 x 32 cell (c, r) of a tileset filled with
// cellColour(c, r).
BITMAP* makeTileset(int columns, int rows);
int cellColour(int column, int row);
