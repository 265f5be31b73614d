// The two windowed programs with the keyboard as a person uses it: real key presses (and a click)
// on the screen they show on, through each program's own message loop, focus and key state. After
// every key the focus must be on a control the user sees; page changes, the radio groups, the tab
// stops and the focus when a window shows are read from outside, and what Finish or OK stored is
// read back from the registry. Only the tests of a key that ends a program wait for its end (under
// Wine a process takes seconds to be gone after its window); every other test's program is ended
// with the test, at once, and what it must not have stored is read while it runs.
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <vector>

#include "e2e.h"
#include "input.h"
#include "person.h"

namespace e2e {

namespace {

// Whether `h` and every window it lies in is shown.
bool Seen(HWND h) {
  for (; h; h = GetParent(h)) {
    if (!IsWindowVisible(h)) return false;
  }
  return true;
}

// The focus is on a control the user sees and can use: a named control of the program's window,
// not the window itself, not nothing.
::testing::AssertionResult FocusSeen(const Person& person) {
  HWND focus = person.Focus();
  if (!focus) return ::testing::AssertionFailure() << "the focus is on nothing";
  if (!(GetWindowLongA(focus, GWL_STYLE) & WS_CHILD))
    return ::testing::AssertionFailure() << "the focus is on the window \"" << Text(focus) << "\" itself, on no control";
  const std::string name = NameOf(focus);
  if (name.empty()) return ::testing::AssertionFailure() << "the focus is on a window of class " << ClassOf(focus) << " that is no control";
  if (!Seen(focus) || !IsWindowEnabled(focus))
    return ::testing::AssertionFailure() << "the focus is on " << name << ", which the user cannot see or use";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult FocusOn(const Person& person, const std::string& name) {
  HWND focus = person.Focus();
  std::string now = focus ? NameOf(focus) : "(none)";
  if (!SameName(now, name)) return ::testing::AssertionFailure() << "the focus is on " << now << ", not " << name;
  return FocusSeen(person);
}

// The radio buttons of the window `root` whose names are given, and which of them are tab stops.
std::vector<std::string> TabStops(HWND root, const std::vector<std::string>& radios) {
  std::vector<std::string> stops;
  for (const std::string& name : radios) {
    HWND h = Find(root, name);
    if (h && (GetWindowLongA(h, GWL_STYLE) & WS_TABSTOP)) stops.push_back(name);
  }
  return stops;
}

std::string SelectedOf(HWND root, const std::vector<std::string>& radios) {
  std::string selected;
  for (const std::string& name : radios) {
    if (Checked(Find(root, name))) selected += (selected.empty() ? "" : ",") + name;
  }
  return selected;
}

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// What every named control of the window shows: tick, enabled, shown, text, a list's selection, a
// text box's modified flag. Keys are the names in small letters (as the session's atoms may spell
// them otherwise).
using Snapshot = std::map<std::string, std::string>;

BOOL CALLBACK AddState(HWND h, LPARAM lp) {
  std::string name = NameOf(h);
  if (name.empty()) return TRUE;
  const LONG style = GetWindowLongA(h, GWL_STYLE);
  std::string state = std::to_string(Checked(h)) + (IsWindowEnabled(h) ? " enabled" : " disabled") +
                      ((style & WS_VISIBLE) ? " shown " : " hidden ") + Text(h);
  const std::string cls = ClassOf(h);
  if (cls == "ComboBox") state += " item " + std::to_string(ComboIndex(h));
  if (cls == "Edit") state += SendMessageA(h, EM_GETMODIFY, 0, 0) ? " modified" : "";
  (*reinterpret_cast<Snapshot*>(lp))[Lower(name)] = state;
  return TRUE;
}

Snapshot StateOf(HWND root) {
  Snapshot s;
  EnumChildWindows(root, AddState, reinterpret_cast<LPARAM>(&s));
  return s;
}

// Tab from the focus round the window's tab order until it comes back, then Shift+Tab the same
// way back: the focus visits the same controls in reverse and nothing shown changes.
void CycleChangesNothing(Person& person, HWND main) {
  const Snapshot before = StateOf(main);
  const std::string start = person.FocusName();
  ASSERT_FALSE(start.empty());
  std::vector<std::string> forth;
  for (int i = 0; i < 120; ++i) {
    ASSERT_TRUE(person.Press(VK_TAB));
    ASSERT_TRUE(FocusSeen(person));
    forth.push_back(person.FocusName());
    if (SameName(forth.back(), start)) break;
  }
  ASSERT_TRUE(SameName(forth.back(), start)) << "Tab never came back to " << start;
  std::vector<std::string> back;
  for (size_t i = 0; i < forth.size(); ++i) {
    ASSERT_TRUE(person.Press(VK_TAB, {VK_SHIFT}));
    back.push_back(person.FocusName());
  }
  std::vector<std::string> expected(forth.rbegin() + 1, forth.rend());
  expected.push_back(start);
  EXPECT_EQ(expected, back);
  EXPECT_EQ(before, StateOf(main));
}

// A Chinese character comes to a narrow window as two bytes, lead then trail, and a trail byte can
// be an ASCII letter: typed while a button has the focus, a character whose trail byte is the
// letter a button of the page marks presses nothing and moves nothing. Each character's GBK bytes
// are given beside it.
struct Typed {
  wchar_t c;
  const char* bytes;
};

const Typed kTrailLetters[] = {
    {0x584A, "塊 89 4B K"}, {0x8FA6, "辦 DE 6B k"}, {0x9577, "長 E9 4C L"}, {0x767C, "發 B0 6C l"},
    {0x6A5F, "機 99 43 C"}, {0x9EDE, "點 FC 63 c"}, {0x8B58, "識 D7 52 R"}, {0x6642, "時 95 72 r"},
    {0x9032, "進 DF 4D M"}, {0x7E8C, "續 C0 6D m"}, {0x9EBC, "麼 FC 4E N"}, {0x8B80, "讀 D7 78 x"},
};

// ---- the wizard

const std::vector<std::string> kUsage = {"rdbtUsage1", "rdbtUsage2", "rdbtUsage3"};
const std::vector<std::string> kCharset = {"rdbxGB", "rdbxGBK", "rdbxFanti"};
const std::vector<std::string> kFont = {"rdbxCompSmall", "rdbxCompMedium", "rdbxCompLarge"};
const std::vector<std::string> kHabits = {"rdbxDos",   "rdbxWinpy",   "rdbxAbc",  "rdbxCstar",
                                          "rdbxPyjj",  "rdbxZiranma", "rdbxMspy", "rdbxKuangpin"};
const std::vector<std::string> kQuanShuang = {"rdbxQuanpin", "rdbxShuangpin"};

// One key of a walk through the wizard and what it must lead to.
struct Step {
  WORD key;
  bool shift;
  int page;           // the page in front afterwards
  const char* focus;  // the control with the focus afterwards
};

class WizardKeys : public Scenario {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartWizard()); }

