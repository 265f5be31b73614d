#include "Keyboard.h"

#include <string>

#include "Button.h"
#include "CheckBox.h"
#include "Form.h"

namespace {

bool Covers(const RECT& above, const RECT& r) {
  return above.left <= r.left && above.top <= r.top && above.right >= r.right &&
         above.bottom >= r.bottom;
}

// The first place after `at` (before it when backwards), wrapping around, that the user can reach
// and `accept` takes; from the first (or last) place when `at` is -1.
template <class Places, class Accept>
HWND Search(const Places& all, int at, bool backwards, Accept accept) {
  const int n = static_cast<int>(all.size());
  for (int step = 1; step <= n; ++step) {
    const int i = at < 0 ? (backwards ? n - step : step - 1) : ((at + (backwards ? -step : step)) % n + n) % n;
    const auto& p = all[static_cast<size_t>(i)];
    if (p.reachable && accept(p)) return p.hwnd;
  }
  return nullptr;
}

std::string TextOf(HWND h) {
  int n = GetWindowTextLengthA(h);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  n = GetWindowTextA(h, &s[0], n + 1);
  s.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return s;
}

unsigned char Upper(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

void CollectButtons(const TWinControl* w, std::vector<TButton*>& out) {
  for (TControl* c : w->Controls()) {
    if (auto* b = dynamic_cast<TButton*>(c)) out.push_back(b);
    if (auto* inner = dynamic_cast<TWinControl*>(c)) CollectButtons(inner, out);
  }
}

// Shown and enabled itself, whatever its containers are.
bool Usable(HWND h) { return (GetWindowLongA(h, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE; }

}  // namespace

unsigned char MnemonicOf(const char* caption) {
  // No byte of a GBK double-byte character is "&" (lead bytes start at 0x81, trail bytes at 0x40),
  // so the bytes can be looked at one by one; a double-byte character marks no mnemonic.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(caption); *p; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return p[1] && !IsDBCSLeadByte(p[1]) ? Upper(p[1]) : 0;
  }
  return 0;
}

// ---- the tab order and what it answers

HWND TDialogKeys::Root() const { return form_.Handle(); }

bool TDialogKeys::Ours(HWND h) const { return h && (h == Root() || IsChild(Root(), h)); }

TButton* TDialogKeys::ButtonOf(HWND h) { return dynamic_cast<TButton*>(TControl::FromHandle(h)); }

void TDialogKeys::Walk(HWND parent, int parentIndex, bool reachable, Order& out) {
  // Children in stacking order, each container (a window the keyboard enters, WS_EX_CONTROLPARENT)
  // followed by its own children. A child lying wholly under a shown sibling above it is out of reach.
  std::vector<RECT> above;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const LONG style = GetWindowLongA(c, GWL_STYLE);
    const bool container = (GetWindowLongA(c, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
    RECT r;
    GetWindowRect(c, &r);
    const bool shown = (style & WS_VISIBLE) != 0;
    bool covered = false;
    for (const RECT& a : above) covered = covered || Covers(a, r);
    const bool ok = reachable && shown && !(style & WS_DISABLED) && !covered;
    out.push_back({c, parentIndex, ok, container, (style & WS_TABSTOP) && !container});
    if (container) Walk(c, static_cast<int>(out.size()) - 1, ok, out);
    if (shown && r.right > r.left && r.bottom > r.top) above.push_back(r);
  }
}

TDialogKeys::Order TDialogKeys::TabOrder() const {
  Order order;
  if (Root()) Walk(Root(), -1, true, order);
  return order;
}

int TDialogKeys::IndexOf(const Order& order, HWND h) const {
  // A window inside a control (the edit of an editable combo box) counts as that control.
  for (HWND w = h; w && w != Root(); w = GetParent(w)) {
    for (size_t i = 0; i < order.size(); ++i) {
      if (order[i].hwnd == w) return static_cast<int>(i);
    }
  }
  return -1;
}

bool TDialogKeys::Inside(const Order& order, int index, HWND container) const {
  if (container == Root()) return true;
  for (int i = order[static_cast<size_t>(index)].parent; i >= 0; i = order[static_cast<size_t>(i)].parent) {
    if (order[static_cast<size_t>(i)].hwnd == container) return true;
  }
  return false;
}

bool TDialogKeys::InView(const Order& order, int index, HWND container) const {
  RECT r;
  GetWindowRect(order[static_cast<size_t>(index)].hwnd, &r);
  for (int i = order[static_cast<size_t>(index)].parent;; i = order[static_cast<size_t>(i)].parent) {
    const HWND around = i >= 0 ? order[static_cast<size_t>(i)].hwnd : Root();
    RECT area;
    GetClientRect(around, &area);
    MapWindowPoints(around, nullptr, reinterpret_cast<POINT*>(&area), 2);
    if (r.left < area.left || r.top < area.top || r.right > area.right || r.bottom > area.bottom) return false;
    if (i < 0 || around == container) return true;
  }
}

bool TDialogKeys::InReach(const Order& order, HWND h) const {
  const int at = IndexOf(order, h);
  return at >= 0 && order[static_cast<size_t>(at)].reachable && !order[static_cast<size_t>(at)].container && Usable(h);
}

HWND TDialogKeys::Entry(const Order& order, HWND container, bool inViewOnly) const {
  HWND first = nullptr, firstInView = nullptr;
  bool onlyButtons = true;
  TButton* defaultButton = nullptr;
  for (size_t i = 0; i < order.size(); ++i) {
    const Place& p = order[i];
    if (!p.reachable || !p.tabStop || !Inside(order, static_cast<int>(i), container)) continue;
    if (!first) first = p.hwnd;
    if (!InView(order, static_cast<int>(i), container)) continue;
    if (!firstInView) firstInView = p.hwnd;
    TButton* button = ButtonOf(p.hwnd);
    onlyButtons = onlyButtons && button;
    if (button && button->Default() && !defaultButton) defaultButton = button;
  }
  if (firstInView) return onlyButtons && defaultButton ? defaultButton->Handle() : firstInView;
  return inViewOnly ? nullptr : first;
}

HWND TDialogKeys::NextTabStop(const Order& order, HWND from, bool backwards) const {
  return Search(order, from ? IndexOf(order, from) : -1, backwards, [](const Place& p) { return p.tabStop; });
}

HWND TDialogKeys::NextInContainer(const Order& order, HWND from, bool backwards) const {
  const int at = IndexOf(order, from);
  if (at < 0) return nullptr;
  const int container = order[static_cast<size_t>(at)].parent;
  return Search(order, at, backwards, [container](const Place& p) { return p.parent == container && p.tabStop; });
}

HWND TDialogKeys::NextInGroup(const Order& order, TRadioButton& from, bool backwards) const {
  const std::vector<TRadioButton*> group = from.Group();
  const int n = static_cast<int>(group.size());
  int at = 0;
  while (at < n && group[static_cast<size_t>(at)] != &from) ++at;
  for (int step = 1; step < n; ++step) {
    HWND h = group[static_cast<size_t>(((at + (backwards ? -step : step)) % n + n) % n)]->Handle();
    if (InReach(order, h)) return h;
  }
  return nullptr;
}

HWND TDialogKeys::MnemonicTarget(const Order& order, HWND from, unsigned char letter) const {
  letter = Upper(letter);
  return Search(order, from ? IndexOf(order, from) : -1, false, [letter](const Place& p) {
    const LRESULT code = SendMessageA(p.hwnd, WM_GETDLGCODE, 0, 0);
    if (!(code & (DLGC_BUTTON | DLGC_STATIC))) return false;
    // A label that shows data shows "&" as it is and marks nothing.
    char cls[16] = {0};
    GetClassNameA(p.hwnd, cls, sizeof cls);
    if (lstrcmpiA(cls, "Static") == 0 && (GetWindowLongA(p.hwnd, GWL_STYLE) & SS_NOPREFIX)) return false;
    return MnemonicOf(TextOf(p.hwnd).c_str()) == letter;
  });
}

TButton* TDialogKeys::ReachableDefault(const Order& order) const {
  for (const Place& p : order) {
    TButton* button = p.reachable ? ButtonOf(p.hwnd) : nullptr;
    if (button && button->Default()) return button;
  }
  return nullptr;
}

TButton* TDialogKeys::DefaultButton() const { return ReachableDefault(TabOrder()); }

// ---- where the focus goes

void TDialogKeys::FocusControl(HWND control) {
  if (!control || !IsChild(Root(), control)) return;
  // A one-line edit comes with its text selected, as in any dialog; a memo keeps its caret, so
  // that typing after Tab never replaces a whole text.
  const LRESULT code = SendMessageA(control, WM_GETDLGCODE, 0, 0);
  if ((code & DLGC_HASSETSEL) && !(GetWindowLongA(control, GWL_STYLE) & ES_MULTILINE))
    SendMessageA(control, EM_SETSEL, 0, -1);
  ::SetFocus(control);
}

void TDialogKeys::Refocus(const Order& order, HWND lost, HWND page) {
  HWND target = nullptr;
  // A page brought to front is entered where the user sees a control without scrolling it, else
  // the keyboard stays with what chose the page.
  if (page) {
    target = entered_ = Entry(order, page, true);
    if (!target && chooser_ && InReach(order, chooser_->Handle())) target = chooser_->Handle();
  }
  // Else the nearest container of the lost control that the user can still reach, at the latest
  // the form.
  for (HWND c = lost; !target && c && c != Root(); c = GetParent(c))
    target = Entry(order, c, false);
  if (!target) target = Entry(order, Root(), false);
  FocusControl(target);
}

void TDialogKeys::UpdateLook(HWND focus) {
  // The push button with the focus alone looks default, otherwise every default button does.
  TButton* focused = Ours(focus) ? ButtonOf(focus) : nullptr;
  std::vector<TButton*> buttons;
  CollectButtons(&form_, buttons);
  for (TButton* b : buttons) {
    const bool look = focused ? b == focused : b->Default();
    if (b->Handle() && look != b->LooksDefault())
      SendMessageA(b->Handle(), BM_SETSTYLE, look ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
}

void TDialogKeys::UpdateGroup(TRadioButton& radio) {
  // The button class sets and clears the tab stop itself on every check and uncheck; this puts the
  // group back to its one stop.
  const std::vector<TRadioButton*> group = radio.Group();
  TRadioButton* stop = nullptr;
  for (TRadioButton* r : group) {
    if (!stop && r->Checked() && Usable(r->Handle())) stop = r;
  }
  for (TRadioButton* r : group) {
    if (!stop && Usable(r->Handle())) stop = r;
  }
  for (TRadioButton* r : group) {
    if (!stop && r->Checked()) stop = r;
  }
  if (!stop && !group.empty()) stop = group.front();
  for (TRadioButton* r : group) {
    const LONG style = GetWindowLongA(r->Handle(), GWL_STYLE);
    const LONG want = r == stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    if (want != style) SetWindowLongA(r->Handle(), GWL_STYLE, want);
  }
}

void TDialogKeys::Change(TControl& control, TControlChange change, const std::function<void()>& apply) {
  const HWND focus = GetFocus();
  const HWND h = control.Handle();
  // Only this form's own focus is looked after: a box or another form in use is left alone. Hiding
  // or disabling a control takes only a focus inside it out of reach, showing one (or bringing it
  // to front) any focus it comes to lie over.
  bool check = false;
  switch (change) {
    case TControlChange::Hidden:
    case TControlChange::Disabled:
      check = focus && h && (focus == h || IsChild(h, focus));
      break;
    case TControlChange::Shown:
    case TControlChange::BroughtToFront:
      check = Ours(focus);
      break;
    default:
      break;
  }
  if (apply) apply();
  if (change == TControlChange::Scrolled) {
    // A page the keyboard has just entered, scrolled by the program (to a section, say): the focus
    // follows into what the user now sees. The user's own scrolling (the wheel, the scroll bar)
    // starts with input that has ended the hold (Input), and moves no focus.
    const HWND now = GetFocus();
    if (!entered_ || now != entered_ || !IsChild(h, now)) return;
    const Order order = TabOrder();
    const int at = IndexOf(order, now);
    if (at >= 0 && !InView(order, at, Root())) Refocus(order, nullptr, h);
    return;
  }
  if (auto* radio = dynamic_cast<TRadioButton*>(&control)) UpdateGroup(*radio);
  if (change == TControlChange::MadeDefault) UpdateLook(GetFocus());
  if (!check) return;
  const Order order = TabOrder();
  if (InReach(order, GetFocus())) return;
  const bool gone = change == TControlChange::Hidden || change == TControlChange::Disabled;
  Refocus(order, gone ? h : GetFocus(), gone ? nullptr : h);
}

void TDialogKeys::Showing(bool fresh) {
  // Each showing starts at the entry; only a form used again after another window (a box, the
  // program restored) gets back the focus it had.
  if (fresh) lastFocus_ = nullptr;
}

void TDialogKeys::Shown() {
  // Activated without a control taking the focus, the form itself has it.
  const HWND focus = GetFocus();
  if (!Ours(focus)) return;
  const Order order = TabOrder();
  if (!InReach(order, focus)) Refocus(order, nullptr, nullptr);
}

void TDialogKeys::FocusMoved(HWND to) { UpdateLook(to); }

bool TDialogKeys::Activated(bool active) {
  if (!active) {
    entered_ = nullptr;
    lead_ = 0;
    const HWND focus = GetFocus();
    if (focus && IsChild(Root(), focus)) lastFocus_ = focus;
    return false;
  }
  const Order order = TabOrder();
  if (lastFocus_ && IsChild(Root(), lastFocus_) && InReach(order, lastFocus_)) {
    ::SetFocus(lastFocus_);
    return true;
  }
  if (HWND entry = Entry(order, Root(), false)) {
    FocusControl(entry);
    return true;
  }
  return false;
}

void TDialogKeys::NextControl(WPARAM wp, LPARAM lp) {
  if (LOWORD(lp)) {
    FocusControl(reinterpret_cast<HWND>(wp));
    return;
  }
  HWND focus = GetFocus();
  if (focus == Root() || !Ours(focus)) focus = nullptr;
  FocusControl(NextTabStop(TabOrder(), focus, wp != 0));
}

// ---- the keys

bool TDialogKeys::Press(TButton* button) {
  if (!button || !button->Handle() || !Usable(button->Handle())) return false;
  button->Click();
  return true;
}

void TDialogKeys::MoveWithArrow(const Order& order, HWND from, bool backwards) {
  auto* radio = dynamic_cast<TRadioButton*>(TControl::FromHandle(from));
  HWND next = radio ? NextInGroup(order, *radio, backwards) : NextInContainer(order, from, backwards);
  if (!next) return;
  FocusControl(next);
  // The arrow keys select the radio button they reach, and its click handler runs, as a click's.
  if (auto* reached = dynamic_cast<TRadioButton*>(TControl::FromHandle(next))) reached->SetChecked(true);
}

bool TDialogKeys::Input(MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // The user acts: a page the keyboard entered is the user's now.
      entered_ = nullptr;
      lead_ = 0;
      return Key(msg);
    case WM_CHAR:
    case WM_SYSCHAR:
      entered_ = nullptr;
      return Character(msg);
    case WM_MOUSEWHEEL:
      entered_ = nullptr;
      lead_ = 0;
      return Wheel(msg);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      lead_ = 0;
      return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
    case WM_NCXBUTTONDOWN:
    case WM_NCXBUTTONDBLCLK:
      // A click (on a control, a scroll bar, the frame) is the user's too, whatever it does next.
      entered_ = nullptr;
      lead_ = 0;
      return false;
    default:
      return false;
  }
}

bool TDialogKeys::Wheel(const MSG& msg) {
  // The component under the pointer: the window itself, or the one it lies in (the edit of an
  // editable combo box).
  TControl* control = nullptr;
  for (HWND w = msg.hwnd; w && w != Root() && !control; w = GetParent(w)) control = TControl::FromHandle(w);
  if (!control || control->WheelScrollsContent()) return false;
  // A control the user has picked takes the wheel as its own (a list with the focus goes to its
  // next item, an open list scrolls).
  const HWND h = control->Handle();
  const HWND focus = GetFocus();
  if (focus && (focus == h || IsChild(h, focus))) return false;
  // Any other gives it to the page under it, as the system passes on a wheel that a window leaves
  // to its parent.
  const HWND parent = GetParent(h);
  if (!parent) return false;
  SendMessageA(parent, msg.message, msg.wParam, msg.lParam);
  return true;
}

namespace {

// The code page of the input language, in which a narrow window gets its characters.
UINT InputCodePage() {
  const LANGID language = LOWORD(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0)));
  DWORD page = 0;
  if (!GetLocaleInfoA(MAKELCID(language, SORT_DEFAULT), LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                      reinterpret_cast<LPSTR>(&page), sizeof page) ||
      page == 0) {
    return CP_ACP;  // a language with no narrow code page of its own
  }
  return page;
}

}  // namespace

bool TDialogKeys::Character(MSG& msg) {
  if (msg.wParam > 0xFF) {
    lead_ = 0;
    return false;
  }
  const BYTE byte = static_cast<BYTE>(msg.wParam);
  // A double-byte character comes as its lead byte and then its trail byte, which may be an
  // ASCII letter (時 is 95 72, "r"): the two are joined, and neither is a mnemonic. Wine's narrow
  // edit control would take each byte as a character of its own, where Windows' joins them; given
  // whole, the character is whole on both.
  if (lead_) {
    const char pair[2] = {static_cast<char>(lead_), static_cast<char>(byte)};
    const UINT page = leadPage_;
    lead_ = 0;
    WCHAR c;
    if (MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, pair, 2, &c, 1) == 1) {
      // Through the control's own window procedure (and the toolkit's guard) as any character;
      // typed with Alt it is nothing at all.
      if (msg.message == WM_CHAR) {
        if (TControl::FromHandle(msg.hwnd)) {
          SendMessageA(msg.hwnd, WM_UNICHAR, c, msg.lParam);
        } else {
          // A window of a control that is no component (the edit of a combo box): its class
          // takes the character in its wide form.
          CallWindowProcW(reinterpret_cast<WNDPROC>(GetClassLongPtrW(msg.hwnd, GCLP_WNDPROC)), msg.hwnd, WM_CHAR, c,
                          msg.lParam);
        }
      }
      return true;
    }
    // No trail byte: the lone lead byte means nothing, and this byte is taken as itself.
  }
  if (byte >= 0x80) {
    const UINT page = InputCodePage();
    if (IsDBCSLeadByteEx(page, byte)) {
      lead_ = byte;
      leadPage_ = page;
      return true;
    }
  }
  return Key(msg);
}

bool TDialogKeys::Key(MSG& msg) {
  const UINT m = msg.message;
  const HWND root = Root();
  const HWND focus = GetFocus();
  const bool inside = focus && focus != root && IsChild(root, focus);
  // The tab order is built once for this key, and only when the key needs it.
  Order built;
  bool haveOrder = false;
  auto order = [&]() -> const Order& {
    if (!haveOrder) {
      built = TabOrder();
      haveOrder = true;
    }
    return built;
  };
  // A key for a control the user cannot reach (a focus the platform left on a hidden or disabled
  // window) is not the user's: the focus moves to where the user is, and the key goes.
  if ((m == WM_KEYDOWN || m == WM_SYSKEYDOWN) && inside && !InReach(order(), focus)) {
    Refocus(order(), focus, nullptr);
    return true;
  }
  if (m == WM_SYSKEYDOWN) return false;
  auto wants = [&](LRESULT what) {
    return inside && (SendMessageA(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) & what);
  };
  // Every key is handled here or dispatched; none goes to the system's dialog keyboard handling,
  // whose search for a mnemonic never ends when the focus lies on a hidden window, and which
  // looks behind the page in front and presses hidden buttons.
  switch (m) {
    case WM_KEYDOWN:
      if (GetKeyState(VK_MENU) < 0 || wants(DLGC_WANTMESSAGE)) return false;
      switch (msg.wParam) {
        case VK_TAB:
          // A control that takes every key (a memo) hands Tab back with WM_NEXTDLGCTL, which its
          // containers pass up to the form.
          if (wants(DLGC_WANTTAB)) return false;
          FocusControl(NextTabStop(order(), inside ? focus : nullptr, GetKeyState(VK_SHIFT) < 0));
          return true;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
          if (!inside) {
            FocusControl(Entry(order(), root, false));
            return true;
          }
          if (wants(DLGC_WANTARROWS)) return false;
          MoveWithArrow(order(), focus, msg.wParam == VK_LEFT || msg.wParam == VK_UP);
          return true;
        case VK_RETURN:
        case VK_EXECUTE: {
          TButton* focused = inside && InReach(order(), focus) ? ButtonOf(focus) : nullptr;
          Press(focused ? focused : ReachableDefault(order()));
          return true;
        }
        case VK_ESCAPE:
        case VK_CANCEL:
          return true;
        default:
          return false;
      }
    case WM_CHAR:
      if (msg.wParam <= ' ' || wants(DLGC_WANTCHARS | DLGC_WANTMESSAGE)) return false;
      break;
    default:  // WM_SYSCHAR
      if (msg.wParam <= ' ') return false;  // Alt+Space opens the system menu
      break;
  }
  // Alt+letter, or the letter where the focus takes no text.
  HWND target = MnemonicTarget(order(), inside ? focus : nullptr, static_cast<unsigned char>(msg.wParam));
  if (!target) return false;
  if (SendMessageA(target, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) {
    // A label or group frame hands the focus to the control after it.
    FocusControl(NextTabStop(order(), target, false));
  } else {
    FocusControl(target);
    SendMessageA(target, BM_CLICK, 0, 0);
  }
  return true;
}
