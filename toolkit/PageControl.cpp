/*
 * Keeps a page control's tab sheets in pages_, in the order they were built; each sheet adds
 * itself when built and removes itself when destroyed. The active page is not stored: it is the
 * first visible sheet. Switching pages shows one sheet and hides the others.
 */
#include "PageControl.h"

#include <stdexcept>

void TPageControl::Build(TWinControl* parent, const TBounds& bounds, const std::string& caption) {
  CreateHandle(parent, "TPageControl", WS_VISIBLE | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, bounds,
               caption);
}

TTabSheet* TPageControl::Page(int index) const {
  return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

// Returns -1 when there are no pages or none is visible.
int TPageControl::ActivePageIndex() const {
  for (int i = 0; i < PageCount(); ++i) {
    if (pages_[static_cast<size_t>(i)]->Visible()) return i;
  }
  return -1;
}

TTabSheet* TPageControl::ActivePage() const { return Page(ActivePageIndex()); }

void TPageControl::SetActivePageIndex(int index) {
  TTabSheet* next = Page(index);
  // An index out of range leaves the current page as it is.
  if (!next) return;
  // The new page comes to front before the others go, so a page is always seen; the form's keyboard
  // moves the focus with the page, whatever the order.
  next->Show();
  next->BringToFront();
  for (TTabSheet* p : pages_) {
    if (p != next) p->Hide();
  }
}

void TPageControl::Realign() {
  TWinControl::Realign();
  if (!handle_) return;
  RECT r;
  GetClientRect(handle_, &r);
  for (TTabSheet* p : pages_) {
    // Sheets not yet built are skipped; the client rectangle starts at 0,0, so its right and
    // bottom are its size.
    if (p->Handle()) SetWindowPos(p->Handle(), nullptr, 0, 0, r.right, r.bottom,
                                  SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TTabSheet::Build(TWinControl* parent, const TBounds&, const std::string& caption) {
  auto* control = dynamic_cast<TPageControl*>(parent);
  if (!control) throw std::logic_error("a tab sheet belongs in a page control");
  RECT r;
  GetClientRect(control->Handle(), &r);
  // Only the first sheet is built visible, so it is the active page until another is chosen; the
  // bounds passed in are ignored.
  bool first = control->pages_.empty();
  CreateHandle(parent, "TTabSheet", (first ? WS_VISIBLE : 0) | WS_CLIPCHILDREN,
               WS_EX_CONTROLPARENT, {0, 0, r.right, r.bottom}, caption);
  control->pages_.push_back(this);
}

TTabSheet::~TTabSheet() {
  if (auto* control = dynamic_cast<TPageControl*>(parent_)) {
    auto& v = control->pages_;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (*it == this) {
        v.erase(it);
        break;
      }
    }
  }
}
