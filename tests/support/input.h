// Keys, characters and the mouse as a person gives them: real input through the system's input
// queue, to the window in front (keys) or under the pointer (the mouse), through the program's own
// message loop, focus and key state. One sender for the tests inside a program (keys.h) and for the
// person at another program's screen (tests/e2e).
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

namespace krevtest {

// A key going down or up. The keys of the navigation block (the arrows, Home, End, Page Up, Page
// Down, Insert, Delete) are extended keys: without the flag they would be the number pad's.
inline INPUT KeyInput(WORD vk, bool up) {
  INPUT i = {};
  i.type = INPUT_KEYBOARD;
  i.ki.wVk = vk;
  i.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  switch (vk) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
      i.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  return i;
}

// A character committed as an input method commits it (a Chinese character, say): no key of the
// keyboard, the character itself. A narrow window gets a double-byte character as two WM_CHAR, lead
// byte then trail byte.
inline INPUT CharInput(wchar_t c, bool up) {
  INPUT i = {};
  i.type = INPUT_KEYBOARD;
  i.ki.wScan = static_cast<WORD>(c);
  i.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
  return i;
}

inline bool SendInputs(std::vector<INPUT>& in) {
  return SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT)) == in.size();
}

// Presses `vk` while holding `held` (VK_SHIFT, VK_CONTROL, VK_MENU) and releases them all.
inline bool SendKey(WORD vk, std::initializer_list<WORD> held = {}) {
  std::vector<INPUT> in;
  for (WORD k : held) in.push_back(KeyInput(k, false));
  in.push_back(KeyInput(vk, false));
  in.push_back(KeyInput(vk, true));
  for (auto it = held.end(); it != held.begin();) in.push_back(KeyInput(*--it, true));
  return SendInputs(in);
}

// Types the character `c`.
inline bool SendChar(wchar_t c) {
  std::vector<INPUT> in = {CharInput(c, false), CharInput(c, true)};
  return SendInputs(in);
}

// The middle of window `h` on the screen.
inline POINT MiddleOf(HWND h) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(h, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The pointer moved to `at` (screen pixels), then `flags` (a button, the wheel) with `data` (the
// wheel's turn).
inline bool SendMouseAt(POINT at, DWORD flags, DWORD data = 0) {
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  std::vector<INPUT> in(2);
  for (INPUT& i : in) i.type = INPUT_MOUSE;
  // Absolute coordinates run from 0 to 65535 across the screen.
  in[0].mi.dx = (at.x * 65536 + cx / 2) / cx;
  in[0].mi.dy = (at.y * 65536 + cy / 2) / cy;
  in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in[1].mi.dwFlags = flags;
  in[1].mi.mouseData = data;
  if (flags == MOUSEEVENTF_LEFTDOWN) {
    in.push_back(in[1]);
    in.back().mi.dwFlags = MOUSEEVENTF_LEFTUP;
  }
  return SendInputs(in);
}

// A click of the left button at `at`.
inline bool SendClickAt(POINT at) { return SendMouseAt(at, MOUSEEVENTF_LEFTDOWN); }

// The wheel turned at `at` by `notches`: towards the user (down the page) when negative.
inline bool SendWheelAt(POINT at, int notches) {
  return SendMouseAt(at, MOUSEEVENTF_WHEEL, static_cast<DWORD>(notches * WHEEL_DELTA));
}

}  // namespace krevtest
