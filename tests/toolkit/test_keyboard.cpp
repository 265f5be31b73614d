// The keyboard of every form, with keys pressed as real input through the toolkit's message loop:
// the focus never stays where the user cannot reach it, radio groups as in any dialog (the arrows
// select and stay in the group, one tab stop per group), and no key on any control in any state
// stops the form. The programs' own forms are tried the same way as processes (tests/e2e).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Toolkit.h"
#include "compname.h"
#include "keys.h"
#include "responder.h"

using krevtest::MiddleOf;
using krevtest::PressKey;

namespace {

std::string FocusName() { return WindowComponentName(GetFocus()); }

// Two pages of a page control, each with a radio group, a check box, an edit and push buttons,
// and a page of push buttons only; page 0 in front. Each page names its default button, as a
// wizard's pages do.
class PagesForm : public TForm {
 public:
  PagesForm() : TForm("TKeyPagesForm") {
    SetClientSize(400, 260);
    BuildLayout<PagesForm>(this, {
        {&pages, "pages", "", 0, 0, 400, 260, "", nullptr, lfAlignClient},
        {&page0, "page0", "pages", 0, 0, 0, 0, ""},
        {&chk0, "chk0", "page0", 8, 8, 120, 17, "box"},
        {&radioA, "radioA", "page0", 8, 40, 120, 17, "A"},
        {&radioB, "radioB", "page0", 8, 64, 120, 17, "B"},
        {&radioC, "radioC", "page0", 8, 88, 120, 17, "C"},
        {&edit0, "edit0", "page0", 8, 120, 120, 20, "text"},
        {&next0, "next0", "page0", 200, 220, 80, 23, "&Next", &PagesForm::Next, lfDefault},
        {&page1, "page1", "pages", 0, 0, 0, 0, ""},
        {&radioX, "radioX", "page1", 8, 40, 120, 17, "X", nullptr, lfChecked},
        {&radioY, "radioY", "page1", 8, 64, 120, 17, "Y"},
        {&back1, "back1", "page1", 100, 220, 80, 23, "&Back", &PagesForm::Back},
        {&next1, "next1", "page1", 200, 220, 80, 23, "Ne&xt", &PagesForm::Next, lfDefault},
        {&page2, "page2", "pages", 0, 0, 0, 0, ""},
        {&back2, "back2", "page2", 100, 220, 80, 23, "Back", &PagesForm::Back},
        {&finish2, "finish2", "page2", 200, 220, 80, 23, "Finish", nullptr, lfDefault},
    });
    radioB.OnClick = [this](TObject*) { ++bClicks; };
    Go(0);
  }
  void Go(int page) {
    pages.SetActivePageIndex(page);
    at = page;
  }
  void Next(TObject*) { Go(at + 1); }
  void Back(TObject*) { Go(at - 1); }

  TPageControl pages;
  TTabSheet page0, page1, page2;
  TCheckBox chk0;
  TRadioButton radioA, radioB, radioC, radioX, radioY;
  TEdit edit0;
  TButton next0, back1, next1, back2, finish2;
  int at = 0, bClicks = 0;
};

std::vector<std::string> TabStopsOf(std::initializer_list<TRadioButton*> group) {
  std::vector<std::string> v;
  for (TRadioButton* r : group)
    if (GetWindowLongA(r->Handle(), GWL_STYLE) & WS_TABSTOP) v.push_back(r->Name());
  return v;
}

// A key that does not come back within seconds fails the test and ends the program, instead of
// hanging the run until its time-out.
void PressWithin(WORD vk, std::initializer_list<WORD> held = {}) {
  std::atomic<bool> done{false};
  std::thread guard([&done, vk] {
    for (int i = 0; i < 1000 && !done; ++i) Sleep(10);
    if (!done) {
      std::fprintf(stderr, "key %u did not come back: the form stopped answering\n", vk);
      std::fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 3);
    }
  });
  PressKey(vk, held);
  done = true;
  guard.join();
}

}  // namespace