  // A wizard of its own for the person, with nothing stored and no ShuangPin file of the user's.
  void StartWizard() {
    person_.reset();
    wizard_.reset();
    krevtest::DeleteSettingsKeys();
    // Where the ShuangPin preset is copied to.
    CreateDirectoryA(data_.c_str(), nullptr);
    DeleteFileA((data_ + "vardekosp.ini").c_str());
    wizard_.reset(new Program(Program::InInstallDir("kvcfgwiz.exe")));
    main_ = WaitWizard(*wizard_);
    ASSERT_TRUE(main_);
    person_.reset(new Person(main_));
    ASSERT_TRUE(person_->Settled());
  }

  // Presses the steps' keys one after the other; after each the page and the focus are as the step
  // says, and the wizard answers.
  void Walk(const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      SCOPED_TRACE(::testing::Message() << "step " << i << ": key " << s.key << (s.shift ? " with Shift" : ""));
      ASSERT_TRUE(s.shift ? person_->Press(s.key, {VK_SHIFT}) : person_->Press(s.key));
      ASSERT_EQ(s.page, WizardPage(main_));
      ASSERT_TRUE(FocusOn(*person_, s.focus));
    }
  }

  // The radio buttons of `group`: one selected, exactly that one a tab stop.
  void ExpectGroup(const std::vector<std::string>& group, const std::string& selected) {
    EXPECT_EQ(selected, SelectedOf(main_, group));
    EXPECT_EQ(std::vector<std::string>{selected}, TabStops(main_, group));
  }

  // Presses a key on the page in front that must lead the wizard to its end (Finish, quit): true
  // once the wizard's window has left the screen, which it does when the key's handler is done (the
  // person would wait for a marker that the ending program never takes). The process is gone seconds
  // later under Wine: WaitExit waits for that.
  bool PressToEnd(WORD key) {
    return GetForegroundWindow() == main_ && krevtest::SendKey(key) && WaitUntil([&] { return !IsWindowVisible(main_); });
  }

  // The user's ShuangPin file is now the preset of that name.
  void ExpectShuangPinPreset(const char* preset) {
    const std::string bytes = krevtest::ReadFileBytes(krevtest::InstallDir() + preset);
    ASSERT_FALSE(bytes.empty()) << preset;
    EXPECT_EQ(bytes, krevtest::ReadFileBytes(data_ + "vardekosp.ini")) << preset;
  }

  std::unique_ptr<Program> wizard_;
  HWND main_ = nullptr;
  std::unique_ptr<Person> person_;
};

TEST_F(WizardKeys, OpensWithTheFocusOnItsFirstPageAndEveryGroupHasOneTabStop) {
  EXPECT_TRUE(FocusOn(*person_, "btnNext0"));
  for (const auto* group : {&kUsage, &kCharset, &kFont, &kHabits, &kQuanShuang}) ExpectGroup(*group, group->front());
}

// Each page change puts the focus on the new page: its first tab stop, or its default button where
// it has only buttons. Space, Enter and Tab then act on what the user sees, and a back button
// pressed with Enter leaves Enter to the next page's default button.
TEST_F(WizardKeys, PageChangesMoveTheFocusToThePageInFront) {
  ASSERT_NO_FATAL_FAILURE(Walk({
      {VK_TAB, false, 0, "btnCancel0"},
      {VK_TAB, false, 0, "btnResetDefaultValues"},
      {VK_TAB, false, 0, "btnNext0"},
      {VK_SPACE, false, 1, "rdbtUsage1"},
      {VK_SPACE, false, 1, "rdbtUsage1"},
      {VK_TAB, false, 1, "btnPrev1"},
      {VK_RETURN, false, 0, "btnNext0"},
      {VK_RETURN, false, 1, "rdbtUsage1"},
      {VK_RETURN, false, 2, "chkNoFuzzy"},
      {VK_TAB, true, 2, "btnCancel2"},
      {VK_TAB, true, 2, "btnNext2"},
      {VK_TAB, true, 2, "btnPrev2"},
      {VK_RETURN, false, 1, "rdbtUsage1"},
      {VK_RETURN, false, 2, "chkNoFuzzy"},
      {VK_SPACE, false, 2, "chkNoFuzzy"},
  }));
  // Space ticked the box, which disables the three below it without clearing them.
  EXPECT_TRUE(Checked(Find(main_, "chkNoFuzzy")));
  for (const char* box : {"chkFuzzy1", "chkFuzzy2", "chkFuzzy3"}) EXPECT_FALSE(Enabled(Find(main_, box))) << box;
  ASSERT_NO_FATAL_FAILURE(Walk({
      {VK_TAB, false, 2, "btnPrev2"},  // the disabled boxes are passed over
      {VK_TAB, false, 2, "btnNext2"},
      {VK_SPACE, false, 3, "rdbxGB"},
      {VK_RETURN, false, 4, "chkAdjFreq"},
      {VK_SPACE, false, 4, "chkAdjFreq"},
      {VK_RETURN, false, 5, "rdbxCompSmall"},
      {VK_RETURN, false, 8, "btnFinish"},
      {VK_TAB, false, 8, "btnCancel8"},
      {VK_TAB, false, 8, "btnPrev8"},
      {VK_RETURN, false, 5, "rdbxCompSmall"},
      {VK_RETURN, false, 8, "btnFinish"},
  }));
  ASSERT_TRUE(PressToEnd(VK_SPACE));
  EXPECT_EQ(0, wizard_->WaitExit());
  auto all = ReadAllValues();
  EXPECT_EQ(0u, all["声母模糊音设置"].dword() >> 24) << "no fuzzy initials: the standard sounds";
  EXPECT_EQ(0u, all["支持GBK大字符集"].dword());
  EXPECT_EQ(14u, all["输入栏字体大小"].dword());
}

