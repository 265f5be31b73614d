// One backup or restore run: the question, the result boxes, the attribute clearing and what is
// left of the library when a restore fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <utility>

#include "backup_testutil.h"
#include "calls.h"
#include "codec.h"
#include "responder.h"
#include "run.h"
#include "seams.h"
#include "testenv.h"

using krevtest::BoxIcon;
using krevtest::ExpectBox;
using krevtest::ReadFileBytes;
using krevtest::ScratchDir;
using krevtest::WriteFileBytes;

namespace {

// Written as the library before runs, so a failed restore can be told by finding this text
// unchanged.
const std::string kLibrary = "the current user word library";

class RunTest : public ::testing::Test {
 protected:
  lvtest::SettingsValues values;
  ScratchDir dir{"lexvault-run"};
  std::string lib = dir / "perlex.dat";
  std::string backup = dir / "wl.LXB";

  // The shared paths and the message switch are globals of the run. Resetting them here and in
  // TearDown keeps one test's values from reaching the next.
  void SetUp() override {
    values.SetUserWordlib(lib);
    BackupFilePath[0] = '\0';
    WordlibFilePath[0] = '\0';
    ShowMessages = 1;
  }
  void TearDown() override {
    BackupFilePath[0] = '\0';
    WordlibFilePath[0] = '\0';
    ShowMessages = 1;
    // Undoes the attributes that some tests set on the library.
    SetFileAttributesA(lib.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  void SetBackupPath(const std::string& p) { std::strcpy(BackupFilePath, p.c_str()); }
};

// A disk that reports its write error only when the new file is to be put on it.
BOOL WINAPI FailingFlush(HANDLE) {
  SetLastError(ERROR_IO_DEVICE);
  return FALSE;
}

TEST_F(RunTest, ResultBoxesTellSuccessAndFailure) {
  struct Case {
    const char* what;
    int operation;
    bool libraryExists;
    bool backupValid;
    bool flushFails;
    const char* title;
    const char* text;
    BoxIcon icon;
  };
  // Operation 1 is a backup and 0 is a restore. A restore first asks a question, answered Yes
  // here. Every run then shows one OK box with the outcome: information on success, error on
  // failure.
  const Case cases[] = {
      {"backup", 1, true, false, false, kBackupTitle, "备份词库成功。", BoxIcon::Information},
      {"backup of a missing library", 1, false, false, false, kBackupTitle, "备份词库失败。", BoxIcon::Error},
      {"backup whose flush fails", 1, true, false, true, kBackupTitle, "备份词库失败。", BoxIcon::Error},
      {"restore", 0, true, true, false, kRestoreTitle, "恢复词库成功。", BoxIcon::Information},
      {"restore from a damaged backup", 0, true, false, false, kRestoreTitle, "恢复词库失败。", BoxIcon::Error},
      {"restore whose flush fails", 0, true, true, true, kRestoreTitle, "恢复词库失败。", BoxIcon::Error},
  };
  const std::string restored = "library content from the backup";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Called again because each case rewrites the files and the paths.
    SetUp();
    DeleteFileA(lib.c_str());
    if (c.libraryExists) {
      ASSERT_TRUE(WriteFileBytes(lib, kLibrary));
    }
    const std::string oldBackup = c.backupValid ? lvtest::Member(restored) : "old backup";
    ASSERT_TRUE(WriteFileBytes(backup, oldBackup));
    SetBackupPath(backup);
    krevtest::ScopedCall flush(LexVaultCalls.FlushFileBuffers,
                               c.flushFails ? FailingFlush : LexVaultRealCalls.FlushFileBuffers);
    // The boxes are modal, so another thread answers them while RunWordlibOperation blocks.
    auto script = std::async(std::launch::async, [&c]() {
      if (c.operation == 0) lvtest::AnswerBox(kRestoreTitle, IDYES);
      return lvtest::AnswerBox(c.title, IDOK);
    });
    // Once carried out, the run returns 1 whether it succeeded or failed.
    EXPECT_EQ(RunWordlibOperation(c.operation), 1);
    krevtest::SeenWindow box = script.get();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, std::vector<int>{IDOK});
    const bool succeeded = c.icon == BoxIcon::Information;
    if (c.operation) {
      // The old backup survives exactly when the backup failed.
      EXPECT_EQ(ReadFileBytes(backup) == oldBackup, !succeeded);
    } else {
      EXPECT_EQ(ReadFileBytes(lib), succeeded ? restored : kLibrary);
    }
    // Nothing left beside the library or the backup.
    std::vector<std::string> names = lvtest::FolderNames(dir.path());
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected =
        c.libraryExists ? std::vector<std::string>{"perlex.dat", "wl.LXB"} : std::vector<std::string>{"wl.LXB"};
    EXPECT_EQ(names, expected);
    // The run records the library path it resolved from the settings.
    EXPECT_EQ(std::string(WordlibFilePath), lib);
  }
}

TEST_F(RunTest, RestoreQuestionNamesTheFileAndNoDoesNothingButClearAttributes) {
  ASSERT_TRUE(WriteFileBytes(lib, kLibrary));
  ASSERT_TRUE(SetFileAttributesA(lib.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
  // The quotes stay part of the path shown in the question.
  std::string quoted = "\"" + backup + "\"";
  ASSERT_TRUE(WriteFileBytes(backup, lvtest::Member("would replace the library")));
  SetBackupPath(quoted);
  // The question answered No; a box after it would be a second one of the same caption, answered
  // and reported here until the run has returned.
  std::atomic<bool> returned{false};
  auto script = std::async(std::launch::async, [&returned] {
    krevtest::SeenWindow question = lvtest::AnswerBox(kRestoreTitle, IDNO);
    krevtest::NoWindow more("#32770", kRestoreTitle);
    // The watch for a second box lasts until the run has returned, with a one-minute limit.
    krevtest::WaitFor([&] { return returned.load(); }, std::chrono::seconds(60));
    return std::make_pair(question, more.Finish());
  });
  // Declining the question returns 0.
  EXPECT_EQ(RunWordlibOperation(0), 0);
  returned = true;
  auto seen = script.get();
  krevtest::SeenWindow box = seen.first;
  ASSERT_TRUE(box.found);
  EXPECT_EQ(box.text, "从以下词库备份文件中恢复当前用户词库：\n\t" + quoted + "\n\n注意：恢复操作将覆盖当前用户词库！");
  EXPECT_EQ(box.icon, BoxIcon::Question);
  EXPECT_EQ(box.buttons, (std::vector<int>{IDYES, IDNO}));
  EXPECT_EQ(seen.second, "") << "no result box follows";
  EXPECT_EQ(ReadFileBytes(lib), kLibrary);
  // The attributes are cleared even though the answer was No.
  EXPECT_EQ(GetFileAttributesA(lib.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0u);
  EXPECT_EQ(std::string(WordlibFilePath), lib);

  // Yes with the quotes kept: no such file, the library stays.
  auto failed = std::async(std::launch::async, []() {
    lvtest::AnswerBox(kRestoreTitle, IDYES);
    return lvtest::AnswerBox(kRestoreTitle, IDOK);
  });
  // The quoted path names no file, so the restore fails and the library stays as it was.
  EXPECT_EQ(RunWordlibOperation(0), 1);
  EXPECT_EQ(failed.get().text, "恢复词库失败。");
  EXPECT_EQ(ReadFileBytes(lib), kLibrary);
}

TEST_F(RunTest, ReadOnlyLibraryIsRestoredOnlyWhenTheRunResolvedIt) {
  const std::string restored = "restored into a read-only library";
  ASSERT_TRUE(WriteFileBytes(backup, lvtest::Member(restored)));
  // No boxes are shown, so no thread is needed to answer them.
  ShowMessages = 0;

  ASSERT_TRUE(WriteFileBytes(lib, kLibrary));
  ASSERT_TRUE(SetFileAttributesA(lib.c_str(), FILE_ATTRIBUTE_READONLY));
  SetBackupPath(backup);
  // The run cleared the read-only attribute of the library it resolved, so the restore goes
  // through.
  EXPECT_EQ(RunWordlibOperation(0), 1);
  EXPECT_EQ(ReadFileBytes(lib), restored);

  // Given by the caller: used untouched, so the read-only file cannot be replaced.
  std::string given = dir / "given.dat";
  ASSERT_TRUE(WriteFileBytes(given, kLibrary));
  ASSERT_TRUE(SetFileAttributesA(given.c_str(), FILE_ATTRIBUTE_READONLY));
  std::strcpy(WordlibFilePath, given.c_str());
  EXPECT_EQ(RunWordlibOperation(0), 1);
  EXPECT_EQ(ReadFileBytes(given), kLibrary);
  EXPECT_TRUE(GetFileAttributesA(given.c_str()) & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA(given.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(RunTest, SilentRunShowsNoBoxWhateverTheOutcome) {
  ShowMessages = 0;
  ASSERT_TRUE(WriteFileBytes(lib, kLibrary));
  // Watches for any box during both runs; Finish gives an empty text when none appeared.
  krevtest::NoWindow any;
  SetBackupPath(dir / "missing.LXB");
  // A missing backup fails silently but still counts as a run.
  EXPECT_EQ(RunWordlibOperation(0), 1);
  ASSERT_TRUE(WriteFileBytes(backup, lvtest::Member("silently restored")));
  SetBackupPath(backup);
  EXPECT_EQ(RunWordlibOperation(0), 1);
  EXPECT_EQ(any.Finish(), "");
  EXPECT_EQ(ReadFileBytes(lib), "silently restored");
}

HMODULE WINAPI NoLibrary(LPCSTR) { return nullptr; }

TEST_F(RunTest, LibraryPathThatDoesNotFitIsAFailedRun) {
  values.ClearBoth();
  // No shfolder.dll, and a system directory that leaves no room for "perlex.dat".
  krevtest::FakeSystemDir = {"C:\\" + std::string(240, 'w')};
  krevtest::ScopedCall noLibrary(LexVaultCalls.LoadLibraryA, NoLibrary);
  krevtest::ScopedCall longSystemDir(LexVaultCalls.GetSystemDirectoryA, krevtest::FakeSystemDirectory);
  SetBackupPath(backup);
  ASSERT_TRUE(WriteFileBytes(backup, "old backup"));
  // The result box is answered on another thread as soon as it appears.
  auto box = ExpectBox(kBackupTitle, IDOK);
  int result = RunWordlibOperation(1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(box.get().text, "备份词库失败。");
  EXPECT_EQ(ReadFileBytes(backup), "old backup");

  auto restoreBox = ExpectBox(kRestoreTitle, IDOK);
  // Shows the restore failure box alone, without any run.
  EXPECT_EQ(ReportFailedRun(0), 1);
  EXPECT_EQ(restoreBox.get().text, "恢复词库失败。");
}

}  // namespace
