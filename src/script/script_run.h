// The script interpreter's entry points used by other modules.
#pragma once

// Starts script event n; the one way to start an event.
void startEvent(int n);
