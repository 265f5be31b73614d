// A top-level window with its components. The window exists from construction on (hidden), so a
// derived form builds its components in its constructor; OnCreate runs once afterwards, through
// TApplication::CreateForm or DoCreate, inside the default error box.
#pragma once

#include "Control.h"
#include "Keyboard.h"

class TButton;

enum TFormBorderStyle { bsSizeable, bsDialog };
enum TPosition { poDesigned, poScreenCenter, poMainFormCenter };

// Modal results.
enum : int { mrNone = 0, mrOk = IDOK, mrCancel = IDCANCEL };

class TForm : public TWinControl {
 public:
  // `className` is the window class ("TfrmMain"), registered on first use.
  explicit TForm(const char* className = "TForm");
  ~TForm() override;
  const char* ClassName() const override { return className_.c_str(); }

  void SetClientSize(int width, int height);  // client area; the outer size follows the border
  void SetOuterSize(int width, int height);   // the whole window
  void SetBorderStyle(TFormBorderStyle style);  // bsDialog: fixed, close box only
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position);         // applied each time the form is shown
  // Icon from a resource of `module` (16 x 16 small and 32 x 32 big images where present).
  void SetIcon(HINSTANCE module, const char* resourceName);

  // The button Enter presses while the focus is on no push button: the first default button
  // (TButton::SetDefault) the user can reach; nullptr when none. Esc does nothing (the forms have
  // no cancel button).
  TButton* DefaultButton() const { return keys_.DefaultButton(); }
  // The control through which the user chooses the page in front (a tree, say): where the focus
  // goes when a page brought to front has no control in view (Keyboard.h).
  void SetPageChooser(TControl* chooser) { keys_.SetPageChooser(chooser); }

  // Shows the window (centring it as Position says) and activates it. A form that was hidden
  // shows with the focus where the keyboard enters it (Keyboard.h).
  void Show();
  // Shows the window modally: every other form is disabled until a modal result is set or the
  // form is closed; returns the modal result (mrCancel for a close).
  int ShowModal();
  void SetModalResult(int result);
  // Closes the form: runs OnClose, then hides it; a modal form ends its showing, the main form
  // ends the message loop.
  void Close();

  // Runs OnCreate once, showing an escaped error in the default error box.
  void DoCreate();

  TNotifyEvent OnCreate;
  TNotifyEvent OnClose;

  // Unnamed components owned by the form (labels and rules of layout tables).
  template <class T>
  T* Own() {
    T* p = new T();
    owned_.push_back(p);
    return p;
  }

 protected:
  TColor DefaultColor() const override { return clBtnFace; }
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  friend class TApplication;  // hands the form its keyboard messages
  friend class TControl;      // tells the form's keyboard of its changes

  // The focus, the tab order and the dialog keys of this form.
  TDialogKeys keys_{*this};

  void Centre();

  std::string className_;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  int modalResult_ = mrNone;
  bool inModal_ = false;
  bool created_ = false;
  HICON iconSmall_ = nullptr, iconBig_ = nullptr;
  std::vector<TObject*> owned_;
};