TEST(ToolkitKeyboard, FormShowsWithTheFocusOnItsFirstTabStop) {
  PagesForm f;
  f.Show();
  Application.ProcessMessages();
  EXPECT_EQ("chk0", FocusName());
  f.Close();
}

TEST(ToolkitKeyboard, APageComingToFrontTakesTheFocus) {
  PagesForm f;
  f.Show();
  Application.ProcessMessages();
  // A page of buttons only starts at its default button, so Enter goes on as before.
  const struct {
    WORD key;
    int page;
    const char* focus;
  } steps[] = {
      {VK_TAB, 0, "radioA"},  {VK_TAB, 0, "edit0"},   {VK_TAB, 0, "next0"},   {VK_RETURN, 1, "radioX"},
      {VK_TAB, 1, "back1"},   {VK_RETURN, 0, "chk0"}, {VK_RETURN, 1, "radioX"}, {VK_RETURN, 2, "finish2"},
      {VK_TAB, 2, "back2"},   {VK_SPACE, 1, "radioX"}, {VK_SPACE, 1, "radioX"}, {VK_TAB, 1, "back1"},
      {VK_SPACE, 0, "chk0"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(::testing::Message() << "key " << s.key << " to " << s.focus);
    PressWithin(s.key);
    EXPECT_EQ(s.page, f.pages.ActivePageIndex());
    EXPECT_EQ(s.focus, FocusName());
  }
  // A focused control hidden or disabled by the program hands the focus on within its page.
  SetFocus(f.edit0.Handle());
  f.edit0.SetEnabled(false);
  EXPECT_EQ("chk0", FocusName());
  SetFocus(f.chk0.Handle());
  f.chk0.Hide();
  EXPECT_EQ("radioA", FocusName());
  f.Close();
}

TEST(ToolkitKeyboard, NoKeyOnAControlOutOfReachStopsTheForm) {
  PagesForm f;
  f.Show();
  Application.ProcessMessages();
  // The platform leaves the focus on a window of a hidden page (the program never does).
  const struct {
    WORD key;
    bool alt;
  } keys[] = {{VK_SPACE, false}, {'X', false}, {'B', true}, {VK_RETURN, false}, {VK_ESCAPE, false},
              {VK_DOWN, false},  {VK_TAB, false}};
  for (TControl* hidden : std::initializer_list<TControl*>{&f.radioY, &f.back1, &f.next1, &f.back2}) {
    for (const auto& k : keys) {
      SCOPED_TRACE(::testing::Message() << hidden->Name() << " key " << k.key);
      f.Go(0);
      ::SetFocus(hidden->Handle());
      ASSERT_EQ(hidden->Handle(), GetFocus());
      PressWithin(k.key, k.alt ? std::initializer_list<WORD>{VK_MENU} : std::initializer_list<WORD>{});
      EXPECT_EQ(0, f.pages.ActivePageIndex()) << "a hidden button was pressed";
      EXPECT_TRUE(IsWindowVisible(GetFocus())) << FocusName();
      EXPECT_TRUE(IsChild(f.page0.Handle(), GetFocus())) << FocusName();
    }
  }
  f.Close();
}

TEST(ToolkitKeyboard, RadioGroupsSelectWithTheArrowsAndHaveOneTabStop) {
  PagesForm f;
  // No radio selected yet: the first one is the group's tab stop.
  EXPECT_EQ((std::vector<std::string>{"radioA"}), TabStopsOf({&f.radioA, &f.radioB, &f.radioC}));
  EXPECT_EQ((std::vector<std::string>{"radioX"}), TabStopsOf({&f.radioX, &f.radioY}));
  f.Show();
  Application.ProcessMessages();
  PressWithin(VK_TAB);
  ASSERT_EQ("radioA", FocusName());
  EXPECT_FALSE(f.radioA.Checked()) << "Tab into a group selects nothing";
  // The arrows select the button they reach, running its handler, and wrap inside the group: never
  // onto the check box before it or the edit after it.
  const struct {
    WORD key;
    const char* to;
  } arrows[] = {{VK_DOWN, "radioB"}, {VK_RIGHT, "radioC"}, {VK_DOWN, "radioA"}, {VK_UP, "radioC"},
                {VK_LEFT, "radioB"}};
  for (const auto& a : arrows) {
    PressWithin(a.key);
    EXPECT_EQ(a.to, FocusName());
    auto* radio = static_cast<TRadioButton*>(f.FindControl(a.to));
    EXPECT_TRUE(radio->Checked()) << a.to;
    EXPECT_EQ(std::vector<std::string>{a.to}, TabStopsOf({&f.radioA, &f.radioB, &f.radioC}));
  }
  EXPECT_EQ(2, f.bClicks);
  // Tab leaves the group and comes back at its selected button.
  PressWithin(VK_TAB);
  EXPECT_EQ("edit0", FocusName());
  PressWithin(VK_TAB, {VK_SHIFT});
  EXPECT_EQ("radioB", FocusName());
  // A disabled button is passed over; clearing the selection gives the tab stop back to the first.
  f.radioC.SetEnabled(false);
  PressWithin(VK_DOWN);
  EXPECT_EQ("radioA", FocusName());
  f.radioA.SetChecked(false);
  EXPECT_EQ((std::vector<std::string>{"radioA"}), TabStopsOf({&f.radioA, &f.radioB, &f.radioC}));
  f.Close();
}

// A Chinese character comes to a narrow window as two WM_CHAR, lead byte then trail byte, and the
// trail byte may be the letter a button's caption marks (the GBK bytes are given beside each). The
// pair goes to the focus as typed: it presses no button and moves no focus, and an edit takes the
// character whole. A letter typed alone still presses its button where the focus takes no text.
TEST(ToolkitKeyboard, AChineseCharacterPressesNoButton) {
  PagesForm f;
  f.Show();
  Application.ProcessMessages();
  const struct {
    int page;
    TControl* focus;
    wchar_t c;
    const char* bytes;
  } typed[] = {
      {0, &f.chk0, 0x7A2E, "種 B7 4E N"}, {0, &f.next0, 0x7A2E, "種 B7 4E N"}, {0, &f.next0, 0x9EBC, "麼 FC 4E N"},
      {1, &f.radioX, 0x614B, "態 91 42 B"}, {1, &f.radioX, 0x9322, "錢 E5 58 X"}, {1, &f.next1, 0x8B80, "讀 D7 78 x"},
      {1, &f.back1, 0x9322, "錢 E5 58 X"},
  };
  for (const auto& t : typed) {
    SCOPED_TRACE(::testing::Message() << t.focus->Name() << ": " << t.bytes);
    f.Go(t.page);
    SetFocus(t.focus->Handle());
    krevtest::TypeChar(t.c);
    EXPECT_EQ(t.page, f.pages.ActivePageIndex()) << "a button was pressed";
    EXPECT_EQ(t.focus->Name(), FocusName());
  }
  f.Go(0);
  SetFocus(f.edit0.Handle());
  SendMessageA(f.edit0.Handle(), EM_SETSEL, 0, -1);
  krevtest::TypeChar(0x6642);
  EXPECT_EQ("時", f.edit0.Text());
  SetFocus(f.chk0.Handle());
  PressWithin('N');
  EXPECT_EQ(1, f.pages.ActivePageIndex()) << "the letter alone presses \"&Next\"";
  PressWithin('X');
  EXPECT_EQ(2, f.pages.ActivePageIndex()) << "the letter alone presses \"Ne&xt\"";
  f.Close();
}

namespace {

// An edit with a key filter of its own, as a component may have: it sees every character typed
// into it, a Chinese one whole, and refuses the one it is told to with an error.
class FilteredEdit : public TEdit {
 public:
  std::vector<WPARAM> seen;
  WPARAM refuse = 0;

 protected:
  LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_CHAR || msg == WM_UNICHAR) {
      seen.push_back(wp);
      if (wp == refuse) throw EToolkitError("refused");
    }
    return TEdit::WndProc(msg, wp, lp);
  }
};

