/*
 * Ties each component to its window: ToolkitWndProc finds the TControl stored in the window's user
 * data and calls its virtual WndProc, which hands unhandled messages to the saved class procedure
 * of a subclassed system window or to DefWindowProcA. CreateHandle makes the window, subclasses
 * system classes, links the component into its parent's children_, stores its name as a global
 * atom property and measures the anchor distances. Parents reflect WM_COMMAND, WM_NOTIFY and
 * colour messages to the child's handlers, and TWinControl lays out aligned and anchored children
 * on every WM_SIZE. Visibility, enabling, z-order and focus changes are passed to the owner form's
 * keyboard. The functions at the end find windows, other processes' too, by component name.
 */
#include "Control.h"

#include "compname.h"

#include <set>
#include <stdexcept>

#include "Application.h"
#include "Error.h"
#include "Form.h"
#include "Screen.h"

namespace {

// Property under which SetName stores the name atom; SetName and WM_NCDESTROY remove it with the
// atom.
constexpr const char* kNameProp = krev::kComponentNameProp;

// Child window ids count up from 1000 and wrap back to 1000 once they pass 0x7FFF.
int nextControlId = 1000;

// The component behind one of our windows sits in the window's user data: a window property would
// cost two round trips to the window server on every message under Wine.
TControl* ObjectOf(HWND h) { return reinterpret_cast<TControl*>(GetWindowLongPtrA(h, GWLP_USERDATA)); }

void SetObjectOf(HWND h, TControl* c) { SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c)); }

void Place(HWND h, int left, int top, int width, int height) {
  SetWindowPos(h, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

LRESULT CALLBACK ToolkitWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TControl* c = ObjectOf(h);
  // A toolkit-class window has no component until WM_NCCREATE; messages before it go to
  // DefWindowProcA.
  if (!c) {
    if (msg == WM_NCCREATE) {
      // lpCreateParams is the `this` that CreateHandle passes to CreateWindowExA.
      c = static_cast<TControl*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
      if (c) {
        // handle_ is set before CreateWindowExA returns, so WndProc can use it during creation.
        c->handle_ = h;
        SetObjectOf(h, c);
      }
    }
    if (!c) return DefWindowProcA(h, msg, wp, lp);
  }
  // An exception cannot unwind through user32's frames: every handler ends here at the latest.
  try {
    return c->WndProc(msg, wp, lp);
  } catch (const std::exception& e) {
    Application.ShowException(e);
  } catch (...) {
    Application.ShowErrorText("Unknown error");
  }
  // A message whose handler threw returns 0.
  return 0;
}

void RegisterToolkitClass(const char* name, UINT style) {
  static std::set<std::string> registered;
  // insert reports false for a name already seen, so each name is registered once per process.
  if (!registered.insert(name).second) return;
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = style;
  wc.lpfnWndProc = ToolkitWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  // The class cursor; WM_SETCURSOR can replace it per control through Cursor().
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = name;
  RegisterClassExA(&wc);
}

// ---- TControl

TControl::~TControl() {
  // Destroying the window sends WM_NCDESTROY, which unhooks this component while the object still
  // exists.
  if (handle_ && IsWindow(handle_)) DestroyWindow(handle_);
  if (parent_) {
    // Unlinks this control from its parent so the parent's loops over children_ never reach it
    // again; only the first entry is removed.
    auto& v = parent_->children_;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (*it == this) {
        v.erase(it);
        break;
      }
    }
  }
}

void TControl::Build(TWinControl* parent, const TBounds& bounds, const std::string& caption) {
  CreateHandle(parent, "Static", 0, 0, bounds, caption);
}

