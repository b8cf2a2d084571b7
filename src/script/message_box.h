// The message box: a framed panel with three text lines that scripts type
// into one character at a time.
#pragma once

#include <cstdint>

// A text line is this many pixels wide; each character advances one fixed
// step, the first one already a step in. Characters that start inside the
// line show (the last may lose its rightmost pixel); later ones are cut off.
const int MessageLineWidth = 460;
const int MessageCharacterStep = 11;
const int MessageLineCharacters = MessageLineWidth / MessageCharacterStep;

enum MessageBoxFlag : uint8_t {
    BoxFrameShown = 0x40,
    BoxTextShown = 0x80,
};

// Opens the box: frame and text shown, the three line images cleared.
void openMessageBox();
// Empties the text; the frame stays as it is.
void clearMessageText();
// Hides frame and text; the line images keep their contents.
void closeMessageBox();
// True while typing is allowed (the text is shown).
bool isTextShown();
// Starts the next line; from the fourth on, the oldest line image is reused.
void newLine();
// Types one character of 8-bit text at the next 11-pixel step of the line.
void typeCharacter(uint8_t c);
// Draws the frame and the three lines, the line being typed lowest.
void drawMessageBox();

uint8_t messageBoxFlags();
int32_t messageLine();    // line breaks since the box was opened or cleared
int32_t messageColumn();  // characters typed on the current line
