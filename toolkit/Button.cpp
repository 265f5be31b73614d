/*
 * Builds a system push button and turns the BN_CLICKED its parent reflects into Click;
 * default-button changes go through Changing.
 */
#include "Button.h"

void TButton::Build(TWinControl* parent, const TBounds& bounds, const std::string& caption) {
  CreateHandle(parent, "Button", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, bounds, caption);
}

void TButton::SetDefault(bool isDefault) {
  if (default_ == isDefault) return;
  Changing(TControlChange::MadeDefault, [this, isDefault] { default_ = isDefault; });
}

bool TButton::LooksDefault() const {
  // Reads the window's button type, which the form's keyboard sets, not default_.
  return handle_ && (GetWindowLongA(handle_, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

bool TButton::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  Click();
  return true;
}
