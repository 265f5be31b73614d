// A push button; OnClick runs when it is pressed (mouse, keyboard, Enter as default button).
#pragma once

#include "Control.h"

class TButton : public TControl {
 public:
  const char* ClassName() const override { return "TButton"; }
  void Build(TWinControl* parent, const TBounds& bounds, const std::string& caption = "") override;
  // A default button: Enter presses it while the focus is on no push button. A form may have one on
  // each page (a wizard); Enter presses the first the user can reach (Keyboard.h).
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  // Whether it looks default (a heavier frame), as the form's keyboard sets it: the push button
  // with the focus, otherwise every default button.
  bool LooksDefault() const;

 protected:
  bool HandleCommand(WORD code) override;

 private:
  bool default_ = false;
};