// A key on a control the mouse left on a page that went away must not stop the wizard: the focus
// went on to the page in front with the page.
TEST_F(WizardKeys, AClickOnTheForwardButtonLeavesTheFocusOnTheNextPage) {
  ASSERT_TRUE(person_->Click(Find(main_, "btnNext0")));
  ASSERT_EQ(1, WizardPage(main_));
  EXPECT_TRUE(FocusOn(*person_, "rdbtUsage1"));
  ASSERT_TRUE(person_->Click(Find(main_, "btnNext1")));
  ASSERT_EQ(2, WizardPage(main_));
  EXPECT_TRUE(FocusOn(*person_, "chkNoFuzzy"));
  ASSERT_TRUE(person_->Press(VK_SPACE));
  EXPECT_TRUE(Checked(Find(main_, "chkNoFuzzy")));
  ASSERT_TRUE(person_->Click(Find(main_, "btnPrev2")));
  ASSERT_EQ(1, WizardPage(main_));
  ASSERT_NO_FATAL_FAILURE(Walk({{VK_SPACE, false, 1, "rdbtUsage1"}, {VK_RETURN, false, 2, "chkNoFuzzy"}}));
}

// Chinese characters typed on the controls each page gives the focus first (buttons, radio
// buttons, check boxes) change no answer and move neither the page nor the focus.
TEST_F(WizardKeys, ChineseCharactersChangeNothing) {
  const struct {
    int page;
    const char* focus;
  } pages[] = {{0, "btnNext0"}, {1, "rdbtUsage1"}, {2, "chkNoFuzzy"}, {3, "rdbxGB"}, {4, "chkAdjFreq"}, {5, "rdbxCompSmall"}, {8, "btnFinish"}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.focus);
    ASSERT_EQ(p.page, WizardPage(main_));
    ASSERT_TRUE(FocusOn(*person_, p.focus));
    const Snapshot before = StateOf(main_);
    for (const Typed& t : kTrailLetters) {
      SCOPED_TRACE(t.bytes);
      ASSERT_TRUE(person_->Type(t.c));
      EXPECT_EQ(p.page, WizardPage(main_));
      EXPECT_TRUE(FocusOn(*person_, p.focus));
      EXPECT_EQ(main_, GetForegroundWindow()) << "a box came up";
    }
    EXPECT_EQ(before, StateOf(main_));
    if (p.page != 8) {
      ASSERT_TRUE(person_->Press(VK_RETURN));
    }
  }
  EXPECT_TRUE(ReadAllValues().empty()) << "nothing was stored";
}

// A road through the wizard with the arrow keys, up to its last page: the selections it leaves,
// the key that ends the wizard there (Enter on "完成", Space on "退出"), what that stored (nothing at
// all when `stored` is empty) and the ShuangPin preset it copied (nullptr: none).
struct Road {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::pair<const std::vector<std::string>*, const char*>> selected;
  WORD end;
  std::vector<std::pair<const char*, std::string>> stored;
  const char* preset;
};

std::string Dword(DWORD v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

const Road kRoads[] = {
    {"Ziranma",
     {{VK_RETURN, false, 1, "rdbtUsage1"},
      {VK_DOWN, false, 1, "rdbtUsage2"},
      {VK_TAB, false, 1, "btnPrev1"},
      {VK_TAB, true, 1, "rdbtUsage2"},  // Tab comes back into the group at its selected button
      {VK_RETURN, false, 6, "rdbxDos"},
      {VK_UP, false, 6, "rdbxKuangpin"},  // wraps around inside the group, never onto the buttons
      {VK_DOWN, false, 6, "rdbxDos"},
      {VK_DOWN, false, 6, "rdbxWinpy"},
      {VK_RIGHT, false, 6, "rdbxAbc"},
      {VK_DOWN, false, 6, "rdbxCstar"},
      {VK_DOWN, false, 6, "rdbxPyjj"},
      {VK_DOWN, false, 6, "rdbxZiranma"},
      {VK_RETURN, false, 8, "btnFinish"}},  // Ziranma skips the QuanPin/ShuangPin page
     {{&kUsage, "rdbtUsage2"}, {&kHabits, "rdbxZiranma"}},
     VK_RETURN,
     {{"使用双拼输入", Dword(1)}},
     "vsp-zrm.ini"},
    {"Microsoft Pinyin and ShuangPin",
     {{VK_RETURN, false, 1, "rdbtUsage1"},
      {VK_RIGHT, false, 1, "rdbtUsage2"},
      {VK_RETURN, false, 6, "rdbxDos"},
      {VK_LEFT, false, 6, "rdbxKuangpin"},
      {VK_UP, false, 6, "rdbxMspy"},
      {VK_RETURN, false, 9, "btnNext9"},
      {VK_RETURN, false, 7, "rdbxQuanpin"},
      {VK_DOWN, false, 7, "rdbxShuangpin"},
      {VK_DOWN, false, 7, "rdbxQuanpin"},
      {VK_UP, false, 7, "rdbxShuangpin"},
      {VK_RETURN, false, 8, "btnFinish"}},
     {{&kUsage, "rdbtUsage2"}, {&kHabits, "rdbxMspy"}, {&kQuanShuang, "rdbxShuangpin"}},
     VK_RETURN,
     // The Microsoft Pinyin preset.
     {{"输入风格", Dword(1)}, {"每页最多候选个数", Dword(9)}, {"多个候选翻页键", Dword(1)}, {"使用双拼输入", Dword(1)}},
     "vsp-mspy.ini"},
    {"newcomer",
     {{VK_RETURN, false, 1, "rdbtUsage1"},
      {VK_UP, false, 1, "rdbtUsage3"},
      {VK_DOWN, false, 1, "rdbtUsage1"},
      {VK_RETURN, false, 2, "chkNoFuzzy"},
      {VK_DOWN, false, 2, "chkFuzzy1"},  // check boxes: the arrows move, Space ticks
      {VK_DOWN, false, 2, "chkFuzzy2"},
      {VK_SPACE, false, 2, "chkFuzzy2"},
      {VK_RETURN, false, 3, "rdbxGB"},
      {VK_DOWN, false, 3, "rdbxGBK"},
      {VK_DOWN, false, 3, "rdbxFanti"},
      {VK_RETURN, false, 4, "chkAdjFreq"},
      {VK_RETURN, false, 5, "rdbxCompSmall"},
      {VK_UP, false, 5, "rdbxCompLarge"},
      {VK_RETURN, false, 8, "btnFinish"}},
     {{&kUsage, "rdbtUsage1"}, {&kCharset, "rdbxFanti"}, {&kFont, "rdbxCompLarge"}},
     VK_RETURN,
     // Traditional characters, the large font, and only the finals hard to tell.
     {{"支持GBK大字符集", Dword(1)},
      {"输入简体汉字", Dword(0)},
      {"输入栏字体大小", Dword(32)},
      {"声母模糊音设置", Dword(0x00FFFFFF)},
      {"韵母模糊音设置", std::string("\xFF\xFF\xFF\xFF\xFF\x01\0\0", 8)}},
     nullptr},
    {"familiar, then quit",
     {{VK_RETURN, false, 1, "rdbtUsage1"},
      {VK_DOWN, false, 1, "rdbtUsage2"},
      {VK_DOWN, false, 1, "rdbtUsage3"},
      {VK_RETURN, false, 10, "btnQuit10"},
      {VK_TAB, false, 10, "btnPrev10"},
      {VK_RETURN, false, 1, "rdbtUsage3"},
      {VK_RETURN, false, 10, "btnQuit10"}},
     {{&kUsage, "rdbtUsage3"}},
     VK_SPACE,
     {},
     nullptr},
};

// The arrow keys select the radio button they reach (the answer the forward button then follows),
// stay inside the group and wrap around in it; only the selected one is a tab stop. Finish stores
// the answers selected so; quitting stores nothing. Each road's wizard ends cleanly, seen once the
// next road has run: a process takes seconds to be gone under Wine.
TEST_F(WizardKeys, ArrowRoadsSelectTheAnswersFinishStores) {
  std::vector<std::pair<const char*, std::unique_ptr<Program>>> ended;
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    if (&road != kRoads) {
      ASSERT_NO_FATAL_FAILURE(StartWizard());
    }
    ASSERT_NO_FATAL_FAILURE(Walk(road.steps));
    for (const auto& group : road.selected) ExpectGroup(*group.first, group.second);
    ASSERT_TRUE(PressToEnd(road.end));
    ended.emplace_back(road.name, std::move(wizard_));
    auto all = ReadAllValues();
    if (road.stored.empty()) {
      EXPECT_TRUE(all.empty()) << "quitting stores nothing";
    }
    for (const auto& value : road.stored) EXPECT_EQ(value.second, all[value.first].data) << value.first;
    if (road.preset) {
      ExpectShuangPinPreset(road.preset);
    } else {
      EXPECT_FALSE(krevtest::FileExists(data_ + "vardekosp.ini")) << "no preset copied";
    }
  }
  for (const auto& e : ended) EXPECT_EQ(0, e.second->WaitExit()) << e.first;
}

