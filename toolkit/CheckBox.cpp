/*
 * Builds system check boxes and radio buttons and routes each click through SetChecked, so the
 * state lives in the window and OnClick follows its changes. A radio button's group is found at
 * call time among the built radio buttons of its parent, and selecting one clears the others
 * inside Changing, so the form's keyboard sees the whole change.
 */
#include "CheckBox.h"

// Both are plain (not automatic) buttons: the toolkit keeps their state, so that a click by the
// user and a change by the program raise the same events.

void TCheckBox::Build(TWinControl* parent, const TBounds& bounds, const std::string& caption) {
  CreateHandle(parent, "Button", WS_VISIBLE | WS_TABSTOP | BS_CHECKBOX, 0, bounds, caption);
}

bool TCheckBox::Checked() const {
  return handle_ && SendMessageA(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TCheckBox::SetChecked(bool checked) {
  if (!handle_ || Checked() == checked) return;
  SendMessageA(handle_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  Click();
}

bool TCheckBox::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  // A click toggles: an unticked box becomes ticked and runs OnClick.
  SetChecked(!Checked());
  return true;
}

void TRadioButton::Build(TWinControl* parent, const TBounds& bounds, const std::string& caption) {
  CreateHandle(parent, "Button", WS_VISIBLE | BS_RADIOBUTTON, 0, bounds, caption);
  // Tells the form's keyboard of the new radio button.
  Changing(TControlChange::Built);
}

bool TRadioButton::Checked() const {
  return handle_ && SendMessageA(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::vector<TRadioButton*> TRadioButton::Group() const {
  std::vector<TRadioButton*> group;
  // With no parent, the group is just this button.
  if (!parent_) return {const_cast<TRadioButton*>(this)};
  for (TControl* c : parent_->Controls()) {
    auto* radio = dynamic_cast<TRadioButton*>(c);
    // Only radio buttons with a window count; other controls of the parent are skipped.
    if (radio && radio->Handle()) group.push_back(radio);
  }
  return group;
}

void TRadioButton::SetChecked(bool checked) {
  if (!handle_) return;
  if (!checked) {
    // Clearing runs no OnClick.
    Changing(TControlChange::Checked, [this] { SendMessageA(handle_, BM_SETCHECK, BST_UNCHECKED, 0); });
    return;
  }
  if (Checked()) return;
  Changing(TControlChange::Checked, [this] {
    for (TRadioButton* other : Group()) {
      if (other != this) SendMessageA(other->Handle(), BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessageA(handle_, BM_SETCHECK, BST_CHECKED, 0);
  });
  // Runs after Changing has applied the change, so OnClick sees the rest of the group already
  // cleared.
  Click();
}

bool TRadioButton::HandleCommand(WORD code) {
  if (code != BN_CLICKED) return false;
  SetChecked(true);
  return true;
}