void TControl::CreateHandle(TWinControl* parent, const char* cls, DWORD style, DWORD exStyle,
                            const TBounds& bounds, const std::string& caption) {
  // WM_NCDESTROY clears handle_, so only a live window blocks a second build.
  if (handle_) throw std::logic_error("component built twice: " + name_);
  Application.Initialize();
  parent_ = parent;
  HWND ph = parent ? parent->handle_ : nullptr;
  int top = bounds.Top;
  UINT_PTR id = 0;
  if (parent) {
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    id = static_cast<UINT_PTR>(nextControlId++);
    if (nextControlId > 0x7FFF) nextControlId = 1000;
    // Bounds are in content coordinates: in a parent scrolled by 30, a child at Top 100 is made at
    // window y 70.
    top -= parent->ScrollOffset();
  }
  HWND h = CreateWindowExA(exStyle, cls, caption.c_str(), style, bounds.Left, top, bounds.Width,
                           bounds.Height, ph, reinterpret_cast<HMENU>(id),
                           GetModuleHandleA(nullptr), this);
  if (!h) {
    // On failure the control stays unbuilt: no parent and no entry in children_.
    parent_ = nullptr;
    throw EToolkitError(std::string("Cannot create window of class ") + cls);
  }
  handle_ = h;
  // A toolkit class already stored the component in WM_NCCREATE; a system class has not, so it is
  // subclassed here and classProc_ keeps its procedure for DefaultProc.
  if (!ObjectOf(h)) {
    // A system class: its messages pass through the toolkit first.
    SetObjectOf(h, this);
    classProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ToolkitWndProc)));
  }
  if (parent) parent->children_.push_back(this);
  // A name set before Build was only kept in name_; now it goes on the window.
  if (!name_.empty()) SetName(name_);
  // Inheriting before ApplyFont gives the new window the parent's font, unless SetFont ran before
  // Build and cleared parentFont_.
  InheritFrom(parent);
  ApplyFont();
  if (parent) {
    // The anchors keep the distances the control was built with.
    RECT r;
    GetClientRect(parent->handle_, &r);
    anchorRight_ = r.right - (bounds.Left + bounds.Width);
    // The bottom distance uses the scrolled top: a client height of 300, window y 70 and Height 20
    // give 210.
    anchorBottom_ = r.bottom - (top + bounds.Height);
  }
}

void TControl::SetName(const std::string& name) {
  name_ = name;
  if (!handle_) return;
  // The old atom is removed and deleted first, so a window carries at most one name atom.
  if (nameAtom_) {
    RemovePropA(handle_, kNameProp);
    GlobalDeleteAtom(nameAtom_);
    nameAtom_ = 0;
  }
  if (name.empty()) return;
  nameAtom_ = GlobalAddAtomA(name.c_str());
  // If GlobalAddAtomA fails the window has no property, while name_ still holds the name.
  if (nameAtom_) SetPropA(handle_, kNameProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(nameAtom_)));
}

TControl* TControl::FromHandle(HWND hwnd) {
  // Only windows whose messages pass through the toolkit carry a component; the user data of any
  // other window (a message box, a common dialog) means something else or nothing.
  if (!hwnd || reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) != &ToolkitWndProc)
    return nullptr;
  return ObjectOf(hwnd);
}

// The window rectangle mapped from screen to parent-client coordinates; a window without WS_CHILD
// maps to the screen and so stays in screen coordinates.
static RECT RectInParent(HWND h) {
  RECT r = {0, 0, 0, 0};
  if (!h) return r;
  GetWindowRect(h, &r);
  HWND parent = (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr;
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int TControl::Left() const { return RectInParent(handle_).left; }
int TControl::Top() const { return RectInParent(handle_).top; }
int TControl::Width() const {
  RECT r = RectInParent(handle_);
  return r.right - r.left;
}
int TControl::Height() const {
  RECT r = RectInParent(handle_);
  return r.bottom - r.top;
}
// A client rectangle always starts at 0,0, so right and bottom are the size; both are 0 without a
// window.
int TControl::ClientWidth() const {
  RECT r = {0, 0, 0, 0};
  if (handle_) GetClientRect(handle_, &r);
  return r.right;
}
int TControl::ClientHeight() const {
  RECT r = {0, 0, 0, 0};
  if (handle_) GetClientRect(handle_, &r);
  return r.bottom;
}

bool TControl::Visible() const {
  return handle_ && (GetWindowLongA(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}

TForm* TControl::OwnerForm() const {
  // GA_ROOT gives the top-level window; the result is nullptr unless that window is a toolkit
  // TForm.
  return handle_ ? dynamic_cast<TForm*>(FromHandle(GetAncestor(handle_, GA_ROOT))) : nullptr;
}

void TControl::Changing(TControlChange change, const std::function<void()>& apply) {
  TForm* form = OwnerForm();
  // With an owner form other than this control, its keyboard applies the change; a form itself, or
  // a control without window or form, runs apply directly, and an empty apply does nothing.
  if (form && form != this) {
    form->keys_.Change(*this, change, apply);
  } else if (apply) {
    apply();
  }
}

void TControl::SetVisible(bool visible) {
  if (!handle_) return;
  // SW_SHOWNA shows the window without activating it.
  if (visible) Changing(TControlChange::Shown, [this] { ShowWindow(handle_, SW_SHOWNA); });
  else Changing(TControlChange::Hidden, [this] { ShowWindow(handle_, SW_HIDE); });
}

bool TControl::Enabled() const { return handle_ && IsWindowEnabled(handle_); }

void TControl::SetEnabled(bool enabled) {
  if (!handle_) return;
  Changing(enabled ? TControlChange::Enabled : TControlChange::Disabled,
           [this, enabled] { EnableWindow(handle_, enabled ? TRUE : FALSE); });
}

std::string TControl::Caption() const {
  if (!handle_) return std::string();
  int n = GetWindowTextLengthA(handle_);
  // Room for the text and its terminating null; the string is then cut to what GetWindowTextA
  // copied, which can be shorter than the length first reported.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  n = GetWindowTextA(handle_, &s[0], n + 1);
  s.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return s;
}

void TControl::SetCaption(const std::string& text) {
  if (handle_) SetWindowTextA(handle_, text.c_str());
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  // parentFont_ false keeps PassFont and InheritFrom from overwriting this font.
  parentFont_ = false;
  ApplyFont();
}

void TControl::ApplyFont() {
  // A window not on screen yet is painted with its font anyway when it shows.
  if (handle_)
    SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), IsWindowVisible(handle_));
}

void TControl::InheritFrom(TWinControl* parent) {
  if (parent && parentFont_) font_ = parent->font_;
}

void TControl::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

// The first own colour or kind default up the parent chain wins: a control with both at clDefault
// on a panel coloured clWhite paints clWhite; an unset chain gives clBtnFace.
TColor TControl::EffectiveColor() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (c->color_ != clDefault) return c->color_;
    TColor d = c->DefaultColor();
    if (d != clDefault) return d;
  }
  return clBtnFace;
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  // The parent lays out again at once.
  if (parent_) parent_->Realign();
}

