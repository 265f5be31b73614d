// Keys pressed as a user presses them (input.h), taken by the toolkit's message loop of this
// program, so the form's keyboard handling sees them as it sees a person's keys. The window that is
// to receive them must be shown and in the foreground.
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

}  // namespace krevtest
