// The title screen: every world thread's entry.
#pragma once

// Runs the world's title screen; returns 0 after setting closeRequested.
int titleScreen();