// A Tab and a Shift+Tab cycle on every page change no answer.
TEST_F(WizardKeys, TabCyclesOnEveryPageChangeNothing) {
  const std::vector<std::pair<WORD, int>> road = {
      {VK_RETURN, 1}, {VK_RETURN, 2}, {VK_RETURN, 3}, {VK_RETURN, 4}, {VK_RETURN, 5}, {VK_RETURN, 8},
  };
  ASSERT_NO_FATAL_FAILURE(CycleChangesNothing(*person_, main_));
  for (const auto& step : road) {
    SCOPED_TRACE(step.second);
    ASSERT_TRUE(person_->Press(step.first));
    ASSERT_EQ(step.second, WizardPage(main_));
    ASSERT_NO_FATAL_FAILURE(CycleChangesNothing(*person_, main_));
  }
  // Back to the usage page and on by the other roads: 6 and 9, then 7; and 10.
  ASSERT_NO_FATAL_FAILURE(Walk({{VK_TAB, false, 8, "btnCancel8"}, {VK_TAB, false, 8, "btnPrev8"},
                                {VK_RETURN, false, 5, "rdbxCompSmall"}}));
  for (int page : {4, 3, 2, 1}) {
    // To the back button, the page's first button; no page has half as many tab stops as Tabs here.
    const std::string back = "btnPrev" + std::to_string(page + 1);
    for (int i = 0; i < 20 && !SameName(person_->FocusName(), back); ++i) ASSERT_TRUE(person_->Press(VK_TAB));
    ASSERT_TRUE(FocusOn(*person_, back)) << "Tab never reached " << back;
    ASSERT_TRUE(person_->Press(VK_RETURN));
    ASSERT_EQ(page, WizardPage(main_));
  }
  ASSERT_NO_FATAL_FAILURE(Walk({{VK_DOWN, false, 1, "rdbtUsage2"}, {VK_RETURN, false, 6, "rdbxDos"}}));
  ASSERT_NO_FATAL_FAILURE(CycleChangesNothing(*person_, main_));
  ASSERT_NO_FATAL_FAILURE(Walk({{VK_UP, false, 6, "rdbxKuangpin"}, {VK_RETURN, false, 9, "btnNext9"}}));
  ASSERT_NO_FATAL_FAILURE(CycleChangesNothing(*person_, main_));
  ASSERT_NO_FATAL_FAILURE(Walk({{VK_RETURN, false, 7, "rdbxQuanpin"}}));
  ASSERT_NO_FATAL_FAILURE(CycleChangesNothing(*person_, main_));
  ASSERT_NO_FATAL_FAILURE(Walk({{VK_TAB, false, 7, "btnPrev7"}, {VK_RETURN, false, 6, "rdbxKuangpin"},
                                {VK_TAB, false, 6, "btnPrev6"}, {VK_RETURN, false, 1, "rdbtUsage2"},
                                {VK_DOWN, false, 1, "rdbtUsage3"}, {VK_RETURN, false, 10, "btnQuit10"}}));
  ASSERT_NO_FATAL_FAILURE(CycleChangesNothing(*person_, main_));
}

// ---- the settings centre

// A radio group of the settings page and the controls that follow its selection: each is enabled
// (or, for the previews, shown) exactly while one of `when` is selected.
struct Follower {
  const char* control;
  bool shown;  // shown, not enabled
  std::vector<std::string> when;
};
struct Group {
  const char* box;
  std::vector<std::string> radios;
  std::vector<Follower> followers;
};

const Group kGroups[] = {
    {"gbx11Style", {"rdbtStyle1", "rdbtStyle2"}, {{"chkUseAlpha", false, {"rdbtStyle1"}}}},
    {"gbx13QuanShuang",
     {"rdbxQuanPin", "rdbxShuangPin"},
     {{"chkShowSPHint", false, {"rdbxShuangPin"}}, {"chkAllowInputSpace", false, {"rdbxQuanPin"}}}},
    {"gbx21ChnEng", {"rdbxCEKShift", "rdbxCEKCtrl"}, {}},
    {"gbx22Cand", {"rdbxCandKShift", "rdbxCandKCtrl"}, {}},
    {"gbx31Comp",
     {"rdbxCompStyle1", "rdbxCompStyle2", "rdbxCompStyle3"},
     {{"edtBackImage", false, {"rdbxCompStyle3"}},
      {"btnBrowseImageFile", false, {"rdbxCompStyle3"}},
      {"imgCompFloat", true, {"rdbxCompStyle1"}},
      {"imgCompTradit", true, {"rdbxCompStyle2"}},
      {"imgCompModern", true, {"rdbxCompStyle3"}}}},
    {"gbx32Status", {"rdbxShowStatus1", "rdbxShowStatus2", "rdbxShowStatus0"}, {}},
    {"gbx51CharSet", {"rdbxGB", "rdbxGBK"}, {}},
    {"gbxJianFan", {"rdbxJian", "rdbxFan"}, {}},
    {"gbxDefaultInputMode", {"rdbxChnMode", "rdbxEngMode"}, {}},
    {"gbxWordlib",
     {"rdbxDefault", "rdbxOneWordlib", "rdbxDefineWordlib"},
     {{"edtDefineWordlibPath", false, {"rdbxDefineWordlib"}}, {"btnWordlibBrowse", false, {"rdbxDefineWordlib"}}}},
};

