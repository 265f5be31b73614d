// The krevset.dll stand-in's word-library generation run in-process, where its platform calls can
// fail on demand: the user's library is replaced by the whole system library, or stays byte for byte
// as it was, with nothing left beside it.
#include "krevlib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folders.h"
#include "seams.h"
#include "testenv.h"

using krevtest::FileExists;
using krevtest::FolderNames;
using krevtest::ReadFileBytes;
using krevtest::ScratchDir;
using krevtest::WriteFileBytes;

namespace {

// The user's own words, in GBK, which a failed reset must not lose.
const std::string kUserLibrary = "KREVLEX 1\r\n青岚\tqing'lan\r\n自造词\tzi'zao'ci\r\n";

// A system library of every byte value, over several chunks of the copy and not a whole number of
// them.
std::string LargeSystemLibrary() {
  std::string bytes = "KREVLEX 1\r\n";
  // Appends bytes i*7 % 256 after the 11-byte header until the total reaches 204817. Because 7 and
  // 256 share no factor, every byte value appears once in each run of 256: i = 0, 1 and 37 give 0,
  // 7 and 3.
  for (size_t i = 0; bytes.size() < 200 * 1024 + 17; ++i) bytes += static_cast<char>(i * 7 % 256);
  return bytes;
}

// None means no call is made to fail.
enum class Step { None, Read, Write, Flush };

// Which call of which step fails, and how many calls each step has had.
struct StepScript {
  Step fails = Step::None;
  int atCall = 0;
  int reads = 0, writes = 0, flushes = 0;
};
// Global because the scripted calls are plain function pointers with no context of their own. Each
// run resets it before calling the generator.
StepScript g_script;

BOOL WINAPI ScriptedRead(HANDLE h, LPVOID data, DWORD size, LPDWORD got, LPOVERLAPPED ov) {
  // Counts every read before comparing, so atCall counts from 1 and an atCall of 0 never fails.
  // The count keeps rising past the failing call.
  if (++g_script.reads == g_script.atCall && g_script.fails == Step::Read) {
    *got = 0;
    SetLastError(ERROR_IO_DEVICE);
    return FALSE;
  }
  // Any call that is not the scripted one goes to the real ReadFile.
  return ::ReadFile(h, data, size, got, ov);
}

BOOL WINAPI ScriptedWrite(HANDLE h, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED ov) {
  if (++g_script.writes == g_script.atCall && g_script.fails == Step::Write) {
    *written = 0;
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  return ::WriteFile(h, data, size, written, ov);
}

BOOL WINAPI ScriptedFlush(HANDLE h) {
  if (++g_script.flushes == g_script.atCall && g_script.fails == Step::Flush) {
    SetLastError(ERROR_IO_DEVICE);
    return FALSE;
  }
  return ::FlushFileBuffers(h);
}

class GenerateTest : public ::testing::Test {
 protected:
  // Routes the generator's reads, writes and flushes through the scripted versions above, which
  // count each call.
  void SetUp() override {
    calls_.ReadFile = ScriptedRead;
    calls_.WriteFile = ScriptedWrite;
    calls_.FlushFileBuffers = ScriptedFlush;
    g_script = StepScript();
  }
  // The user library as it was before the run (`present`: kUserLibrary, else none), and nothing
  // beside it.
  void ExpectUntouched(bool present) {
    // `present` says whether a user library existed before the run.
    if (present) {
      EXPECT_EQ(kUserLibrary, ReadFileBytes(target_));
    } else {
      EXPECT_FALSE(FileExists(target_));
    }
    // Only perlex.dat, or nothing at all, may remain in the user folder. Anything else beside it
    // fails the check.
    EXPECT_EQ(present ? std::vector<std::string>{"perlex.dat"} : std::vector<std::string>{},
              FolderNames(userDir_.path()));
  }

  krevtest::ScopedCalls<krevset::TKrevsetCalls> guard_{krevset::KrevsetCalls};
  krevset::TKrevsetCalls& calls_ = krevset::KrevsetCalls;
  ScratchDir installDir_{"krevgen-install"};
  ScratchDir userDir_{"krevgen-user"};
  // Members are initialised in declaration order, so installDir_ and userDir_ must come before the
  // paths built from them.
  std::string source_ = installDir_ / "baselex.dat";
  std::string target_ = userDir_ / "perlex.dat";
};

TEST_F(GenerateTest, ReplacesTheLibraryWithTheWholeSystemOne) {
  // Checks a multi-chunk library and an empty one, each over an existing user library and over
  // none.
  for (const std::string& system : {LargeSystemLibrary(), std::string()}) {
    for (bool present : {true, false}) {
      SCOPED_TRACE(std::to_string(system.size()) + (present ? " bytes over a library" : " bytes, no library yet"));
      ASSERT_TRUE(WriteFileBytes(source_, system));
      // The result is ignored, since the file may not exist yet.
      DeleteFileA(target_.c_str());
      if (present) {
        ASSERT_TRUE(WriteFileBytes(target_, kUserLibrary));
      }
      // Resets the counters so that the flush count below covers only this run.
      g_script = StepScript();
      EXPECT_TRUE(krevset::GenerateUserWordlib(source_, target_, ""));
      EXPECT_TRUE(ReadFileBytes(target_) == system) << "not the system library byte for byte";
      EXPECT_EQ(1, g_script.flushes) << "not put on the disk before it replaced the library";
      EXPECT_EQ(std::vector<std::string>{"perlex.dat"}, FolderNames(userDir_.path()));
      // The system library must be left as it was.
      EXPECT_EQ(system, ReadFileBytes(source_));
    }
  }
}

TEST_F(GenerateTest, AnyStepThatFailsLeavesTheLibraryAsItWas) {
  enum class Source { Readable, Missing, HeldByAnotherProgram };
  const struct {
    const char* what;
    Source source;
    Step fails;
    int atCall;
  } cases[] = {
      {"the first write", Source::Readable, Step::Write, 1},
      {"a write part way", Source::Readable, Step::Write, 3},
      {"the flush", Source::Readable, Step::Flush, 1},
      {"a read part way", Source::Readable, Step::Read, 2},
      {"no system library", Source::Missing, Step::None, 0},
      {"a system library another program holds", Source::HeldByAnotherProgram, Step::None, 0},
  };
  for (const auto& c : cases) {
    for (bool present : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (present ? ", over a library" : ", no library yet"));
      DeleteFileA(source_.c_str());
      if (c.source != Source::Missing) {
        ASSERT_TRUE(WriteFileBytes(source_, LargeSystemLibrary()));
      }
      DeleteFileA(target_.c_str());
      if (present) {
        ASSERT_TRUE(WriteFileBytes(target_, kUserLibrary));
      }
      HANDLE holder = INVALID_HANDLE_VALUE;
      if (c.source == Source::HeldByAnotherProgram) {
        // Share mode 0 holds the file exclusively, so the generator cannot open it while the
        // handle stays open.
        holder = CreateFileA(source_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, holder);
      }
      g_script = StepScript();
      g_script.fails = c.fails;
      g_script.atCall = c.atCall;
      EXPECT_FALSE(krevset::GenerateUserWordlib(source_, target_, ""));
      // Closes the handle only after the call, so the generator never sees the file free.
      if (holder != INVALID_HANDLE_VALUE) CloseHandle(holder);
      // Picks the counter of the step meant to fail. For Step::None it reads flushes, but that
      // value is not checked.
      const int reached = c.fails == Step::Read    ? g_script.reads
                          : c.fails == Step::Write ? g_script.writes
                                                   : g_script.flushes;
      if (c.fails != Step::None) {
        // If the step meant to fail is never reached, the run fails for another reason, and the
        // case would not test what its name says.
        EXPECT_EQ(c.atCall, reached) << "the step meant to fail was not reached";
      }
      ExpectUntouched(present);
    }
  }
}

}  // namespace
