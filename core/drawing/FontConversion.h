#pragma once
#include "core/records/FontRecords.h"

// Logical pixels per inch of the display along y. The user interface sets it once at start-up
// from the real screen; without a display it stays at 96.
int GetScreenLogPixelsY();
void SetScreenLogPixelsY(int pixelsPerInch);

// A rich-text character format as a logical font for the screen, the way the font dialog
// reads one:
// - height: -(yHeight twips * screen pixels per inch / 1440), truncated, when the size is valid,
//   else 0;
// - weight 700 or 400 and the italic flag from the effects when both bold and italic are
//   valid, else weight 0 (any) and not italic;
// - underline and strike-out from the effects only when underline, strike-out and colour are
//   all valid;
// - character set from the format when valid, else 1 (the default set);
// - face name and pitch-and-family from the format when the face is valid, else an empty face
//   and 0;
// - width, escapement, orientation and the three precision/quality bytes 0.
void CharFormatToLogFont(const CHARFORMAT* cf, LOGFONT* out);

// A screen logical font as a rich-text character format, the way the font dialog gives one:
// size (|height| pixels * 1440 / screen pixels per inch twips, truncated), face, character
// set, pitch and family, bold (weight 700 or more), italic, underline and strike-out valid;
// the colour valid and black; no offset.
void LogFontToCharFormat(const LOGFONT* lf, CHARFORMAT* out);