void TControl::SetAnchors(TAnchors anchors) {
  anchors_ = anchors;
  if (parent_ && handle_) {
    // Distances are re-measured from the current place: a parent client width of 400, Left 10 and
    // Width 100 give anchorRight_ 290.
    anchorRight_ = parent_->ClientWidth() - (Left() + Width());
    anchorBottom_ = parent_->ClientHeight() - (Top() + Height());
  }
}

void TControl::BringToFront() {
  if (!handle_) return;
  Changing(TControlChange::BroughtToFront, [this] {
    // HWND_TOP makes this the parent's first child, which IsFront checks; the redraw repaints the
    // control and its children over the siblings.
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  });
}

bool TControl::IsFront() const {
  if (!handle_) return false;
  HWND parent = GetParent(handle_);
  // The first child in z-order is the topmost.
  return parent && GetWindow(parent, GW_CHILD) == handle_;
}

void TControl::ShowInScrollBoxes() {
  // Innermost first, so each outer box sees where the inner one has put the control.
  for (TWinControl* p = parent_; p; p = p->Parent()) {
    p->BringIntoView(this);
  }
}

void TControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

LRESULT TControl::DefaultProc(UINT msg, WPARAM wp, LPARAM lp) {
  // A subclassed system window goes back to its class procedure, a toolkit-class window to
  // DefWindowProcA.
  return classProc_ ? CallWindowProcA(classProc_, handle_, msg, wp, lp)
                    : DefWindowProcA(handle_, msg, wp, lp);
}

HBRUSH TControl::HandleCtlColor(HDC dc) {
  // Text in the font colour on the effective colour; the returned brush paints the child's
  // background.
  TColor bk = EffectiveColor();
  SetTextColor(dc, ColorToRGB(font_.Color));
  SetBkColor(dc, ColorToRGB(bk));
  return BrushOf(bk);
}

