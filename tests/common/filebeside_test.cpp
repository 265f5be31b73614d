// The one way the programs replace a file (the settings centre's editors, LexVault's codec, the
// krevset.dll stand-in): what it refuses before anything is written, that the target changes only on
// a commit that succeeds, with the new content put on the disk first, and that nothing is ever left
// beside it.
#include "filebeside.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "folders.h"
#include "testenv.h"

using krev::NewFileBeside;
using krevtest::FileExists;
using krevtest::FolderNames;
using krevtest::ReadFileBytes;
using krevtest::ScratchDir;
using krevtest::WriteFileBytes;

namespace {

const std::string kOld = "the file as it was";

// Another program's handle on a file, closed when the object goes.
class Holder {
 public:
  Holder(const std::string& path, DWORD share)
      : h_(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~Holder() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  bool held() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

TEST(NewFileBeside, RefusesATargetThatCannotBeReplacedBeforeWritingAnything) {
  ScratchDir dir("beside");
  const std::string file = dir / "词库.dat";
  const std::string sub = dir / "sub";
  ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  struct Case {
    const char* what;
    std::string target;
    std::function<bool()> prepare;  // false: the case could not be set up
    bool opens;
  } cases[] = {
      {"a file", file, [] { return true; }, true},
      {"no file yet", dir / "新.dat", [] { return true; }, true},
      {"read-only", file, [&] { return SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY) != 0; }, false},
      {"a directory", sub, [] { return true; }, false},
      {"a folder that does not exist", dir / "missing\\x.dat", [] { return true; }, false},
      {"the null device", "NUL", [] { return true; }, false},
      {"an empty path", "", [] { return true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFileBytes(file, kOld));
    ASSERT_TRUE(c.prepare());
    const std::vector<std::string> before = FolderNames(dir.path());
    {
      NewFileBeside replacement;
      EXPECT_EQ(c.opens, replacement.Open(c.target));
      EXPECT_EQ(c.opens, replacement.IsOpen());
      if (c.opens) {
        EXPECT_EQ(dir.path(), replacement.NewPath().substr(0, dir.path().size()));
        EXPECT_TRUE(FileExists(replacement.NewPath()));
      }
    }
    EXPECT_EQ(before, FolderNames(dir.path())) << "left beside the target";
    EXPECT_EQ(kOld, ReadFileBytes(file));
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  EXPECT_TRUE(FolderNames(sub).empty());
}

TEST(NewFileBeside, RefusesAFileHeldWithoutSharingForWriting) {
  ScratchDir dir("beside");
  const std::string file = dir / "held.ini";
  ASSERT_TRUE(WriteFileBytes(file, kOld));
  const struct {
    DWORD share;
    bool opens;
  } cases[] = {
      {FILE_SHARE_READ, false},
      {FILE_SHARE_READ | FILE_SHARE_DELETE, false},
      {FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.share);
    Holder holder(file, c.share);
    ASSERT_TRUE(holder.held());
    NewFileBeside replacement;
    EXPECT_EQ(c.opens, replacement.Open(file));
    replacement.Abandon();
    EXPECT_EQ(std::vector<std::string>{"held.ini"}, FolderNames(dir.path()));
  }
  EXPECT_EQ(kOld, ReadFileBytes(file));
}

// Paths of 258 and 259 characters are replaced; one of 260, the system's path limit, is refused.
TEST(NewFileBeside, PathsUpToTheLimit) {
  krevtest::LongFolder folder(240);
  ASSERT_TRUE(folder.made());
  for (size_t length : {MAX_PATH - 2, MAX_PATH - 1, MAX_PATH}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - folder.path().size() - 1 - 4, 'n') + ".dat";
    const std::string target = folder.path() + "\\" + name;
    ASSERT_EQ(length, target.size());
    const bool fits = length < MAX_PATH;
    for (int round = 0; round < 2; ++round) {  // the first creates the file, the second replaces it
      NewFileBeside replacement;
      ASSERT_EQ(fits, replacement.Open(target));
      if (!fits) break;
      EXPECT_EQ(target.size(), replacement.NewPath().size());
      const std::string content = "round " + std::to_string(round);
      ASSERT_TRUE(replacement.Write(content.data(), static_cast<DWORD>(content.size())));
      EXPECT_EQ(NewFileBeside::Result::Replaced, replacement.Commit());
      EXPECT_EQ(content, ReadFileBytes(target));
    }
    EXPECT_EQ(fits ? std::vector<std::string>{name} : std::vector<std::string>{}, FolderNames(folder.path()));
    DeleteFileA(target.c_str());
  }
}

int g_calls = 0;

// Writes one byte a call.
BOOL WINAPI ByteByByte(HANDLE h, LPCVOID data, DWORD, LPDWORD written, LPOVERLAPPED ov) {
  ++g_calls;
  return WriteFile(h, data, 1, written, ov);
}
// Fails as a full disk does.
BOOL WINAPI DiskFull(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
  *written = 0;
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}
// Says it succeeded but writes nothing.
BOOL WINAPI WritesNothing(HANDLE, LPCVOID, DWORD, LPDWORD written, LPOVERLAPPED) {
  *written = 0;
  return TRUE;
}

class ReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WriteFileBytes(target, kOld)); }
  // The target as it was, and nothing beside it.
  void ExpectUntouched() {
    EXPECT_EQ(kOld, ReadFileBytes(target));
    EXPECT_EQ(std::vector<std::string>{"punctdef.ini"}, FolderNames(dir.path()));
  }
  ScratchDir dir{"beside"};
  std::string target = dir / "punctdef.ini";
};

