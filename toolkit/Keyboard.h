// The keyboard of a form, in one place, as the platform's dialog manager is a dialog's: the tab
// order, which controls the user can reach, the radio groups, where the keyboard enters a page, the
// default button, where the focus goes when its control leaves the user's reach, and the dialog
// keys themselves (Tab, Shift+Tab, the arrows, Enter, Esc, mnemonics); and what the mouse does to
// the focus and to what follows it. Each form has one (TForm::Keys). Components tell it of every
// change that can take the focus out of reach, change a radio group or the default button through
// one hook, Change, and of every focus that comes or goes, FocusMoved; nothing else moves the focus
// or sets a group's tab stop.
//
// - The tab order is the order of the windows (stacking order, containers entered in place). A
//   control takes part while the user can reach it: it and its containers are shown and enabled,
//   and none of them lies wholly under a sibling above it (a stacked page that is not in front).
//   The order is built at most once per key or change.
// - A radio group is TRadioButton::Group(), the radio buttons of one parent. Its one tab stop is
//   the selected button, or the first the user can use while the selected one is hidden or
//   disabled, or none is selected.
// - The keyboard enters a container (a page, the form) at its first tab stop that lies wholly in
//   view, so that the focus landing there scrolls nothing; one whose tab stops in view are all
//   push buttons is entered at its default button, so that Enter does what it did.
// - The focus never stays out of reach. A page brought to front takes it from a page that went
//   behind, at the page's entry, else at the page chooser (the control through which the user
//   chooses the page, which is always in view); scrolled by the program before the user acts (a
//   key, a click, the wheel), the page is entered afresh in what the user now sees. The user's own
//   scrolling never moves the focus. A control hidden or disabled hands the focus on to the entry
//   of its nearest container the user can still reach. A form shows with the focus at its entry;
//   used again, it gets back the focus it had.
// - Enter presses the push button with the focus, otherwise the first default button the user
//   can reach; the push button with the focus alone looks default, otherwise every default button
//   does, however the focus came there (a key, a click, the program, a return from another
//   window). Esc does nothing: the forms have no cancel button.
// - The wheel goes to the window under the pointer. A control there that the user has not picked
//   (it does not hold the focus) hands it on to the page under it, which scrolls, so that no
//   closed list changes under a passing pointer; only a control that scrolls a content of its own
//   (a memo, a tree, a page) takes it without the focus.
// - A double-byte character comes to a narrow window as two WM_CHAR, lead byte then trail byte, in
//   the code page of the input language, and its trail byte may be an ASCII letter: the pair is
//   joined and goes to the focus as the one character it is (WM_UNICHAR, TControl), and neither
//   byte is a mnemonic. A lead byte waits for its trail byte only until other input comes or the
//   form is left; a byte that cannot follow it is taken as itself.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

class TButton;
class TControl;
class TForm;
class TRadioButton;

// What a component tells its form's keyboard of itself.
enum class TControlChange {
  Built,           // a radio button or a button made
  Shown,
  Hidden,
  Enabled,
  Disabled,
  BroughtToFront,  // to the top of its parent's stack (a page)
  Scrolled,        // a scroll box's content moved
  Checked,         // a radio button selected or cleared
  MadeDefault,     // a button made a default button or no longer one
};

class TDialogKeys {
 public:
  explicit TDialogKeys(TForm& form) : form_(form) {}
  TDialogKeys(const TDialogKeys&) = delete;
  TDialogKeys& operator=(const TDialogKeys&) = delete;

  // The one hook: runs `apply`, which makes `change` to `control`, then keeps the focus within the
  // user's reach, the control's radio group at one tab stop and the default look as the rules say.
  void Change(TControl& control, TControlChange change, const std::function<void()>& apply = {});

  // The form is about to show (`fresh`: it was hidden, so it starts at its entry), has shown, was
  // activated or deactivated (true when the focus was placed).
  void Showing(bool fresh);
  void Shown();
  bool Activated(bool active);
  // A control asks for the next control (wp: backwards) or names one (lp non-zero), as
  // WM_NEXTDLGCTL does.
  void NextControl(WPARAM wp, LPARAM lp);
  // The user's input to the form, as it leaves the queue: the dialog keys, the characters, the
  // mouse buttons and the wheel. True when done with the message, false to translate and dispatch
  // it as any message.
  bool Input(MSG& msg);
  // The focus came to (`to` is the focus now) or left a window of the form, however it moved.
  void FocusMoved(HWND to);

  // The button Enter presses while the focus is on no push button; nullptr when none.
  TButton* DefaultButton() const;
  // Where the focus goes when a page brought to front has no tab stop in view.
  void SetPageChooser(TControl* chooser) { chooser_ = chooser; }

 private:
  // One window of the tab order: its container's index (-1: the form), and whether the user can
  // reach it, it enters its children (a container) and it is a tab stop.
  struct Place {
    HWND hwnd;
    int parent;
    bool reachable;
    bool container;
    bool tabStop;
  };
  using Order = std::vector<Place>;
  static void Walk(HWND parent, int parentIndex, bool reachable, Order& out);
  Order TabOrder() const;

  HWND Root() const;
  bool Ours(HWND h) const;  // the form or a window in it
  static TButton* ButtonOf(HWND h);
  int IndexOf(const Order& order, HWND h) const;
  bool Inside(const Order& order, int index, HWND container) const;
  bool InView(const Order& order, int index, HWND container) const;
  // Whether `h` is a control the user can reach (a container or the form is none).
  bool InReach(const Order& order, HWND h) const;
  HWND Entry(const Order& order, HWND container, bool inViewOnly) const;
  HWND NextTabStop(const Order& order, HWND from, bool backwards) const;
  HWND NextInContainer(const Order& order, HWND from, bool backwards) const;
  HWND NextInGroup(const Order& order, TRadioButton& from, bool backwards) const;
  HWND MnemonicTarget(const Order& order, HWND from, unsigned char letter) const;
  TButton* ReachableDefault(const Order& order) const;

  bool Key(MSG& msg);
  bool Character(MSG& msg);
  // Hands the wheel over a control the user has not picked on to the page under it.
  bool Wheel(const MSG& msg);

  // Moves the focus, which left the user's reach, to `page`'s entry (a page brought to front), else
  // to the entry of the nearest container of `lost` the user can reach.
  void Refocus(const Order& order, HWND lost, HWND page);
  void FocusControl(HWND control);
  // The look of the default buttons while `focus` has the focus.
  void UpdateLook(HWND focus);
  void UpdateGroup(TRadioButton& radio);
  void MoveWithArrow(const Order& order, HWND from, bool backwards);
  bool Press(TButton* button);

  TForm& form_;
  TControl* chooser_ = nullptr;
  HWND lastFocus_ = nullptr;  // the focused control when the form was last deactivated
  HWND entered_ = nullptr;    // where a page brought to front took the focus, until the user acts
  BYTE lead_ = 0;             // the lead byte of a double-byte character whose trail byte is to come
  UINT leadPage_ = 0;         // the code page it came in
};

// The letter a caption marks with "&" ("&&" is a plain "&"), upper-cased; 0 when none.
unsigned char MnemonicOf(const char* caption);
