// Where the program finds the user word library and the input method's files.
#include <gtest/gtest.h>

#include <cstring>

#include "backup_testutil.h"
#include "calls.h"
#include "front.h"
#include "locations.h"
#include "seams.h"
#include "testenv.h"

using lvtest::Dword;
using lvtest::SettingsValues;

namespace {

std::string ImeDir() { return krevtest::InstallDir(); }
std::string UserDir() { return krevtest::DefaultUserDataDir(); }

// The buffer is filled with 'x' first, so a result without its ending zero would show as trailing
// x's.
std::string Resolved() {
  char buf[kPathBufferSize];
  std::memset(buf, 'x', sizeof buf);
  ResolveUserWordlibPath(buf);
  return buf;
}

TEST(LocationsTest, RegistryStatesGiveTheUserWordLibrary) {
  SettingsValues values;
  const std::string explicitPath = "D:\\其他\\my lib.dat";
  struct Case {
    const char* what;
    const char* userWordlib;  // nullptr: absent
    std::string same;         // bytes of "使用同一用户词库"; empty: absent
    DWORD sameType;
    std::string expected;
  };
  // A non-empty explicit file wins. Otherwise a machine flag of 1 selects the installation folder,
  // and any other value or a missing flag selects the user data folder. A flag stored in more than
  // four bytes is not taken, and one stored in fewer counts its missing bytes as zero, so
  // "\x01\x00" reads as 1.
  const Case cases[] = {
      {"explicit file wins over the machine flag", explicitPath.c_str(), Dword(1), REG_DWORD, explicitPath},
      {"explicit file alone", explicitPath.c_str(), "", REG_DWORD, explicitPath},
      {"empty explicit file, machine flag 1", "", Dword(1), REG_DWORD, ImeDir() + "perlex.dat"},
      {"machine flag 1", nullptr, Dword(1), REG_DWORD, ImeDir() + "perlex.dat"},
      {"machine flag 0", nullptr, Dword(0), REG_DWORD, UserDir() + "perlex.dat"},
      {"machine flag 2", nullptr, Dword(2), REG_DWORD, UserDir() + "perlex.dat"},
      {"machine flag in 8 bytes", nullptr, Dword(1) + Dword(0), REG_BINARY, UserDir() + "perlex.dat"},
      {"machine flag in 2 bytes counts the rest as zero", nullptr, std::string("\x01\x00", 2), REG_BINARY,
       ImeDir() + "perlex.dat"},
      {"no value at all", nullptr, "", REG_DWORD, UserDir() + "perlex.dat"},
      {"explicit file longer than the buffer counts as absent", nullptr, Dword(1), REG_DWORD, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    values.ClearBoth();
    std::string expected = c.expected;
    if (c.userWordlib) values.SetUserWordlib(c.userWordlib);
    // The empty expectation marks the overlong case. A path of 3 + 300 + 11 = 314 characters is
    // stored, which cannot fit, so the machine flag 1 decides and the installation folder is
    // expected.
    if (expected.empty()) {
      values.SetUserWordlib("C:\\" + std::string(300, 'a') + "\\perlex.dat");
      expected = ImeDir() + "perlex.dat";
    }
    if (!c.same.empty()) values.SetSameWordlib(c.same, c.sameType);
    EXPECT_EQ(Resolved(), expected);
    char viaTable[kPathBufferSize];
    // The same answer must come from the file table, both through its own call and by id.
    EXPECT_EQ(GetUserWordlibFile(viaTable), 1);
    EXPECT_EQ(std::string(viaTable), expected);
    EXPECT_EQ(GetImeFilePath(0, USER_WORDLIB, viaTable), 1);
    EXPECT_EQ(std::string(viaTable), expected);
  }
}

TEST(LocationsTest, ReadSettingsRegValueEndsTextsAndReportsFailures) {
  SettingsValues values;
  char buf[kPathBufferSize];
  std::memset(buf, 'x', sizeof buf);
  // With the value absent, the call returns 0 and still leaves an empty text, not the 'x' filling.
  EXPECT_EQ(krev::ReadSettingsRegValue(1, REG_SZ, sizeof buf, "用户词库文件", buf), 0);
  EXPECT_EQ(buf[0], '\0');

  // A text stored without its ending zero.
  krevtest::WriteRaw(HKEY_CURRENT_USER, "用户词库文件", REG_SZ, "C:\\a.dat");
  std::memset(buf, 'x', sizeof buf);
  // The read adds the ending zero that the registry value lacks.
  EXPECT_EQ(krev::ReadSettingsRegValue(1, REG_SZ, sizeof buf, "用户词库文件", buf), 1);
  EXPECT_STREQ(buf, "C:\\a.dat");

  DWORD v = 7;
  // Eight bytes are stored where four are asked for, so the read fails instead of taking the first
  // four.
  values.SetSameWordlib(Dword(1) + Dword(1), REG_BINARY);
  EXPECT_EQ(krev::ReadSettingsRegValue(0, REG_DWORD, sizeof v, "使用同一用户词库", &v), 0);
}

// Stand-ins for the platform where it cannot fail on demand.
const char* g_folder = nullptr;
HRESULT g_folderResult = S_OK;
int g_loads = 0;

// Any folder id or flags other than the expected ones give E_INVALIDARG, so a changed request ends
// in the fallback and fails the test. The text is copied even when g_folderResult is an error.
HRESULT WINAPI FakeGetFolderPath(HWND, int csidl, HANDLE, DWORD flags, LPSTR out) {
  if (csidl != 0x801A || flags != 0) return E_INVALIDARG;
  std::strcpy(out, g_folder);
  return g_folderResult;
}
HMODULE WINAPI NoLibrary(LPCSTR) { return nullptr; }
HMODULE WINAPI RealLibraryCounted(LPCSTR name) {
  ++g_loads;
  return LoadLibraryA(name);
}
FARPROC WINAPI NoFunction(HMODULE, LPCSTR) { return nullptr; }
FARPROC WINAPI FakeFunction(HMODULE, LPCSTR name) {
  return std::strcmp(name, "SHGetFolderPathA") == 0 ? reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(FakeGetFolderPath))
                                                     : nullptr;
}

TEST(LocationsTest, UserDataDirFallsBackToTheImeDirWithoutShfolder) {
  SettingsValues values;
  krevtest::ScopedCalls seams(LexVaultCalls);
  char buf[kPathBufferSize];

  // Each step removes one link in turn: no library, then no function, then a function that fails.
  // Each time the call returns 0 and gives the installation folder.
  LexVaultCalls.LoadLibraryA = NoLibrary;
  EXPECT_EQ(GetUserDataDir(buf), 0);
  EXPECT_EQ(std::string(buf), ImeDir());
  EXPECT_EQ(Resolved(), ImeDir() + "perlex.dat");

  LexVaultCalls.LoadLibraryA = RealLibraryCounted;
  LexVaultCalls.GetProcAddress = NoFunction;
  EXPECT_EQ(GetUserDataDir(buf), 0);
  EXPECT_EQ(std::string(buf), ImeDir());

  LexVaultCalls.GetProcAddress = FakeFunction;
  g_folder = "C:\\somewhere";
  g_folderResult = E_FAIL;
  EXPECT_EQ(GetUserDataDir(buf), 0);
  EXPECT_EQ(std::string(buf), ImeDir());

  g_folderResult = S_OK;
  EXPECT_EQ(GetUserDataDir(buf), 1);
  EXPECT_STREQ(buf, "C:\\somewhere\\VARDEKO\\");

  // A folder that leaves no room for the rest is never cut into another path.
  std::string longFolder = "C:\\" + std::string(252, 'f');
  // 255 characters plus the nine of "\VARDEKO\" exceed the buffer, so everything built on this
  // folder comes out empty.
  g_folder = longFolder.c_str();
  GetUserDataDir(buf);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(Resolved(), "");
  EXPECT_EQ(GetUserWordlibFile(buf), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(GetImeFilePath(1, INTAKE_LOG, buf), 0);
  EXPECT_STREQ(buf, "");

  // The real library, loaded and freed on each call.
  LexVaultCalls.GetProcAddress = LexVaultRealCalls.GetProcAddress;
  // The counting loader shows the library is loaded anew on each of the two calls.
  g_loads = 0;
  EXPECT_EQ(GetUserDataDir(buf), 1);
  EXPECT_EQ(GetUserDataDir(buf), 1);
  EXPECT_EQ(g_loads, 2);
  EXPECT_EQ(std::string(buf), UserDir());
}

TEST(LocationsTest, FileTableJoinsEachNameWithItsBase) {
  SettingsValues values;
  const char* names[] = {"kvengine.exe", "krevcfg.exe", "vardekosp.ini", "punctdef.ini", "phrasedef.ini",
                         "vardeko.chm",  "baselex.dat", nullptr,         "qmtab.dat",    "glyphrank.dat",
                         "glyphmem.dat", "vardekosp.ksc", "intake.log",  "lexvault.exe", "zorvask.exe"};
  char buf[kPathBufferSize];
  // Ids 0 to 14 make up the table. Id 7 has no fixed name and is the user word library, which with
  // no settings lies in the user data folder even from base 0.
  for (int id = 0; id <= 14; ++id) {
    SCOPED_TRACE(id);
    std::string name = names[id] ? names[id] : "perlex.dat";
    EXPECT_EQ(GetImeFilePath(0, id, buf), 1);
    EXPECT_EQ(std::string(buf), (names[id] ? ImeDir() : UserDir()) + name);
    EXPECT_EQ(GetImeFilePath(1, id, buf), 1);
    EXPECT_EQ(std::string(buf), UserDir() + name);
  }
  // An id outside the table fails but leaves the base folder in the buffer.
  for (int id : {15, -1, 1000}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(GetImeFilePath(0, id, buf), 0);
    EXPECT_EQ(std::string(buf), ImeDir());
    EXPECT_EQ(GetImeFilePath(1, id, buf), 0);
    EXPECT_EQ(std::string(buf), UserDir());
  }
  GetSystemImeDir(buf);
  EXPECT_EQ(std::string(buf), ImeDir());
}

TEST(LocationsTest, OverlongSystemDirectoryGivesNoPathAndNoHelpAddress) {
  krevtest::ScopedCall systemDir(LexVaultCalls.GetSystemDirectoryA, krevtest::FakeSystemDirectory);
  char buf[kPathBufferSize];
  struct Case {
    size_t length;
    bool imeDir;
    bool help;
  };
  // "\IME\VARDEKO\" adds 13 bytes, "vardeko.chm::/270-词库的备份和恢复.htm" 38 more (GBK).
  const Case cases[] = {{200, true, true}, {208, true, true}, {209, true, false}, {246, true, false}, {247, false, false},
                        {300, false, false}};
  // 208 + 13 + 38 = 259 bytes leave room for the ending zero, while 209 does not. The folder alone
  // stops fitting at 247, since 247 + 13 = 260.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // The length counts the "C:\" too.
    std::string dir = "C:\\" + std::string(c.length - 3, 's');
    krevtest::FakeSystemDir = {dir};
    GetSystemImeDir(buf);
    EXPECT_EQ(std::string(buf), c.imeDir ? dir + "\\IME\\VARDEKO\\" : "");
    EXPECT_EQ(BuildHelpAddress(buf), c.help);
    EXPECT_EQ(std::string(buf), c.help ? dir + "\\IME\\VARDEKO\\vardeko.chm::/270-词库的备份和恢复.htm" : "");
  }
}

}  // namespace