class FilterForm : public TForm {
 public:
  FilterForm() : TForm("TKeyFilterForm") {
    SetClientSize(200, 60);
    BuildLayout<FilterForm>(this, {{&edit, "edit", "", 8, 8, 180, 21, ""}});
  }
  FilteredEdit edit;
};

}  // namespace

// A Chinese character takes the road every character takes: through the control's own window
// procedure, where its filter sees it whole, and the toolkit's guard, which shows what the filter
// throws and goes on.
TEST(ToolkitKeyboard, AChineseCharacterTakesTheRoadOfEveryCharacter) {
  FilterForm f;
  f.Show();
  Application.ProcessMessages();
  ASSERT_EQ("edit", FocusName());
  for (wchar_t c : {L'a', wchar_t(0x6642), L'b'}) krevtest::TypeChar(c);
  EXPECT_EQ((std::vector<WPARAM>{'a', 0x6642, 'b'}), f.edit.seen);
  EXPECT_EQ("a時b", f.edit.Text());
  f.edit.refuse = 0x767C;
  auto box = krevtest::ExpectBox(Application.Title(), IDOK);
  krevtest::TypeChar(0x767C);
  const krevtest::SeenWindow seen = box.get();
  EXPECT_TRUE(seen.found) << "the filter's error was not shown";
  EXPECT_EQ("refused.", seen.text);
  EXPECT_EQ("a時b", f.edit.Text());
  krevtest::TypeChar(0x9EDE);
  EXPECT_EQ("a時b點", f.edit.Text()) << "the form goes on";
  f.Close();
}