LRESULT TControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      // lp is 0 for a menu or accelerator command, which is left to the class; otherwise the child
      // gets the notification code, such as BN_CLICKED.
      if (lp) {
        TControl* child = FromHandle(reinterpret_cast<HWND>(lp));
        if (child && child != this && child->HandleCommand(HIWORD(wp))) return 0;
      }
      break;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      TControl* child = hdr ? FromHandle(hdr->hwndFrom) : nullptr;
      LRESULT result = 0;
      // A handled notification returns the value the child chose; an unhandled one goes to the
      // class.
      if (child && child != this && child->HandleNotify(hdr, result)) return result;
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      TControl* child = FromHandle(reinterpret_cast<HWND>(lp));
      if (child && child != this) {
        // A null brush leaves the colour to the class procedure.
        if (HBRUSH b = child->HandleCtlColor(reinterpret_cast<HDC>(wp)))
          return reinterpret_cast<LRESULT>(b);
      }
      break;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // Scroll boxes move before the class procedure sets the caret, and the keyboard is told
      // last; for WM_KILLFOCUS wp is the window gaining the focus, possibly null.
      if (msg == WM_SETFOCUS) ShowInScrollBoxes();
      const LRESULT r = DefaultProc(msg, wp, lp);
      // What follows the focus (the default look) follows it however it moved: a key, a click,
      // the program, a return from another window.
      if (TForm* form = OwnerForm()) form->keys_.FocusMoved(msg == WM_SETFOCUS ? handle_ : reinterpret_cast<HWND>(wp));
      return r;
    }
    case WM_UNICHAR:
      if (wp == UNICODE_NOCHAR) return TRUE;  // asks whether the window takes WM_UNICHAR
      // A character above 0xFFFF fits no single WM_CHAR unit, so it is refused.
      if (wp > 0xFFFF) return FALSE;
      // The class procedure in its wide form takes the character whole, where its narrow form
      // would have a double-byte character as two.
      if (classProc_) {
        // GetClassLongPtrW gives the class's own procedure, called in wide form; classProc_ only
        // tells a subclassed system window from a toolkit one here.
        CallWindowProcW(reinterpret_cast<WNDPROC>(GetClassLongPtrW(handle_, GCLP_WNDPROC)), handle_, WM_CHAR, wp, lp);
      } else {
        DefWindowProcW(handle_, WM_CHAR, wp, lp);
      }
      return TRUE;
    case WM_SETCURSOR:
      // While the screen cursor is the hourglass, it wins over every control's cursor.
      if (Screen.Cursor() == crHourGlass) {
        ::SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
        return TRUE;
      }
      // Only over this window's own client area: a child's WM_SETCURSOR passed up has another wp,
      // and borders keep their sizing cursors.
      if (reinterpret_cast<HWND>(wp) == handle_ && LOWORD(lp) == HTCLIENT) {
        if (HCURSOR cur = Cursor()) {
          ::SetCursor(cur);
          return TRUE;
        }
      }
      break;
    case WM_NCDESTROY: {
      // The last message of the window: handle_ and classProc_ are cleared before the class
      // procedure runs, so both are copied first; with the user data cleared and the procedure
      // restored, no later message reaches this component.
      HWND h = handle_;
      WNDPROC proc = classProc_;
      SetObjectOf(h, nullptr);
      if (nameAtom_) {
        RemovePropA(h, kNameProp);
        GlobalDeleteAtom(nameAtom_);
        nameAtom_ = 0;
      }
      handle_ = nullptr;
      classProc_ = nullptr;
      if (proc) {
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
        return CallWindowProcA(proc, h, msg, wp, lp);
      }
      return DefWindowProcA(h, msg, wp, lp);
    }
    default:
      break;
  }
  return DefaultProc(msg, wp, lp);
}

// ---- TWinControl

TWinControl::~TWinControl() {
  // Children are unlinked, not deleted, so their destructors no longer touch this vector.
  for (TControl* c : children_) c->parent_ = nullptr;
  children_.clear();
}

TControl* TWinControl::FindControl(const std::string& name) {
  // Each child's name is checked before its own descendants, then the next child follows.
  if (name_ == name) return this;
  for (TControl* c : children_) {
    if (c->name_ == name) return c;
    if (auto* w = dynamic_cast<TWinControl*>(c)) {
      if (TControl* found = w->FindControl(name)) return found;
    }
  }
  return nullptr;
}

void TWinControl::SetFont(const TFont& font) {
  TControl::SetFont(font);
  PassFont(font);
}

void TWinControl::PassFont(const TFont& font) {
  for (TControl* c : children_) {
    if (!c->parentFont_) continue;
    c->font_ = font;
    c->ApplyFont();
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->PassFont(font);
  }
}

RECT TWinControl::AlignRect() const {
  RECT r = {0, 0, 0, 0};
  if (handle_) GetClientRect(handle_, &r);
  return r;
}

