// Test access to calls the entity module makes into the script interpreter.
#pragma once

#include <vector>

// The event numbers passed to startEvent since the previous call, oldest first.
std::vector<int> takeStartedEvents();
