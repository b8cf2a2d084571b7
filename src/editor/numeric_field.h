// The numeric entry field of the debug menu and the editors' panels: an
// Allegro dialog procedure that accepts decimal digits and one leading "x"
// (a hexadecimal number), and shows a flag's state beside flag fields.
#pragma once

#include <allegro.h>

// A field's text buffer holds at most this many characters plus the NUL;
// the field's DIALOG record carries the length in d1.
constexpr int NumericFieldMaxLength = 9;
constexpr int NumericFieldBufferSize = NumericFieldMaxLength + 1;

// The flag of a field that shows, beside itself, whether the flag its text
// names is set.
constexpr int NumericFieldFlagBit = D_USER;

// Allegro dialog procedure of a numeric field: d1 is the maximum length, d2
// the cursor position, dp the text buffer and dp2 the focus indicator (1
// while the field holds the input focus). While focused it consumes every
// key, Escape included.
int numericFieldProc(int msg, DIALOG* d, int c);

// The value of a field's text: decimal, or hexadecimal after a leading "x".
int numericFieldValue(const DIALOG& d);