namespace {

// Bytes of characters for the focus `to`, one WM_CHAR each, taken by the toolkit's message loop.
// Only the loop itself can take a lone lead byte: the system joins the bytes of a character posted
// to a window one at a time before the loop sees them.
void GiveBytes(HWND to, std::initializer_list<unsigned char> bytes) {
  for (unsigned char b : bytes) {
    MSG msg = {to, WM_CHAR, b, 1, GetMessageTime(), {0, 0}};
    Application.DispatchOne(msg);
  }
  Application.ProcessMessages();
}

}  // namespace

// A lead byte waits for its trail byte only until other input comes or the form is left; a byte
// that cannot be a trail byte is taken as itself; what is a lead byte depends on the code page of
// the input language. In each case the byte "N" afterwards is the letter, which presses "&Next".
TEST(ToolkitKeyboard, ALeadByteWaitsOnlyForItsTrailByte) {
  PagesForm f;
  TForm other("TKeyOtherForm");
  f.Show();
  Application.ProcessMessages();
  const struct {
    const char* what;
    std::function<void()> between;
  } rows[] = {
      {"a click", [&] { krevtest::ClickAt(MiddleOf(f.radioA.Handle())); }},
      {"a notch of the wheel", [&] { krevtest::WheelAt(MiddleOf(f.chk0.Handle()), -1); }},
      {"the form left and used again",
       [&] {
         other.Show();
         Application.ProcessMessages();
         f.Show();
         Application.ProcessMessages();
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    f.Go(0);
    SetFocus(f.chk0.Handle());
    GiveBytes(f.chk0.Handle(), {0xB7});  // the lead byte of 種 (B7 4E, "N")
    r.between();
    GiveBytes(GetFocus(), {'N'});
    EXPECT_EQ(1, f.pages.ActivePageIndex()) << "\"N\" was taken for the trail byte";
  }
  other.Close();
  // No trail byte: the lead byte goes, the byte after it stays.
  f.Go(0);
  SetFocus(f.edit0.Handle());
  SendMessageA(f.edit0.Handle(), EM_SETSEL, 0, -1);
  GiveBytes(f.edit0.Handle(), {0xB7, '5', 0xB7, 0x4E});
  EXPECT_EQ("5種", f.edit0.Text());
  // Under an English input language the byte B7 is a character of its own ("·"), no lead byte.
  const HKL chinese = GetKeyboardLayout(0);
  ASSERT_TRUE(LoadKeyboardLayoutA("00000409", KLF_ACTIVATE));
  ASSERT_EQ(0x0409, LOWORD(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0))));
  SetFocus(f.chk0.Handle());
  GiveBytes(f.chk0.Handle(), {0xB7, 'N'});
  EXPECT_EQ(1, f.pages.ActivePageIndex()) << "B7 was taken for a lead byte";
  ActivateKeyboardLayout(chinese, 0);
  f.Close();
}