const Group* GroupOf(const std::string& radio) {
  for (const Group& g : kGroups) {
    for (const std::string& r : g.radios) {
      if (SameName(r, radio)) return &g;
    }
  }
  return nullptr;
}

class CfgKeys : public Scenario {
 protected:
  void Start(const std::string& args = "") {
    cfg_.reset(new Program(Program::InInstallDir("krevcfg.exe", args)));
    main_ = WaitCfgMain(*cfg_);
    ASSERT_TRUE(main_);
    person_.reset(new Person(main_));
    ASSERT_TRUE(person_->Settled());
  }

  // The focus is on a radio button of `g`: the arrows go round the group and back, each selecting
  // the button it reaches, whose followers follow; nothing else on the window changes. The first
  // pass reaches each button once, and the whole window is read after each of its keys: a control
  // that followed a button unlisted shows there. The other keys' passes reach the same buttons by
  // the same road (an arrow selects the button it reaches, as a click would) and are checked at
  // each key for the group and its followers; the whole window is read once each pass is round,
  // back where it started.
  void ArrowRound(const Group& g) {
    SCOPED_TRACE(g.box);
    const int n = static_cast<int>(g.radios.size());
    int at = 0;
    while (at < n && !SameName(g.radios[static_cast<size_t>(at)], person_->FocusName())) ++at;
    ASSERT_LT(at, n);
    ASSERT_EQ(g.radios[static_cast<size_t>(at)], SelectedOf(main_, g.radios)) << "Tab enters at the selected one";
    const Snapshot before = StateOf(main_);
    auto others = [&](Snapshot s) {
      for (const std::string& r : g.radios) s.erase(Lower(r));
      for (const Follower& f : g.followers) s.erase(Lower(f.control));
      return s;
    };
    const struct {
      WORD key;
      int step;
    } keys[] = {{VK_DOWN, 1}, {VK_RIGHT, 1}, {VK_UP, -1}, {VK_LEFT, -1}};
    for (const auto& k : keys) {
      const bool first = &k == keys;
      for (int i = 0; i < n; ++i) {
        at = (at + k.step + n) % n;
        const std::string& radio = g.radios[static_cast<size_t>(at)];
        SCOPED_TRACE(::testing::Message() << "key " << k.key << " to " << radio);
        ASSERT_TRUE(person_->Press(k.key));
        ASSERT_TRUE(FocusOn(*person_, radio));
        EXPECT_EQ(radio, SelectedOf(main_, g.radios));
        EXPECT_EQ(std::vector<std::string>{radio}, TabStops(main_, g.radios));
        for (const Follower& f : g.followers) {
          bool on = false;
          for (const std::string& w : f.when) on = on || w == radio;
          HWND h = Find(main_, f.control);
          EXPECT_EQ(on, f.shown ? IsWindowVisible(h) != FALSE : Enabled(h)) << f.control;
        }
        if (first) {
          EXPECT_EQ(others(before), others(StateOf(main_))) << "only the group and its followers change";
        }
      }
      if (!first) {
        EXPECT_EQ(before, StateOf(main_)) << "round the group with key " << k.key;
      }
    }
  }

  std::unique_ptr<Program> cfg_;
  HWND main_ = nullptr;
  std::unique_ptr<Person> person_;
};

// The window opens with the focus on the first tab stop of its order (the page in front comes
// first); Tab then visits every radio group at its selected button, the only tab stop of the group,
// and the arrows go round each group.
TEST_F(CfgKeys, ArrowsGoRoundEachGroupOfTheSettingsPage) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_TRUE(FocusOn(*person_, "rdbtStyle2"));
  for (const Group& g : kGroups) EXPECT_EQ(std::vector<std::string>{SelectedOf(main_, g.radios)}, TabStops(main_, g.radios)) << g.box;
  const Snapshot start = StateOf(main_);
  std::vector<std::string> visited;
  for (int i = 0; i < 80 && !SameName(person_->FocusName(), "btnOK"); ++i) {
    const Group* g = GroupOf(person_->FocusName());
    if (g && (visited.empty() || visited.back() != g->box)) {
      visited.push_back(g->box);
      ASSERT_NO_FATAL_FAILURE(ArrowRound(*g));
    }
    ASSERT_TRUE(person_->Press(VK_TAB));
    ASSERT_TRUE(FocusSeen(*person_));
  }
  std::vector<std::string> all;
  for (const Group& g : kGroups) all.push_back(g.box);
  EXPECT_EQ(all, visited) << "each group once, in the page's order";
  EXPECT_EQ(start, StateOf(main_));
  EXPECT_TRUE(ReadAllValues().empty()) << "nothing was saved";
}

// A setting changed with an arrow key is what OK stores; the save prompt opens with the focus on
// its check box, which Space ticks.
TEST_F(CfgKeys, AnArrowChangesWhatOkStoresAndThePromptTakesSpace) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(FocusOn(*person_, "rdbtStyle2"));
  ASSERT_TRUE(person_->Press(VK_UP));
  ASSERT_TRUE(FocusOn(*person_, "rdbtStyle1"));
  EXPECT_TRUE(Enabled(Find(main_, "chkUseAlpha")));
  ASSERT_TRUE(person_->Press(VK_RETURN));
  HWND prompt = cfg_->WaitWindow("TfrmSavePrompt");
  ASSERT_TRUE(prompt);
  ASSERT_TRUE(FocusOn(*person_, "chkNoPromptAgain"));
  ASSERT_TRUE(person_->Press(VK_SPACE));
  EXPECT_TRUE(Checked(Find(prompt, "chkNoPromptAgain")));
  ASSERT_TRUE(person_->Press(VK_RETURN) || !cfg_->Running());
  EXPECT_EQ(0, cfg_->WaitExit());
  auto all = ReadAllValues();
  EXPECT_EQ(0u, all["输入风格"].dword());
  EXPECT_EQ(0u, all["中英文输入切换键"].dword());
  ASSERT_TRUE(all.count("属性设置保存提示"));
  EXPECT_EQ(0u, all["属性设置保存提示"].dword());
}

