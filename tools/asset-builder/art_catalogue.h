// The pictures of the creatures, machines and furniture on the entity
// sheets (art_catalogue.cpp).
#pragma once

#include <string>

#include "canvas.h"

// Kinds 15-25, 32, 34, 37, 38, 43 on the symbol sheet data/npc/NpcSym.png.
void drawSymbolCatalogue(Canvas& sheet);
// The creatures and scenery an area's stage sheet (or the guest sheet)
// hosts; `path` is the sheet's game path, data/npc/Npc<Area>.png.
void drawStageCatalogue(const std::string& path, Canvas& sheet);
