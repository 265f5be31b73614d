// Keys, clicks and the wheel as a user gives them (input.h), taken by the toolkit's message loop of
// this program, so the form's keyboard and focus handling sees them as it sees a person's. The
// window that is to receive keys must be shown and in the foreground; the mouse reaches the window
// under the pointer.
#pragma once

#include <initializer_list>

#include "Application.h"
#include "input.h"

namespace krevtest {

// Presses `vk` while holding `held` (VK_SHIFT, VK_CONTROL, VK_MENU), releases them all, and runs
// the message loop until the queue is empty, so everything the keys caused has happened.
inline void PressKey(WORD vk, std::initializer_list<WORD> held = {}) {
  SendKey(vk, held);
  Application.ProcessMessages();
}

// Types the character `c` (input.h) and runs the message loop until the queue is empty.
inline void TypeChar(wchar_t c) {
  SendChar(c);
  Application.ProcessMessages();
}

// Clicks the left button at `at` (screen pixels), or turns the wheel there by `notches` (negative:
// down the page), and runs the message loop until the queue is empty.
inline void ClickAt(POINT at) {
  SendClickAt(at);
  Application.ProcessMessages();
}
inline void WheelAt(POINT at, int notches) {
  SendWheelAt(at, notches);
  Application.ProcessMessages();
}

}  // namespace krevtest