// All alTop children take strips from the top in children_ order, then alBottom from the bottom,
// then alLeft from the left; alClient children fill the rest. A 400x300 client with a 30-high top
// bar and a 20-high bottom bar leaves alClient at 0,30 sized 400x250.
void TWinControl::Realign() {
  if (!handle_) return;
  RECT r = AlignRect();
  auto pass = [&](TAlign which) {
    for (TControl* c : children_) {
      if (c->align_ != which || !c->handle_) continue;
      // The current size is kept in the direction the strip does not stretch.
      int w = c->Width(), h = c->Height();
      switch (which) {
        case alTop:
          Place(c->handle_, r.left, r.top, r.right - r.left, h);
          r.top += h;
          break;
        case alBottom:
          Place(c->handle_, r.left, r.bottom - h, r.right - r.left, h);
          r.bottom -= h;
          break;
        case alLeft:
          Place(c->handle_, r.left, r.top, w, r.bottom - r.top);
          r.left += w;
          break;
        default:
          break;
      }
    }
  };
  pass(alTop);
  pass(alBottom);
  pass(alLeft);
  for (TControl* c : children_) {
    // Every alClient child gets the same remaining rectangle.
    if (c->align_ == alClient && c->handle_)
      Place(c->handle_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  RECT cr;
  // Anchors measure against the whole client area, not AlignRect.
  GetClientRect(handle_, &cr);
  for (TControl* c : children_) {
    if (c->align_ != alNone || !c->handle_) continue;
    // Controls anchored only left and top keep their place, as coordinates already run from the
    // top-left.
    if (!(c->anchors_ & (akRight | akBottom))) continue;
    int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    if (recordAnchors_) {
      // Re-measuring keeps the current place as the new distances.
      c->anchorRight_ = cr.right - (l + w);
      c->anchorBottom_ = cr.bottom - (t + h);
      continue;
    }
    // With anchorRight_ 290 and Left 10, a client widened to 500 gives akLeft plus akRight a Width
    // of 200, and akRight alone a Left of 110 with the width kept.
    if (c->anchors_ & akRight) {
      if (c->anchors_ & akLeft) w = cr.right - l - c->anchorRight_;
      else l = cr.right - w - c->anchorRight_;
    }
    if (c->anchors_ & akBottom) {
      if (c->anchors_ & akTop) h = cr.bottom - t - c->anchorBottom_;
      else t = cr.bottom - h - c->anchorBottom_;
    }
    // Sizes below 0 are placed as 0.
    Place(c->handle_, l, t, w < 0 ? 0 : w, h < 0 ? 0 : h);
  }
}

void TWinControl::EraseWith(HDC dc, TColor color) {
  RECT r;
  GetClientRect(handle_, &r);
  FillRect(dc, &r, BrushOf(color));
}

LRESULT TWinControl::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Returning 1 marks the background as erased.
      EraseWith(reinterpret_cast<HDC>(wp), EffectiveColor());
      return 1;
    case WM_SIZE: {
      // The class handles the size first; the children are placed for the new client area after.
      LRESULT r = DefaultProc(msg, wp, lp);
      Realign();
      return r;
    }
    case WM_CLOSE:
      // A multi-line edit posts WM_CLOSE to its parent on Esc; only forms close.
      return 0;
    case WM_NEXTDLGCTL: {
      // A control asks its parent to move the focus (a memo does on Tab): the form does it.
      HWND root = GetAncestor(handle_, GA_ROOT);
      // The top-level window itself gets 0.
      return root && root != handle_ ? SendMessageA(root, msg, wp, lp) : 0;
    }
    default:
      return TControl::WndProc(msg, wp, lp);
  }
}

// ---- finding components from outside

std::string WindowComponentName(HWND hwnd) {
  // A component of this process knows its name as it was given.
  if (TControl* c = TControl::FromHandle(hwnd)) return c->Name();
  // Any other window is read from its name property.
  return krev::PublishedComponentName(hwnd);
}

namespace {

struct FindName {
  const std::string* name;
  // Stays nullptr until a window matches.
  HWND found;
};

BOOL CALLBACK FindChildProc(HWND h, LPARAM lp) {
  auto* f = reinterpret_cast<FindName*>(lp);
  if (krev::SameComponentName(WindowComponentName(h), *f->name)) {
    f->found = h;
    // FALSE stops the enumeration at the first match.
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindTopProc(HWND h, LPARAM lp) {
  // The window itself, then the windows inside it.
  if (FindChildProc(h, lp)) EnumChildWindows(h, FindChildProc, lp);
  return reinterpret_cast<FindName*>(lp)->found ? FALSE : TRUE;
}

}  // namespace

HWND FindNamedWindow(HWND root, const std::string& name) {
  FindName f{&name, nullptr};
  if (root) {
    // root itself is checked before its descendants; nullptr searches every top-level window and
    // their descendants in the system's enumeration order.
    if (krev::SameComponentName(WindowComponentName(root), name)) return root;
    EnumChildWindows(root, FindChildProc, reinterpret_cast<LPARAM>(&f));
  } else {
    EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&f));
  }
  return f.found;
}