namespace {

// Pages stacked as the settings centre stacks them, and a button beside them through which the
// user chooses the page: a scroll box of ten check boxes, 100 pixels apart, taller than its view;
// a panel with a button; and a scroll box whose one control lies below its view.
class StackForm : public TForm {
 public:
  StackForm() : TForm("TKeyStackForm") {
    SetClientSize(400, 260);
    BuildLayout<StackForm>(this, {
        {&choose, "choose", "", 8, 8, 80, 23, "choose"},
        {&scroll, "scroll", "", 100, 0, 300, 200, ""},
        {&panel, "panel", "", 100, 0, 300, 200, ""},
        {&panelButton, "panelButton", "panel", 8, 8, 80, 23, "button"},
        {&low, "low", "", 100, 0, 300, 200, ""},
        {&lowBox, "lowBox", "low", 8, 800, 120, 17, "low"},
    });
    for (int i = 0; i < 10; ++i) {
      boxes[i].SetName("box" + std::to_string(i));
      boxes[i].Build(&scroll, {8, 100 * i, 120, 17}, "box");
    }
    scroll.SetVertRange(1000);
    low.SetVertRange(1000);
    SetPageChooser(&choose);
    scroll.BringToFront();
  }
  TButton choose, panelButton;
  TScrollBox scroll, low;
  TPanel panel;
  TCheckBox boxes[10], lowBox;
};

}  // namespace

// A page brought to front keeps its scroll position. The focus, leaving a page that went behind,
// lands on the first control of the page in front that the user sees without scrolling, or on the
// chooser when the page shows none.
TEST(ToolkitKeyboard, APageBroughtToFrontTakesTheFocusWhereTheUserSeesIt) {
  StackForm f;
  f.Show();
  Application.ProcessMessages();
  ASSERT_EQ("box0", FocusName());
  f.scroll.SetVertPosition(350);
  ASSERT_EQ("box0", FocusName()) << "scrolled out of view, the focus stays";
  const struct {
    TControl* page;
    const char* focus;
  } steps[] = {{&f.panel, "panelButton"}, {&f.scroll, "box4"}, {&f.low, "choose"}, {&f.scroll, "choose"},
               {&f.panel, "choose"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.page->Name());
    s.page->BringToFront();
    EXPECT_EQ(s.focus, FocusName());
    EXPECT_EQ(350, f.scroll.VertPosition());
    EXPECT_EQ(0, f.low.VertPosition());
  }
  // Scrolled by the program before the user acts (to a section, say), the page is entered afresh
  // in what the user now sees; once the user has pressed a key, the focus is the user's.
  SetFocus(f.panelButton.Handle());
  f.scroll.BringToFront();
  ASSERT_EQ("box4", FocusName());
  f.scroll.SetVertPosition(0);
  EXPECT_EQ("box0", FocusName());
  PressWithin(VK_DOWN);
  ASSERT_EQ("box1", FocusName());
  f.scroll.SetVertPosition(350);
  EXPECT_EQ("box1", FocusName());
  // A control hidden under the focus hands it on to what the user sees.
  SetFocus(f.boxes[4].Handle());
  f.boxes[4].Hide();
  EXPECT_EQ("box5", FocusName());
  EXPECT_EQ(350, f.scroll.VertPosition());
  f.Close();
}

