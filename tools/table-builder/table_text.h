// The readable text form of the entity table: one row per kind with its bits
// by name, numbers and boxes in world pixels.
#pragma once

#include <string>

#include "entity/entity_table.h"

// Parses the text into a table (kinds not listed stay zero). On a bad line
// returns false with "<line>: <what is wrong>" in error.
bool parseTableText(const std::string& text, EntityTable& table, std::string& error);

// The canonical text of a table: the header, then one row for every kind
// that has a nonzero field, in kind order.
std::string formatTableText(const EntityTable& table);
