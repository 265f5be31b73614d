/*
 * Scrolls a box's children vertically: range_ is the content height and pos_ the offset, mirrored
 * into the window's scroll bar with the visible height as its page. The bar, the wheel, resizes
 * and ScrollInView all end in SetVertPosition. It clamps the offset, moves each child window by
 * the change and tells the form's keyboard through Changing(Scrolled).
 */
#include "ScrollBox.h"

#include <algorithm>

namespace {
constexpr int kLine = 8;  // pixels per line of the arrows and the wheel
}

void TScrollBox::Build(TWinControl* parent, const TBounds& bounds, const std::string& caption) {
  CreateHandle(parent, "TScrollBox", WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, bounds,
               caption);
  UpdateBar();
}

void TScrollBox::SetBorder(bool border) {
  if (!handle_) return;
  LONG ex = GetWindowLongA(handle_, GWL_EXSTYLE);
  ex = border ? (ex | WS_EX_CLIENTEDGE) : (ex & ~WS_EX_CLIENTEDGE);
  recordAnchors_ = true;
  SetWindowLongA(handle_, GWL_EXSTYLE, ex);
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  recordAnchors_ = false;
  UpdateBar();
}

void TScrollBox::SetVertRange(int height) {
  range_ = std::max(0, height);
  UpdateBar();
  // Re-clamps the offset to the new range: a range of 1000 cut to 300, with 200 visible and offset
  // 500, gives offset 100 and moves the children down 400.
  SetVertPosition(pos_);
}

void TScrollBox::UpdateBar() {
  if (!handle_) return;
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  // The range is inclusive, so a content of 300 pixels spans 0 to 299.
  si.nMax = range_ > 0 ? range_ - 1 : 0;
  si.nPage = static_cast<UINT>(ClientHeight());
  si.nPos = pos_;
  // The bar coming or going narrows the visible area; the content keeps its layout.
  recordAnchors_ = true;
  SetScrollInfo(handle_, SB_VERT, &si, TRUE);
  recordAnchors_ = false;
}

void TScrollBox::SetVertPosition(int pos) {
  if (!handle_) return;
  // With a range of 1000 and 300 visible, the offset stays within 0 to 700, so a request for 900
  // gives 700.
  int maxPos = std::max(0, range_ - ClientHeight());
  pos = std::max(0, std::min(pos, maxPos));
  int delta = pos - pos_;
  pos_ = pos;
  SetScrollPos(handle_, SB_VERT, pos_, TRUE);
  // Nothing moved, so the keyboard is not told of a scroll.
  if (delta == 0) return;
  Changing(TControlChange::Scrolled, [this, delta] {
    for (TControl* c : children_) {
      if (!c->Handle()) continue;
      SetWindowPos(c->Handle(), nullptr, c->Left(), c->Top() - delta, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  });
}

void TScrollBox::ScrollInView(TControl* control) {
  if (!control || !control->Handle() || !handle_) return;
  RECT r;
  GetWindowRect(control->Handle(), &r);
  MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&r), 2);
  int visible = ClientHeight();
  if (r.top < 0) {
    SetVertPosition(pos_ + r.top);
  } else if (r.bottom > visible) {
    // A control taller than the view is treated as the view's height, so its top lands at the top
    // edge; one at 150 to 260 in a view of 200 scrolls by 60.
    if (r.bottom - r.top > visible) r.bottom = r.top + visible;
    SetVertPosition(pos_ + r.bottom - visible);
  }
}

LRESULT TScrollBox::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_VSCROLL: {
      SCROLLINFO si = {};
      si.cbSize = sizeof si;
      si.fMask = SIF_ALL;
      GetScrollInfo(handle_, SB_VERT, &si);
      int page = ClientHeight();
      // The message's 16-bit position serves contents of that size; beyond it only the bar's
      // own tracking position is exact.
      int thumb = range_ <= 0xFFFF ? static_cast<int>(HIWORD(wp)) : si.nTrackPos;
      switch (LOWORD(wp)) {
        case SB_LINEUP: SetVertPosition(pos_ - kLine); break;
        case SB_LINEDOWN: SetVertPosition(pos_ + kLine); break;
        case SB_PAGEUP: SetVertPosition(pos_ - page); break;
        case SB_PAGEDOWN: SetVertPosition(pos_ + page); break;
        case SB_TOP: SetVertPosition(0); break;
        case SB_BOTTOM: SetVertPosition(range_); break;
        case SB_THUMBTRACK:
          // Without tracking, a drag moves nothing until SB_THUMBPOSITION arrives at release.
          if (tracking_) SetVertPosition(thumb);
          break;
        case SB_THUMBPOSITION: SetVertPosition(thumb); break;
        default: break;
      }
      return 0;
    }
    case WM_MOUSEWHEEL: {
      // One notch (a delta of 120) scrolls 24 pixels; a smaller partial delta rounds to zero
      // notches and does nothing.
      int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
      SetVertPosition(pos_ - notches * 3 * kLine);
      return 0;
    }
    case WM_SIZE: {
      LRESULT r = TWinControl::WndProc(msg, wp, lp);
      UpdateBar();
      SetVertPosition(pos_);
      return r;
    }
    default:
      return TWinControl::WndProc(msg, wp, lp);
  }
}