// After the program entered a page, the user's own scrolling (the wheel, the scroll bar) leaves
// the focus where it is, even out of view; the program's scroll before the user acts still takes
// it into view.
TEST(ToolkitKeyboard, TheUsersScrollingNeverMovesTheFocus) {
  StackForm f;
  f.Show();
  Application.ProcessMessages();
  RECT r;
  GetWindowRect(f.scroll.Handle(), &r);
  const int bar = GetSystemMetrics(SM_CXVSCROLL) / 2;
  const struct {
    const char* how;
    POINT at;
    bool wheel;
    int position;  // afterwards
  } user[] = {
      {"three notches of the wheel over the page", {r.left + 200, r.top + 150}, true, 72},
      {"three notches of the wheel over a box", MiddleOf(f.boxes[1].Handle()), true, 72},
      {"a click on the scroll bar below its thumb", {r.right - bar, r.bottom - 30}, false, 200},
  };
  for (const auto& u : user) {
    SCOPED_TRACE(u.how);
    f.scroll.SetVertPosition(0);
    f.panel.BringToFront();
    f.scroll.BringToFront();
    ASSERT_EQ("box0", FocusName()) << "the program entered the page";
    if (u.wheel) {
      krevtest::WheelAt(u.at, -3);
    } else {
      krevtest::ClickAt(u.at);
    }
    EXPECT_EQ(u.position, f.scroll.VertPosition());
    EXPECT_EQ("box0", FocusName()) << "the user's scroll moved the focus";
  }
  f.scroll.SetVertPosition(0);
  f.panel.BringToFront();
  f.scroll.BringToFront();
  ASSERT_EQ("box0", FocusName());
  f.scroll.SetVertPosition(150);
  EXPECT_EQ("box2", FocusName()) << "the program's scroll takes the focus into view";
  f.Close();
}

// A group whose selected button is disabled or hidden keeps exactly one tab stop the user can
// reach, and keeps its selection.
TEST(ToolkitKeyboard, AGroupWhoseSelectedButtonIsOutOfUseKeepsOneTabStop) {
  PagesForm f;
  f.Go(1);
  f.Show();
  Application.ProcessMessages();
  ASSERT_EQ((std::vector<std::string>{"radioX"}), TabStopsOf({&f.radioX, &f.radioY}));
  f.radioX.SetEnabled(false);
  EXPECT_EQ((std::vector<std::string>{"radioY"}), TabStopsOf({&f.radioX, &f.radioY}));
  SetFocus(f.back1.Handle());
  PressWithin(VK_TAB, {VK_SHIFT});
  EXPECT_EQ("radioY", FocusName());
  EXPECT_TRUE(f.radioX.Checked());
  EXPECT_FALSE(f.radioY.Checked()) << "Tab into a group selects nothing";
  f.radioX.SetEnabled(true);
  EXPECT_EQ((std::vector<std::string>{"radioX"}), TabStopsOf({&f.radioX, &f.radioY}));
  f.radioX.Hide();
  EXPECT_EQ((std::vector<std::string>{"radioY"}), TabStopsOf({&f.radioX, &f.radioY}));
  f.radioX.Show();
  EXPECT_EQ((std::vector<std::string>{"radioX"}), TabStopsOf({&f.radioX, &f.radioY}));
  f.Close();
}

// A global atom keeps the letter case of whoever added the name first: another program's
// "RDBXQUANPIN" must not hide this one's "rdbxQuanPin".
TEST(ToolkitKeyboard, ComponentNamesDoNotDependOnWhoAddedTheAtomFirst) {
  ATOM other = GlobalAddAtomA("RADIOB");
  ASSERT_NE(0, other);
  PagesForm f;
  EXPECT_EQ("radioB", WindowComponentName(f.radioB.Handle()));
  char stored[64] = {0};
  GlobalGetAtomNameA(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropA(f.radioB.Handle(), "KrevName"))), stored,
                     sizeof stored);
  EXPECT_STREQ("RADIOB", stored) << "the atom reads as it was first added";
  for (const char* asked : {"radioB", "RADIOB", "radiob"}) EXPECT_EQ(f.radioB.Handle(), FindNamedWindow(f.Handle(), asked)) << asked;
  EXPECT_EQ(nullptr, FindNamedWindow(f.Handle(), "radioBB"));
  EXPECT_TRUE(krev::SameComponentName("rdbxQuanPin", "rdbxQuanpin"));
  EXPECT_FALSE(krev::SameComponentName("rdbxQuanPin", "rdbxQuanPi"));
  EXPECT_FALSE(krev::SameComponentName("btn\xB0\xA1", "btn\xB0\x81")) << "bytes beyond ASCII compare exactly";
  GlobalDeleteAtom(other);
}