TEST_F(ReplaceTest, TheTargetChangesOnlyWhenTheCommitSucceeds) {
  for (const std::string& content : {std::string("新的内容\r\n"), std::string()}) {
    SCOPED_TRACE(content.size());
    NewFileBeside replacement;
    ASSERT_TRUE(replacement.Open(target));
    ASSERT_TRUE(replacement.Write(content.data(), static_cast<DWORD>(content.size())));
    EXPECT_EQ(kOld, ReadFileBytes(target)) << "replaced before the commit";
    EXPECT_EQ(NewFileBeside::Result::Replaced, replacement.Commit());
    EXPECT_FALSE(replacement.IsOpen());
    EXPECT_EQ(content, ReadFileBytes(target));
    EXPECT_EQ(std::vector<std::string>{"punctdef.ini"}, FolderNames(dir.path()));
    ASSERT_TRUE(WriteFileBytes(target, kOld));
  }
}

TEST_F(ReplaceTest, WhatIsNotCommittedIsDeleted) {
  {
    NewFileBeside replacement;
    ASSERT_TRUE(replacement.Open(target));
    ASSERT_TRUE(replacement.Write("half", 4));
  }
  ExpectUntouched();

  NewFileBeside abandoned;
  ASSERT_TRUE(abandoned.Open(target));
  abandoned.Abandon();
  EXPECT_FALSE(abandoned.IsOpen());
  ExpectUntouched();
  // Opening again gives up the file still held.
  ASSERT_TRUE(abandoned.Open(target));
  const std::string first = abandoned.NewPath();
  ASSERT_TRUE(abandoned.Open(target));
  EXPECT_EQ(first, abandoned.NewPath()) << "the first name was not freed";
  abandoned.Abandon();
  ExpectUntouched();
}

TEST_F(ReplaceTest, MovedToAnotherObjectTheFileGoesWithIt) {
  NewFileBeside second;
  {
    NewFileBeside first;
    ASSERT_TRUE(first.Open(target));
    ASSERT_TRUE(first.Write("moved", 5));
    second = std::move(first);
    EXPECT_FALSE(first.IsOpen());
  }
  ASSERT_TRUE(second.IsOpen());
  EXPECT_EQ(NewFileBeside::Result::Replaced, second.Commit());
  EXPECT_EQ("moved", ReadFileBytes(target));
}

TEST_F(ReplaceTest, WritesGoOnAfterAShortOneAndFailWhenNothingIsWritten) {
  {
    g_calls = 0;
    NewFileBeside replacement;
    ASSERT_TRUE(replacement.Open(target));
    EXPECT_TRUE(replacement.Write("abcd", 4, ByteByByte));
    EXPECT_EQ(4, g_calls);
    EXPECT_EQ(NewFileBeside::Result::Replaced, replacement.Commit());
    EXPECT_EQ("abcd", ReadFileBytes(target));
    ASSERT_TRUE(WriteFileBytes(target, kOld));
  }
  for (NewFileBeside::WriteCall failing : {DiskFull, WritesNothing}) {
    NewFileBeside replacement;
    ASSERT_TRUE(replacement.Open(target));
    EXPECT_FALSE(replacement.Write("abcd", 4, failing));
  }
  ExpectUntouched();
  NewFileBeside closed;
  EXPECT_FALSE(closed.Write("abcd", 4)) << "written with no file open";
}