// Every page of the window in front in turn: the focus moves onto it when the page it was on goes
// behind, and a Tab and Shift+Tab cycle there changes nothing.
TEST_F(CfgKeys, TabCyclesOnEveryPageChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const struct {
    const char* node;
    const char* page;
  } pages[] = {{"双拼编码", "pnlSpdef"},         {"中文符号输入", "pnlChnsym"},
               {"特殊字词和短语", "pnlSpewords"}, {"用户词库管理", "scbxWordlibMgr"},
               {"输入法版本信息", "scbxVersion"},   {"输入设置", "scbxSetting"}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.page);
    ASSERT_TRUE(ShowPage(main_, p.node, p.page));
    ASSERT_TRUE(person_->Settled());
    ASSERT_TRUE(FocusSeen(*person_));
    HWND focus = person_->Focus();
    EXPECT_TRUE(IsChild(Find(main_, p.page), focus)) << NameOf(focus) << " is not on the page in front";
    ASSERT_NO_FATAL_FAILURE(CycleChangesNothing(*person_, main_));
  }
  EXPECT_TRUE(ReadAllValues().empty()) << "nothing was saved";
}

TEST_F(CfgKeys, OpensOnTheVersionPageWithTheFocusThere) {
  ASSERT_NO_FATAL_FAILURE(Start(" ?"));
  ASSERT_TRUE(FocusSeen(*person_));
  HWND focus = person_->Focus();
  EXPECT_TRUE(IsChild(Find(main_, "scbxVersion"), focus)) << NameOf(focus);
}

// How far the settings page is scrolled: where its first caption stands above the visible area.
int SettingsPosition(HWND main) {
  RECT r;
  GetWindowRect(Find(main, "pnlCapSetting"), &r);
  MapWindowPoints(nullptr, Find(main, "scbxSetting"), reinterpret_cast<POINT*>(&r), 2);
  return -r.top;
}

// Whether `control` lies wholly in the visible area of `page`.
bool InViewOf(HWND page, HWND control) {
  RECT area, r;
  GetClientRect(page, &area);
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
  return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

// Where the content of `page` ends, in its visible area's coordinates: the lowest edge of the
// controls laid out on it.
BOOL CALLBACK AddBottom(HWND h, LPARAM lp) {
  auto* at = reinterpret_cast<std::pair<HWND, LONG>*>(lp);
  if (GetParent(h) != at->first) return TRUE;
  RECT r;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, at->first, reinterpret_cast<POINT*>(&r), 2);
  at->second = std::max(at->second, r.bottom);
  return TRUE;
}

LONG ContentEnd(HWND page) {
  std::pair<HWND, LONG> at(page, LONG_MIN);
  EnumChildWindows(page, AddBottom, reinterpret_cast<LPARAM>(&at));
  return at.second;
}

// How a section's node leaves the settings page: the section's caption at the top of the visible
// area; or, where the content ends before the caption could get there (`atEnd`), the page scrolled
// as far as it goes, its content ending at the bottom of the visible area, the caption below the
// top.
::testing::AssertionResult ShowsSection(HWND page, const std::string& section, bool atEnd) {
  RECT area, caption;
  GetClientRect(page, &area);
  GetWindowRect(Find(page, section), &caption);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&caption), 2);
  const LONG end = ContentEnd(page);
  if (!atEnd && caption.top == 0) return ::testing::AssertionSuccess();
  if (atEnd && end == area.bottom && caption.top > 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << section << " stands " << caption.top << " px below the top of the visible area, "
                                       << "the content ends " << end - area.bottom << " px below its bottom; wanted: "
                                       << (atEnd ? "the page at its end, the caption below the top" : "the caption at the top");
}

// The tree's selection changed by the program, node after node, every node of the tree, the focus
// left where the program put it. Only a section node scrolls the settings page, to the same place
// each time; every other page change leaves it where it was. When the focus must leave a page that
// went behind, it lands on a control of the page in front that the user sees without scrolling.
TEST_F(CfgKeys, PageChangesLeaveEveryPagesScrollAsItWas) {
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND tree = Find(main_, "tvwMenu");
  const struct {
    const char* node;
    const char* page;     // in front afterwards
    const char* section;  // the caption the node scrolls the settings page to; nullptr: none
    bool atEnd = false;   // the content ends before the caption reaches the top
  } road[] = {
      {"高级", "scbxSetting", "pnlCapAdvanced", true},
      {"用户词库管理", "scbxWordlibMgr", nullptr},
      {"输入法设置", "scbxSetting", nullptr},
      {"双拼编码", "pnlSpdef", nullptr},
      {"输入法设置", "scbxSetting", nullptr},
      {"中文符号输入", "pnlChnsym", nullptr},
      {"特殊字词和短语", "pnlSpewords", nullptr},
      {"输入法版本信息", "scbxVersion", nullptr},
      {"自定义", "scbxVersion", nullptr},
      {"外观", "scbxSetting", "pnlCapVisual", false},
      {"用户词库管理", "scbxWordlibMgr", nullptr},
      {"模糊音", "scbxSetting", "pnlCapFuzzy", false},
      {"输入法版本信息", "scbxVersion", nullptr},
      {"输入法设置", "scbxSetting", nullptr},
      {"功能键", "scbxSetting", "pnlCapFKey", false},
      {"双拼编码", "pnlSpdef", nullptr},
      {"输入设置", "scbxSetting", "pnlCapSetting", false},
      {"特殊字词和短语", "pnlSpewords", nullptr},
      {"输入法设置", "scbxSetting", nullptr},
      {"高级", "scbxSetting", "pnlCapAdvanced", true},
      {"外观", "scbxSetting", "pnlCapVisual", false},
      {"用户词库管理", "scbxWordlibMgr", nullptr},
      {"模糊音", "scbxSetting", "pnlCapFuzzy", false},
  };
  int position = SettingsPosition(main_);
  ASSERT_EQ(0, position);
  std::map<std::string, int> sections;  // where each section's node put the page
  HWND front = Find(main_, "scbxSetting");
  for (const auto& step : road) {
    SCOPED_TRACE(step.node);
    HWND focus = person_->Focus();
    ASSERT_TRUE(SelectTreeItem(tree, step.node));
    ASSERT_TRUE(person_->Settled());
    HWND page = Find(main_, step.page);
    ASSERT_TRUE(IsFront(page));
    if (step.section) {
      EXPECT_TRUE(ShowsSection(page, step.section, step.atEnd));
      position = SettingsPosition(main_);
      if (sections.count(step.section)) {
        EXPECT_EQ(sections[step.section], position) << "not where it went before";
      }
      sections[step.section] = position;
    } else {
      EXPECT_EQ(position, SettingsPosition(main_)) << "the settings page scrolled";
    }
    ASSERT_TRUE(FocusSeen(*person_));
    if (page != front) {
      EXPECT_TRUE(IsChild(page, person_->Focus())) << person_->FocusName() << " is not on the page in front";
      EXPECT_TRUE(InViewOf(page, person_->Focus())) << person_->FocusName() << " lies out of view";
    } else {
      EXPECT_EQ(focus, person_->Focus()) << "the page stayed, and so does the focus";
    }
    front = page;
  }
}

