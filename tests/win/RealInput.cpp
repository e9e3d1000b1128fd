/*
 * Builds INPUT records for mouse and keyboard and feeds them to the system. mouseTo, mouseButton
 * and key only fill in a record; clickAt and pressKeys pass such records to sendInputs, which
 * sends them one by one with a pump after each. typeText instead sends its whole text in a single
 * call and pumps once.
 */
#include "RealInput.h"

#include <vector>

#include "ProcessTestSupport.h"

void sendInputs(std::initializer_list<INPUT> inputs) {
  for (INPUT input : inputs) {
    SendInput(1, &input, sizeof input);
    pumpFor(15);
  }
}

INPUT mouseTo(POINT screen) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  // Absolute positions run from 0 to 65535 across the primary screen, hence the - 1: at 1920
  // pixels wide, x = 1919 maps to 65535.
  input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

INPUT mouseButton(DWORD flag) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flag;
  return input;
}

INPUT key(WORD virtualKey, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  return input;
}

void pressKeys(std::initializer_list<WORD> keys) {
  for (WORD k : keys) sendInputs({key(k, true)});
  for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) sendInputs({key(*k, false)});
  pumpFor(150);
}

void clickAt(POINT screen) {
  sendInputs({mouseTo(screen), mouseButton(MOUSEEVENTF_LEFTDOWN), mouseButton(MOUSEEVENTF_LEFTUP)});
}

void typeText(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : text) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    // With the Unicode flag the character travels in wScan and wVk stays 0.
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    inputs.push_back(input);
    input.ki.dwFlags |= KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  pumpFor(100);
}