TEST_F(ReplaceTest, AFailedCloseOrMoveLeavesTheTarget) {
  {
    NewFileBeside replacement;
    ASSERT_TRUE(replacement.Open(target));
    ASSERT_TRUE(replacement.Write("new", 3));
    // A folder put in the target's place after the new file was opened: nothing moves over it.
    ASSERT_TRUE(DeleteFileA(target.c_str()));
    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    EXPECT_EQ(NewFileBeside::Result::NotMoved, replacement.Commit());
    EXPECT_NE(DWORD(ERROR_SUCCESS), replacement.Error());
    EXPECT_EQ(std::vector<std::string>{"punctdef.ini"}, FolderNames(dir.path())) << "the new file left";
    EXPECT_TRUE(FolderNames(target).empty());
    ASSERT_TRUE(RemoveDirectoryA(target.c_str()));
    ASSERT_TRUE(WriteFileBytes(target, kOld));
  }
  {
    NewFileBeside replacement;
    ASSERT_TRUE(replacement.Open(target));
    ASSERT_TRUE(replacement.Write("new", 3));
    // A handle the system will not close. (Closing it behind the object's back instead would let
    // another thread's new handle take its number before the object's close.)
    const HANDLE h = replacement.Handle();
    ASSERT_TRUE(SetHandleInformation(h, HANDLE_FLAG_PROTECT_FROM_CLOSE, HANDLE_FLAG_PROTECT_FROM_CLOSE));
    EXPECT_EQ(NewFileBeside::Result::NotClosed, replacement.Commit());
    EXPECT_NE(DWORD(ERROR_SUCCESS), replacement.Error());
    EXPECT_EQ(kOld, ReadFileBytes(target));
    // The new file is deleted although it is still open; it goes with the handle.
    ASSERT_TRUE(SetHandleInformation(h, HANDLE_FLAG_PROTECT_FROM_CLOSE, 0));
    ASSERT_TRUE(CloseHandle(h));
  }
  ExpectUntouched();
  NewFileBeside never;
  EXPECT_EQ(NewFileBeside::Result::NotClosed, never.Commit());
  EXPECT_EQ(DWORD(ERROR_INVALID_HANDLE), never.Error());
  ExpectUntouched();
}

// What the flush found when Commit called it, so that the order of the steps shows: the new file
// still open and holding its whole content (written before, closed after), the target not yet
// replaced (moved after).
struct FlushScript {
  bool fails = false;
  bool holdNewFile = false;  // another program opens the new file, without sharing it for deletion
  HANDLE holder = INVALID_HANDLE_VALUE;
  int calls = 0;
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::string newContent;     // the new file as another reader finds it then
  LARGE_INTEGER size = {};    // its size through the handle flushed
  std::string targetContent;  // the target then
  std::string newPath, target;
};
FlushScript g_flush;

