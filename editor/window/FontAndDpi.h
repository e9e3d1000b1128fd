// What the editor's windows share: the font of the language and the
// display's scale.
#pragma once

#include <windows.h>

#include "EditorTexts.h"
#include "Font.h"

// The dots per inch of the display the window is on.
int windowDpi(HWND window);

// A face that draws every text of the language, 9 points at `dpi`.
void useEditorFont(TFont* font, Language language, int dpi);