// Typed while a button of the word-library page has the focus, a character whose trail byte is
// the letter a button of the page marks presses nothing and moves nothing; typed in a definition
// editor, it is the character.
TEST_F(CfgKeys, ChineseCharactersTypedOnAButtonPressNothing) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(ShowPage(main_, "用户词库管理", "scbxWordlibMgr"));
  ASSERT_TRUE(person_->Settled());
  // The page's buttons mark K, M, L, C and R. With the focus on the merge button (M) any other
  // letter's button would take the focus when pressed, and the other way round. Down goes round
  // the page's five buttons: twice round is more than enough to reach either.
  for (const char* at : {"btnLexJoin", "btnLexVault"}) {
    for (int i = 0; i < 10 && !SameName(person_->FocusName(), at); ++i) ASSERT_TRUE(person_->Press(VK_DOWN));
    ASSERT_TRUE(FocusOn(*person_, at)) << "Down never reached " << at;
    const Snapshot before = StateOf(main_);
    for (const Typed& t : kTrailLetters) {
      SCOPED_TRACE(::testing::Message() << "on " << at << ": " << t.bytes);
      ASSERT_TRUE(person_->Type(t.c));
      EXPECT_TRUE(FocusOn(*person_, at));
      EXPECT_EQ(main_, GetForegroundWindow()) << "a box or dialog came up";
      EXPECT_EQ(before, StateOf(main_));
    }
  }
  // In a definition editor the characters are text, each whole.
  ASSERT_TRUE(ShowPage(main_, "特殊字词和短语", "pnlSpewords"));
  ASSERT_TRUE(person_->Settled());
  for (int i = 0; i < 4 && !SameName(person_->FocusName(), "mmoSpewords"); ++i) ASSERT_TRUE(person_->Press(VK_TAB));
  ASSERT_TRUE(FocusOn(*person_, "mmoSpewords"));
  const std::string text = Text(Find(main_, "mmoSpewords"));
  for (wchar_t c : {0x6642, 0x767C, 0x9EDE}) ASSERT_TRUE(person_->Type(c));
  EXPECT_EQ("時發點" + text, Text(Find(main_, "mmoSpewords")));
  EXPECT_TRUE(ReadAllValues().empty()) << "nothing was saved";
}

// ---- the mouse

BOOL CALLBACK AddLookingDefault(HWND h, LPARAM lp) {
  if (ClassOf(h) == "Button" && (GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
    reinterpret_cast<std::vector<std::string>*>(lp)->push_back(NameOf(h));
  return TRUE;
}

// The push buttons of the window `root` that wear the default frame.
std::vector<std::string> LookingDefault(HWND root) {
  std::vector<std::string> names;
  EnumChildWindows(root, AddLookingDefault, reinterpret_cast<LPARAM>(&names));
  return names;
}

// With the pointer resting on a closed list of the settings page, the wheel scrolls the page to its
// end and back, and no list the pointer passes over changes its setting, nor does the focus move.
// Picked by the user, the list takes a notch as its next item, the page staying, and OK stores it.
TEST_F(CfgKeys, TheWheelScrollsTheSettingsPageAndChangesOnlyAListTheUserPicked) {
  WriteDword(HKEY_CURRENT_USER, "属性设置保存提示", 0);
  ASSERT_NO_FATAL_FAILURE(Start());
  HWND list = Find(main_, "cbxMaxNCand");
  ASSERT_EQ("5个", Text(list));
  ASSERT_EQ(0, SettingsPosition(main_));
  const std::string focus = person_->FocusName();
  const Snapshot before = StateOf(main_);
  const POINT at = krevtest::MiddleOf(list);
  int end = 0;
  for (int i = 0; i < 400 && (i == 0 || SettingsPosition(main_) != end); ++i) {
    end = SettingsPosition(main_);
    ASSERT_TRUE(person_->Wheel(at, -1));
  }
  EXPECT_GT(end, 1000) << "the page did not scroll down its length";
  // Back to the top in one turn of as many notches.
  ASSERT_TRUE(person_->Wheel(at, end / 24 + 1));
  EXPECT_EQ(0, SettingsPosition(main_));
  EXPECT_EQ(before, StateOf(main_)) << "a control under the pointer changed";
  EXPECT_TRUE(FocusOn(*person_, focus));
  // Picked: a click drops the list open and Esc closes it as it was.
  ASSERT_TRUE(person_->Click(list));
  ASSERT_TRUE(person_->Press(VK_ESCAPE));
  ASSERT_TRUE(FocusOn(*person_, "cbxMaxNCand"));
  ASSERT_EQ("5个", Text(list));
  ASSERT_TRUE(person_->Wheel(krevtest::MiddleOf(list), -1));
  EXPECT_EQ("6个", Text(list));
  EXPECT_EQ(0, SettingsPosition(main_));
  ASSERT_TRUE(person_->Press(VK_RETURN) || !cfg_->Running());
  EXPECT_EQ(0, cfg_->WaitExit());
  EXPECT_EQ(6u, ReadAllValues()["每页最多候选个数"].dword());
}

// The default frame is on the button Enter presses: the push button with the focus, whether a
// click put it there or the user came back to it from a box or another program's window.
TEST_F(CfgKeys, TheDefaultFrameIsOnTheButtonEnterPresses) {
  WriteDword(HKEY_CURRENT_USER, "属性设置保存提示", 0);
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(std::vector<std::string>{"btnOK"}, LookingDefault(main_));
  // 保存 clicked saves, and tells in a box that it made the user word library, which was missing;
  // back from the box the focus is on 保存, and Enter saves again, the window staying.
  ASSERT_TRUE(person_->Click(Find(main_, "btnApply")));
  HWND made = WaitDialog(kWordlibResetCaption);
  ASSERT_TRUE(made) << "no box told of the word library made";
  ASSERT_TRUE(person_->Press(VK_RETURN));
  ASSERT_TRUE(WaitGone(made));
  ASSERT_TRUE(person_->Settled());
  ASSERT_TRUE(FocusOn(*person_, "btnApply"));
  EXPECT_EQ(std::vector<std::string>{"btnApply"}, LookingDefault(main_));
  ASSERT_TRUE(ReadAllValues().count("输入风格"));
  krevtest::DeleteValue(HKEY_CURRENT_USER, krevtest::kSettingsKey, "输入风格");
  ASSERT_TRUE(person_->Press(VK_RETURN));
  EXPECT_TRUE(ReadAllValues().count("输入风格")) << "Enter did not press 保存";
  ASSERT_TRUE(cfg_->Running()) << "Enter pressed 确定";
  // (&C) clicked asks before it resets; answered No, the user is back at (&C), which Enter presses.
  ASSERT_TRUE(ShowPage(main_, "用户词库管理", "scbxWordlibMgr"));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "clicked" : "Enter");
    ASSERT_TRUE(round == 0 ? person_->Click(Find(main_, "btnWLReset")) : person_->Press(VK_RETURN));
    HWND box = WaitDialog(kWordlibResetCaption);
    ASSERT_TRUE(box) << "the reset did not ask";
    ASSERT_TRUE(person_->Click(GetDlgItem(box, IDNO)));
    ASSERT_TRUE(WaitGone(box));
    ASSERT_TRUE(person_->Settled());
    ASSERT_TRUE(FocusOn(*person_, "btnWLReset"));
    EXPECT_EQ(std::vector<std::string>{"btnWLReset"}, LookingDefault(main_));
  }
  // (&M) clicked starts the merge tool, whose window comes in front; back at the window, the
  // focus and the frame are on (&M), and Enter starts the tool once more.
  const std::vector<HWND> before = TopWindows(0, "#32770");
  krevtest::SendClickAt(krevtest::MiddleOf(Find(main_, "btnLexJoin")));
  HWND tool = WaitDialog(kLexjoinCaption);
  ASSERT_TRUE(tool) << "the merge tool did not start";
  ASSERT_TRUE(person_->Front(main_));
  ASSERT_TRUE(person_->Settled());
  ASSERT_TRUE(FocusOn(*person_, "btnLexJoin"));
  EXPECT_EQ(std::vector<std::string>{"btnLexJoin"}, LookingDefault(main_));
  krevtest::SendKey(VK_RETURN);
  EXPECT_TRUE(WaitUntil([&] { return TopWindows(0, "#32770").size() == before.size() + 2; })) << "Enter did not press (&M)";
  for (HWND h : TopWindows(0, "#32770")) {
    if (Text(h) == kLexjoinCaption) PostMessageA(h, WM_COMMAND, IDOK, 0);
  }
}