// FlushFileBuffers that records what it finds, then flushes, or fails as a disk that reports its
// write error only when asked to put the data on it.
BOOL WINAPI ScriptedFlush(HANDLE h) {
  ++g_flush.calls;
  g_flush.handle = h;
  g_flush.newContent = ReadFileBytes(g_flush.newPath);
  if (!GetFileSizeEx(h, &g_flush.size)) g_flush.size.QuadPart = -1;
  g_flush.targetContent = ReadFileBytes(g_flush.target);
  if (g_flush.holdNewFile) {
    g_flush.holder = CreateFileA(g_flush.newPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
  }
  if (g_flush.fails) {
    SetLastError(ERROR_IO_DEVICE);
    return FALSE;
  }
  return ::FlushFileBuffers(h);
}

TEST_F(ReplaceTest, TheNewFileIsFlushedWhileOpenBeforeItReplacesTheTarget) {
  const std::string content = "新的内容, flushed before it is moved";
  NewFileBeside replacement;
  ASSERT_TRUE(replacement.Open(target));
  ASSERT_TRUE(replacement.Write(content.data(), static_cast<DWORD>(content.size())));
  g_flush = FlushScript();
  g_flush.newPath = replacement.NewPath();
  g_flush.target = target;
  const HANDLE handle = replacement.Handle();
  EXPECT_EQ(NewFileBeside::Result::Replaced, replacement.Commit(ScriptedFlush));
  EXPECT_EQ(1, g_flush.calls);
  EXPECT_EQ(handle, g_flush.handle) << "another handle flushed";
  EXPECT_EQ(content, g_flush.newContent) << "flushed before the last write";
  EXPECT_EQ(static_cast<LONGLONG>(content.size()), g_flush.size.QuadPart) << "flushed after the close";
  EXPECT_EQ(kOld, g_flush.targetContent) << "the target replaced before the flush";
  EXPECT_EQ(content, ReadFileBytes(target));
  EXPECT_EQ(std::vector<std::string>{"punctdef.ini"}, FolderNames(dir.path()));
}

// A flush that fails is a failed commit: the new content may never reach the disk.
TEST_F(ReplaceTest, AFailedFlushLeavesTheTarget) {
  const struct {
    const char* what;
    bool targetThere;
  } cases[] = {{"a file to replace", true}, {"no file yet", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.targetThere) {
      ASSERT_TRUE(DeleteFileA(target.c_str()));
    }
    NewFileBeside replacement;
    ASSERT_TRUE(replacement.Open(target));
    ASSERT_TRUE(replacement.Write("new", 3));
    g_flush = FlushScript();
    g_flush.fails = true;
    g_flush.newPath = replacement.NewPath();
    g_flush.target = target;
    EXPECT_EQ(NewFileBeside::Result::NotFlushed, replacement.Commit(ScriptedFlush));
    EXPECT_EQ(1, g_flush.calls);
    EXPECT_FALSE(replacement.IsOpen());
    if (c.targetThere) {
      ExpectUntouched();
    } else {
      EXPECT_TRUE(FolderNames(dir.path()).empty()) << "something left at or beside the target";
    }
  }
}

// The error of a failed commit is the failing step's, not what the clean-up after it left: here the
// clean-up cannot delete the new file, which another program holds, and fails with an error of its
// own. That file then stays beside the target, which keeps its content.
TEST_F(ReplaceTest, AFailedCommitGivesTheErrorOfTheStepThatFailed) {
  NewFileBeside replacement;
  ASSERT_TRUE(replacement.Open(target));
  ASSERT_TRUE(replacement.Write("new", 3));
  g_flush = FlushScript();
  g_flush.fails = true;
  g_flush.holdNewFile = true;
  g_flush.newPath = replacement.NewPath();
  g_flush.target = target;
  EXPECT_EQ(NewFileBeside::Result::NotFlushed, replacement.Commit(ScriptedFlush));
  ASSERT_NE(INVALID_HANDLE_VALUE, g_flush.holder);
  EXPECT_EQ(DWORD(ERROR_IO_DEVICE), replacement.Error());
  EXPECT_TRUE(FileExists(g_flush.newPath)) << "the clean-up did not fail: nothing shows whose error is given";
  CloseHandle(g_flush.holder);
  DeleteFileA(g_flush.newPath.c_str());
  ExpectUntouched();

  // The same object after a commit that succeeds.
  ASSERT_TRUE(replacement.Open(target));
  ASSERT_TRUE(replacement.Write("new", 3));
  EXPECT_EQ(NewFileBeside::Result::Replaced, replacement.Commit());
  EXPECT_EQ(DWORD(ERROR_SUCCESS), replacement.Error());
  EXPECT_EQ("new", ReadFileBytes(target));
}

// The codec refuses a source that is its own target; for that it needs the target's identity
// from the moment it opens the new file.
TEST_F(ReplaceTest, GivesTheIdentityOfTheTarget) {
  NewFileBeside replacement;
  ASSERT_TRUE(replacement.Open(target));
  std::string upper = target;
  CharUpperA(&upper[0]);
  HANDLE h = CreateFileA(upper.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  EXPECT_TRUE(krev::SameFile(replacement.TargetId(), krev::IdOfHandle(h, upper)));
  CloseHandle(h);
  EXPECT_FALSE(krev::SameFile(replacement.TargetId(), krev::IdOfHandle(replacement.Handle(), replacement.NewPath())));

  // No file there yet: its full path alone, which names the file once it is there.
  const std::string later = dir / "later.dat";
  NewFileBeside creation;
  ASSERT_TRUE(creation.Open(later));
  const krev::FileId none = creation.TargetId();
  EXPECT_FALSE(none.indexed);
  EXPECT_EQ(later, none.fullPath);
  ASSERT_TRUE(creation.Write("x", 1));
  ASSERT_EQ(NewFileBeside::Result::Replaced, creation.Commit());
  h = CreateFileA(later.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, h);
  EXPECT_TRUE(krev::SameFile(none, krev::IdOfHandle(h, later)));
  CloseHandle(h);
}

}  // namespace
