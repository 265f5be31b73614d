// The mouse and the focus agree, with clicks and the wheel given as real input through the
// toolkit's message loop: the wheel changes no control the user did not pick and scrolls the page
// instead, and the default look follows the focus however it came (the user's scrolling and the
// focus: test_keyboard.cpp). The programs' own forms are tried the same way as processes
// (tests/e2e).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Toolkit.h"
#include "keys.h"
#include "responder.h"

using krevtest::ClickAt;
using krevtest::MiddleOf;
using krevtest::PressKey;
using krevtest::WheelAt;

namespace {

std::string FocusName() { return WindowComponentName(GetFocus()); }

// A page taller than its view holding a control of each kind the wheel can reach, and two push
// buttons below it: "OK" the default one.
class WheelForm : public TForm {
 public:
  WheelForm() : TForm("TMouseWheelForm") {
    SetClientSize(420, 300);
    BuildLayout<WheelForm>(this, {
        {&page, "page", "", 0, 0, 420, 250, ""},
        {&list, "list", "page", 8, 8, 120, 21, ""},
        {&typed, "typed", "page", 8, 40, 120, 21, "", nullptr, lfEditable},
        {&edit, "edit", "page", 8, 72, 120, 21, "text"},
        {&box, "box", "page", 8, 104, 120, 17, "box"},
        {&radioA, "radioA", "page", 8, 128, 120, 17, "A", nullptr, lfChecked},
        {&radioB, "radioB", "page", 8, 152, 120, 17, "B"},
        {&memo, "memo", "page", 200, 8, 180, 60, ""},
        {&ok, "ok", "", 200, 264, 80, 25, "OK", nullptr, lfDefault},
        {&apply, "apply", "", 300, 264, 80, 25, "Apply"},
    });
    std::vector<std::string> items;
    for (int i = 1; i <= 9; ++i) items.push_back(std::to_string(i) + "个");
    list.SetItems(items);
    list.SetItemIndex(4);
    typed.SetItems({"9", "10", "12", "14"});
    typed.SetCaption("12");
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "line " + std::to_string(i) + "\r\n";
    memo.SetText(lines);
    page.SetVertRange(1000);
  }

  // What each control of the page holds: text, tick, selection.
  std::vector<std::string> Values() const {
    return {list.Text() + "#" + std::to_string(list.ItemIndex()), typed.Text() + "#" + std::to_string(typed.ItemIndex()),
            edit.Text(), std::to_string(box.Checked()), std::to_string(radioA.Checked()),
            std::to_string(radioB.Checked()), memo.Text()};
  }

  TScrollBox page;
  TComboBox list, typed;
  TEdit edit;
  TCheckBox box;
  TRadioButton radioA, radioB;
  TMemo memo;
  TButton ok, apply;
};

int FirstLine(const TMemo& memo) {
  return static_cast<int>(SendMessageA(memo.Handle(), EM_GETFIRSTVISIBLELINE, 0, 0));
}

}  // namespace

// One notch down over a control that does not hold the focus: the control keeps its value and the
// page under it scrolls, as it does over its empty parts; a memo scrolls its own lines. Over a
// closed list that holds the focus, the notch goes to its next item and the page stays.
TEST(ToolkitMouse, TheWheelChangesNoControlTheUserDidNotPick) {
  WheelForm f;
  f.Show();
  Application.ProcessMessages();
  const struct {
    TControl* under;
    bool pageScrolls;  // else the control's own content does
  } rows[] = {{&f.list, true}, {&f.typed, true}, {&f.edit, true}, {&f.box, true},
              {&f.radioB, true}, {&f.page, true}, {&f.memo, false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.under->Name());
    f.page.SetVertPosition(0);
    SendMessageA(f.memo.Handle(), EM_LINESCROLL, 0, -100);
    SetFocus(f.ok.Handle());
    const std::vector<std::string> before = f.Values();
    // Over the page's own empty area, right of the controls and below the memo.
    const POINT at = r.under == &f.page ? POINT{MiddleOf(f.page.Handle()).x + 60, MiddleOf(f.page.Handle()).y + 60}
                                        : MiddleOf(r.under->Handle());
    WheelAt(at, -1);
    EXPECT_EQ(before, f.Values());
    EXPECT_EQ("ok", FocusName());
    EXPECT_EQ(r.pageScrolls ? 24 : 0, f.page.VertPosition());
    EXPECT_EQ(r.pageScrolls ? 0 : 3, FirstLine(f.memo));
  }
  // Picked by the user, a closed list takes the notch as its next item.
  f.page.SetVertPosition(0);
  ClickAt(MiddleOf(f.edit.Handle()));
  ASSERT_EQ("edit", FocusName());
  SetFocus(f.list.Handle());
  WheelAt(MiddleOf(f.list.Handle()), -1);
  EXPECT_EQ("6个", f.list.Text());
  EXPECT_EQ(0, f.page.VertPosition());
  WheelAt(MiddleOf(f.list.Handle()), 1);
  EXPECT_EQ("5个", f.list.Text());
  f.Close();
}

namespace {

// The names of the push buttons of `f` that look default.
std::vector<std::string> LookingDefault(const WheelForm& f) {
  std::vector<std::string> v;
  for (const TButton* b : {&f.ok, &f.apply}) {
    if (b->LooksDefault()) v.push_back(b->Name());
  }
  return v;
}

}  // namespace

// The push button with the focus alone looks default, otherwise the default button does, whether a
// click, a key, the program or a return from a box moved the focus; Enter presses the button that
// looks default.
TEST(ToolkitMouse, TheDefaultLookFollowsTheFocusHoweverItCame) {
  WheelForm f;
  int oks = 0, applies = 0;
  f.ok.OnClick = [&](TObject*) { ++oks; };
  f.apply.OnClick = [&](TObject*) { ++applies; };
  f.Show();
  Application.ProcessMessages();
  SetFocus(f.edit.Handle());
  ASSERT_EQ(std::vector<std::string>{"ok"}, LookingDefault(f));
  const struct {
    const char* how;
    std::function<void()> move;
    const char* focus;
    const char* looks;
  } steps[] = {
      {"a click on Apply", [&] { ClickAt(MiddleOf(f.apply.Handle())); }, "apply", "apply"},
      {"a click on the edit", [&] { ClickAt(MiddleOf(f.edit.Handle())); }, "edit", "ok"},
      {"the program", [&] { SetFocus(f.apply.Handle()); }, "apply", "apply"},
      {"a click on the check box", [&] { ClickAt(MiddleOf(f.box.Handle())); }, "box", "ok"},
      {"Shift+Tab", [&] { PressKey(VK_TAB, {VK_SHIFT}); }, "edit", "ok"},
      {"a click on OK", [&] { ClickAt(MiddleOf(f.ok.Handle())); }, "ok", "ok"},
      {"a click on Apply", [&] { ClickAt(MiddleOf(f.apply.Handle())); }, "apply", "apply"},
      {"a box shown and answered",
       [&] {
         auto answered = krevtest::ExpectBox("a box", IDOK);
         Application.MessageBox("over the form", "a box", MB_OK);
         EXPECT_TRUE(answered.get().found);
         Application.ProcessMessages();
       },
       "apply", "apply"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.how);
    s.move();
    EXPECT_EQ(s.focus, FocusName());
    EXPECT_EQ(std::vector<std::string>{s.looks}, LookingDefault(f));
  }
  // Enter presses what looks default.
  oks = applies = 0;
  PressKey(VK_RETURN);
  EXPECT_EQ(1, applies);
  EXPECT_EQ(0, oks);
  f.Close();
}
