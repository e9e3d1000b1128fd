// What the demo programs share: a form laid out like the saver's default
// picture, and an end after a given time. They are for looking at, not tests.
#pragma once

#include "Forms.h"

// Puts `view` at 240 x 260 pixels (the saver's default picture) on a black
// form with a 10-pixel margin, and makes the windows.
inline void placeOnDemoForm(TWinControl& form, TControl& view) {
  form.SetColor(clBlack);
  form.SetBounds(0, 0, 260, 280);
  view.SetParent(&form);
  view.SetBounds(10, 10, 240, 260);
  form.HandleNeeded();
}

// Ends the application's message loop after `seconds`; with 0 or less it runs
// until the program is closed or ended.
inline void endDemoAfter(int seconds) {
  if (seconds > 0)
    SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000,
             [](HWND, UINT, UINT_PTR, DWORD) { Application->Terminate(); });
}