// ---- minimising and restoring, by each route a shell takes

enum class Route { FormCommand, AppCommand, AppShow, AppRestoreShow, AppActivate };

void Take(Route r, HWND main, HWND app, bool minimise) {
  switch (r) {
    case Route::FormCommand: PostMessageA(main, WM_SYSCOMMAND, minimise ? SC_MINIMIZE : SC_RESTORE, 0); break;
    case Route::AppCommand: PostMessageA(app, WM_SYSCOMMAND, minimise ? SC_MINIMIZE : SC_RESTORE, 0); break;
    case Route::AppShow: ShowWindow(app, minimise ? SW_MINIMIZE : SW_RESTORE); break;
    case Route::AppRestoreShow: ShowWindow(app, minimise ? SW_SHOWMINIMIZED : SW_SHOWNORMAL); break;
    case Route::AppActivate: SetForegroundWindow(app); break;
  }
}

class Restore : public Scenario {};

TEST_F(Restore, EveryRouteLeavesTheProgramAndItsFormInOneState) {
  const struct {
    const char* exe;
    HWND (*wait)(const Program&);
    const char* focus;  // where two Tabs from the start put the focus
  } programs[] = {{"krevcfg.exe", WaitCfgMain, "chkCiAdjustFreq"}, {"kvcfgwiz.exe", WaitWizard, "btnResetDefaultValues"}};
  // Every route to minimise and every route to restore, each taken at least once. Activated in
  // between, a minimised program is in the one state checked below whichever route minimised it, so
  // the route that restores it next meets the same program after each: one round trip per route
  // down, the routes up shared among them, takes every route there is, and each trip starts from
  // what the one before left.
  const struct {
    Route down, up;
  } trips[] = {
      {Route::FormCommand, Route::AppCommand},
      {Route::AppCommand, Route::AppShow},
      {Route::AppShow, Route::AppRestoreShow},
      {Route::AppRestoreShow, Route::AppCommand},
  };
  for (const auto& prog : programs) {
    SCOPED_TRACE(prog.exe);
    Program p(Program::InInstallDir(prog.exe));
    HWND main = prog.wait(p);
    ASSERT_TRUE(main);
    HWND app = GetWindow(main, GW_OWNER);
    ASSERT_TRUE(app);
    Person person(main);
    ASSERT_TRUE(person.PressTimes(VK_TAB, 2));
    ASSERT_TRUE(FocusOn(person, prog.focus));
    for (const auto& trip : trips) {
      SCOPED_TRACE(::testing::Message() << "minimise " << static_cast<int>(trip.down) << ", restore "
                                        << static_cast<int>(trip.up));
      Take(trip.down, main, app, true);
      ASSERT_TRUE(WaitUntil([&] { return IsIconic(app) && !IsWindowVisible(main); }));
      EXPECT_FALSE(IsIconic(main));
      // Activated while minimised, the program stays so: no form shows without the program. The
      // activation has been handled once the program answers; what it posted to itself, once the
      // program has taken a message posted after that.
      Take(Route::AppActivate, main, app, false);
      ASSERT_TRUE(krevtest::Answers(app));
      ASSERT_TRUE(person.Drained());
      EXPECT_TRUE(IsIconic(app));
      EXPECT_FALSE(IsWindowVisible(main));
      Take(trip.up, main, app, false);
      ASSERT_TRUE(WaitUntil([&] {
        return !IsIconic(app) && IsWindowVisible(app) && IsWindowVisible(main) && GetForegroundWindow() == main;
      }));
      ASSERT_TRUE(person.Settled());
      EXPECT_TRUE(FocusOn(person, prog.focus)) << "the focus is back where it was";
    }
  }
}

}  // namespace
}  // namespace e2e
