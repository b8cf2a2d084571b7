// Process start-up and shutdown.
#pragma once

#define QUILL_WINDOW_TITLE "Quillhaven ~ Rust and Reverie"

// Brings up Allegro, the display and every shared resource; returns 1.
// Failures that cannot be survived end the process through fatalError.
int startUp();

// Releases the shared resources, logs "Execution finished: " and shuts
// Allegro down.
void shutDown();

// The window's close button: asks every loop to end.
void onCloseButton();
