// Whether a window's texts can be read: every character has a glyph in the
// font the window draws with, and every caption fits the room its control
// gives it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The characters of `text` that `font` has no glyph for (control characters
// are never drawn and not judged).
std::wstring charactersWithoutGlyph(HFONT font, const std::wstring& text);

// For every window under `root` whose text has characters without a glyph in
// that window's font: "text: missing characters". (The system draws the
// caption of `root` itself, in its own face.)
std::vector<std::string> textsWithoutGlyphs(HWND root);

// For every label, check box, radio button, button and group box under
// `root` whose caption, in its window's font, is wider than the room the
// control gives it at `dpi` (a check box keeps room for its box), or taller
// than the control: "caption: needs W x H, has W x H pixels".
std::vector<std::string> clippedTexts(HWND root, int dpi);
