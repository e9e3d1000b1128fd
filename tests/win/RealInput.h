// Real input for the end-to-end tests: the mouse and the keyboard through
// SendInput, as a person's hands give them to whichever window is in front.
// Each input is followed by a short pump, so that the test's own windows keep
// answering the other process meanwhile.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

void sendInputs(std::initializer_list<INPUT> inputs);
// The pointer to a point of the screen.
INPUT mouseTo(POINT screen);
// A button going down or up: MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, ...
INPUT mouseButton(DWORD flag);
INPUT key(WORD virtualKey, bool down);

// The keys pressed in order and held together, then let go in reverse: a
// shortcut such as {VK_CONTROL, 'S'}.
void pressKeys(std::initializer_list<WORD> keys);
// A left click at a point of the screen.
void clickAt(POINT screen);
// Characters as they would come from the keyboard, whatever its layout
// (Japanese ones too).
void typeText(const std::wstring& text);
