// The backup file and its codec: layout, the restore's member checks, the missing-source lookup,
// GZIP options, and that a failed run changes nothing at its target.
#include <io.h>

#include <csignal>

#include <gtest/gtest.h>

#include "backup_testutil.h"
#include "calls.h"
#include "codec.h"
#include "seams.h"
#include "testenv.h"

using krevtest::FileExists;
using krevtest::ReadFileBytes;
using krevtest::ScratchDir;
using krevtest::WriteFileBytes;
using lvtest::Member;
using lvtest::MemberFields;

namespace {

// Written into the target before each restore, so a failed run can be told by finding this text
// still in place.
const std::string kOldLibrary = "the word library as it was before the run";

// Each test gets its own scratch folder holding the library perlex.dat and the backup wl.LXB.
// After the runs the folder is compared by name, so a leftover new file shows up as a failure.
class CodecTest : public ::testing::Test {
 protected:
  ScratchDir dir{"lexvault-codec"};
  std::string lib = dir / "perlex.dat";
  std::string backup = dir / "wl.LXB";

  // Only these names may be in the folder: nothing stray beside the target.
  void ExpectOnly(std::vector<std::string> names) {
    // Both lists are sorted so the comparison ignores the order in which the folder listing
    // returns names.
    std::vector<std::string> seen = lvtest::FolderNames(dir.path());
    std::sort(seen.begin(), seen.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(seen, names);
  }
};

// An empty library gives a 10-byte header, the 11 bytes of the name with its zero, the two bytes
// of an empty compressed block and an 8-byte trailer whose CRC-32 and length are both zero: 10 +
// 11 + 2 + 8 = 31.
TEST_F(CodecTest, EmptyLibraryGivesThe31ByteBackupAndRestoresEmpty) {
  ASSERT_TRUE(WriteFileBytes(lib, ""));
  // The header's four time bytes after the flags come from this modification time, lowest byte
  // first, so the expected bytes can be fixed in advance.
  ASSERT_TRUE(lvtest::SetUnixMTime(lib, 0x5E0D4A25));
  ASSERT_EQ(CompressFileTo(lib.c_str(), backup.c_str()), 0);
  const std::string expected("\x1f\x8b\x08\x08\x25\x4a\x0d\x5e\x00\x0b"
                             "perlex.dat\x00"
                             "\x03\x00"
                             "\x00\x00\x00\x00\x00\x00\x00\x00",
                             31);
  EXPECT_EQ(ReadFileBytes(backup), expected);

  // The restore must replace non-empty content with an empty file, not leave the old bytes in
  // place.
  ASSERT_TRUE(WriteFileBytes(lib, kOldLibrary));
  EXPECT_EQ(DecompressFileTo(backup.c_str(), lib.c_str()), 0);
  EXPECT_TRUE(FileExists(lib));
  EXPECT_EQ(ReadFileBytes(lib), "");
  ExpectOnly({"perlex.dat", "wl.LXB"});
}

TEST_F(CodecTest, LargeLibraryRoundTripsAcrossManyChunksAndKeepsStandardOutput) {
  std::string content;
  // Lines are appended until the text passes 3 MiB, so both runs must go through many read and
  // write chunks.
  for (int i = 0; content.size() < 3 * 1024 * 1024; ++i) content += "zhong'guo 中国 " + std::to_string(i * 7919 % 100003) + "\n";
  ASSERT_TRUE(WriteFileBytes(lib, content));
  // The standard handles are recorded before the run, so the checks below show that the codec
  // gives back stdout and descriptor 1 as it found them.
  HANDLE stdoutBefore = GetStdHandle(STD_OUTPUT_HANDLE);
  intptr_t fd1Before = _get_osfhandle(1);
  ASSERT_EQ(CompressFileTo(lib.c_str(), backup.c_str()), 0);
  std::string out = dir / "restored.dat";
  ASSERT_EQ(DecompressFileTo(backup.c_str(), out.c_str()), 0);
  // EXPECT_TRUE keeps a mismatch from printing both multi-megabyte strings.
  EXPECT_TRUE(ReadFileBytes(out) == content);
  EXPECT_EQ(GetStdHandle(STD_OUTPUT_HANDLE), stdoutBefore);
  EXPECT_EQ(_get_osfhandle(1), fd1Before);
  EXPECT_EQ(StdStreamDescriptor(stdout), 1);
}

TEST_F(CodecTest, StoredNameIsTheBaseNameByTheByteWiseRule) {
  // The working folder is the scratch folder, so a bare name and a drive-relative name such as
  // "C:perlex.dat" both find the file created there.
  krevtest::CurrentDirectory cwd(dir.path());
  ASSERT_TRUE(cwd.ok());
  struct Case {
    std::string file;    // created in the folder
    std::string source;  // as given to the codec
    std::string stored;
  };
  const std::string d = dir.path();
  // The stored name is what follows the last backslash, slash or colon, found byte by byte. So
  // "C:perlex.dat" gives "perlex.dat", and the slash case drops the whole folder part.
  const Case cases[] = {
      {"PerLex.DAT", d + "PerLex.DAT", "PerLex.DAT"},
      {"perlex.dat", std::string(1, d[0]) + ":perlex.dat", "perlex.dat"},
      {"plain.dat", "plain.dat", "plain.dat"},
      {"mixed.dat", d.substr(0, d.size() - 1) + "/mixed.dat", "mixed.dat"},
      // 乗 is 0x81 0x5C: its trail byte counts as a backslash.
      {"乗lex.dat", d + "乗lex.dat", "lex.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ASSERT_TRUE(WriteFileBytes(d + c.file, "abc"));
    ASSERT_EQ(CompressFileTo(c.source.c_str(), backup.c_str()), 0);
    std::string bytes = ReadFileBytes(backup);
    EXPECT_EQ(lvtest::StoredName(bytes), c.stored);
    // Whatever the source spelling, the flags byte holds only the name flag and bytes 8 and 9 stay
    // fixed, so only the stored name varies between cases.
    EXPECT_EQ(bytes.substr(3, 1), "\x08");
    EXPECT_EQ(bytes.substr(8, 2), std::string("\x00\x0b", 2));
  }
}

TEST_F(CodecTest, RestoreChecksEveryMember) {
  const std::string a = "first library content 中文";
  const std::string b(70000, 'b');
  // This extra field is a two-byte id, a length of 4 stored low byte first, and four data bytes,
  // so the reader must skip exactly 8 bytes.
  MemberFields extra;
  extra.flags = 0x04 | 0x08;
  extra.extra = std::string("XY\x04\x00" "data", 8);
  MemberFields comment;
  comment.flags = 0x10;
  comment.comment = "a comment";
  MemberFields all;
  all.flags = 0x04 | 0x08 | 0x10 | 0x01;
  all.extra = "e";
  all.comment = "c";
  MemberFields hcrc;
  hcrc.flags = 0x02 | 0x08;
  MemberFields encrypted;
  encrypted.flags = 0x20;
  MemberFields reserved;
  reserved.flags = 0x08 | 0x80;
  // The trailer is the CRC-32 followed by the length, four bytes each. Flipping a bit at size - 8
  // damages the checksum, flipping one at size - 4 damages the length, and byte 2 of the header is
  // the compression method.
  std::string good = Member(a);
  std::string badCrc = good;
  badCrc[badCrc.size() - 8] ^= 1;
  std::string badSize = good;
  badSize[badSize.size() - 4] ^= 1;
  std::string cm7 = good;
  cm7[2] = 7;

  struct Case {
    const char* what;
    std::string file;
    int result;
    std::string content;
  };
  // Every case must either restore exactly the listed content or leave the old library. Anything
  // after a member must be a further whole member, so trailing zeros, garbage or a lone byte fail
  // the whole restore.
  const Case cases[] = {
      {"one member", good, 0, a},
      {"two members joined", good + Member(b), 0, a + b},
      {"FEXTRA skipped", Member(a, extra), 0, a},
      {"FCOMMENT skipped", Member(a, comment), 0, a},
      {"FTEXT, FEXTRA, FNAME, FCOMMENT", Member(b, all), 0, b},
      {"trailing zero bytes", good + std::string(4, '\0'), -1, ""},
      {"trailing garbage", good + "xyz", -1, ""},
      {"one trailing byte", good + "\x1f", -1, ""},
      {"FHCRC refused", Member(a, hcrc), -1, ""},
      {"encrypted refused", Member(a, encrypted), -1, ""},
      {"reserved flag refused", Member(a, reserved), -1, ""},
      {"refused flag in the second member", good + Member(a, hcrc), -1, ""},
      {"CM not 8", cm7, -1, ""},
      {"CRC-32 differs", badCrc, -1, ""},
      {"ISIZE differs", badSize, -1, ""},
      {"truncated in the trailer", good.substr(0, good.size() - 1), -1, ""},
      {"truncated in the data", good.substr(0, 20), -1, ""},
      {"truncated in the header", good.substr(0, 7), -1, ""},
      {"magic alone", "\x1f\x8b", -1, ""},
      {"empty file", "", -1, ""},
      {"not gzip", "perlex data, not compressed", -1, ""},
      {"old gzip magic", "\x1f\x9e" + good.substr(2), -1, ""},
      {"second member broken", good + Member(b).substr(0, 30), -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteFileBytes(backup, c.file));
    ASSERT_TRUE(WriteFileBytes(lib, kOldLibrary));
    EXPECT_EQ(DecompressFileTo(backup.c_str(), lib.c_str()), c.result);
    // On failure the target must still hold kOldLibrary, and no partial or new file may remain
    // beside it.
    EXPECT_TRUE(ReadFileBytes(lib) == (c.result == 0 ? c.content : kOldLibrary));
    ExpectOnly({"perlex.dat", "wl.LXB"});
  }
}

TEST_F(CodecTest, MissingRestoreSourceIsLookedUpWithCompressorEndings) {
  const std::string content = "restored through a further name";
  struct Case {
    std::string given;
    std::vector<std::string> present;  // files that exist, each holding a backup of its own name
    int result;
    std::string from;  // the file restored
  };
  // A missing "wl" is tried with ".gz" before ".z", as the third case shows, and also with "-z". A
  // name that already ends in such an ending, in any letter case, is not extended further, and a
  // missing folder is never searched.
  const Case cases[] = {
      {"wl", {"wl.gz"}, 0, "wl.gz"},
      {"wl", {"wl-z"}, 0, "wl-z"},
      {"wl", {"wl.z", "wl.gz"}, 0, "wl.gz"},
      {"wl", {}, -1, ""},
      {"wl.GZ", {"wl.GZ.gz"}, -1, ""},
      {"wl.gz", {"wl.gz.gz"}, -1, ""},
      {"wl.Tgz", {"wl.Tgz.gz"}, -1, ""},
      {"wl_Z", {"wl_Z.gz"}, -1, ""},
      {"wl-gz", {"wl-gz.gz"}, -1, ""},
      {"missing\\wl", {}, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    ScratchDir d("lexvault-suffix");
    // Each present file holds a backup whose content ends with its own name, so the restored text
    // shows which file was chosen.
    for (const std::string& p : c.present) ASSERT_TRUE(WriteFileBytes(d / p, Member(content + " " + p)));
    std::string target = d / "perlex.dat";
    ASSERT_TRUE(WriteFileBytes(target, kOldLibrary));
    EXPECT_EQ(DecompressFileTo((d / c.given).c_str(), target.c_str()), c.result);
    EXPECT_EQ(ReadFileBytes(target), c.result == 0 ? content + " " + c.from : kOldLibrary);
    // A compression source is never looked up further.
    if (!c.present.empty()) {
      // The plain name is missing here, so the backup fails even though a file with an added
      // ending exists.
      EXPECT_EQ(CompressFileTo((d / c.given).c_str(), (d / "x.LXB").c_str()), -1);
    }
  }
}

TEST_F(CodecTest, GzipEnvironmentWords) {
  struct Case {
    const char* gzip;
    int backupResult;
    int restoreResult;
  };
  // GZIP words that ask for output to stdout, including unambiguous long prefixes such as "--to"
  // and "--s", leave both runs working, as do blank or whitespace-only values. Decompression words
  // fail only the backup, and any other option or file name fails both.
  const Case cases[] = {
      {"-c", 0, 0},
      {"--stdout", 0, 0},
      {"--to-stdout", 0, 0},
      {"--to", 0, 0},
      {"--s", 0, 0},
      {" \t-c\t ", 0, 0},
      {"", 0, 0},
      {"  ", 0, 0},
      {"-d", -1, 0},
      {"--decomp", -1, 0},
      {"--uncompress", -1, 0},
      {"-cd", -1, 0},
      {"-9", -1, -1},
      {"-c -6", -1, -1},
      {"-q", -1, -1},
      {"-n", -1, -1},
      {"-S.lxb", -1, -1},
      {"--best", -1, -1},
      {"--stdout=yes", -1, -1},
      {"--x", -1, -1},
      {"-", -1, -1},
      {"--", -1, -1},
      {"other.dat", -1, -1},
  };
  const std::string content = "library bytes for the GZIP cases";
  const std::string good = Member(content);
  const std::string other = dir / "other.dat";
  // A file named like one of the GZIP words; its name in the variable must not draw it into either
  // run.
  ASSERT_TRUE(WriteFileBytes(other, "another file that must stay out of every target"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("GZIP=") + c.gzip);
    ASSERT_TRUE(WriteFileBytes(lib, content));
    ASSERT_TRUE(WriteFileBytes(backup, "an older backup"));
    {
      // The variable is set only around the call, so the checking restore below runs without it.
      lvtest::EnvVar env("GZIP", c.gzip);
      EXPECT_EQ(CompressFileTo(lib.c_str(), backup.c_str()), c.backupResult);
    }
    EXPECT_EQ(ReadFileBytes(lib), content);
    if (c.backupResult == 0) {
      ASSERT_EQ(DecompressFileTo(backup.c_str(), (dir / "check.dat").c_str()), 0);
      EXPECT_EQ(ReadFileBytes(dir / "check.dat"), content);
      DeleteFileA((dir / "check.dat").c_str());
    } else {
      // A refused backup leaves the older backup byte for byte.
      EXPECT_EQ(ReadFileBytes(backup), "an older backup");
    }

    ASSERT_TRUE(WriteFileBytes(backup, good));
    ASSERT_TRUE(WriteFileBytes(lib, kOldLibrary));
    {
      lvtest::EnvVar env("GZIP", c.gzip);
      EXPECT_EQ(DecompressFileTo(backup.c_str(), lib.c_str()), c.restoreResult);
    }
    EXPECT_EQ(ReadFileBytes(lib), c.restoreResult == 0 ? content : kOldLibrary);
    // The backup source is only read, whatever the outcome.
    EXPECT_EQ(ReadFileBytes(backup), good);
    ExpectOnly({"perlex.dat", "wl.LXB", "other.dat"});
  }
}

TEST_F(CodecTest, SourceStartingWithAHyphenIsAFileName) {
  ScratchDir d("lexvault-hyphen");
  krevtest::CurrentDirectory cwd(d.path());
  ASSERT_TRUE(cwd.ok());
  // This restore runs from the scratch folder, so "-d" is a file there, not an option.
  ASSERT_TRUE(WriteFileBytes(d / "-d", Member("from a file named -d")));
  ASSERT_TRUE(WriteFileBytes(d / "perlex.dat", kOldLibrary));
  EXPECT_EQ(DecompressFileTo("-d", "perlex.dat"), 0);
  EXPECT_EQ(ReadFileBytes(d / "perlex.dat"), "from a file named -d");
  // "-c" names no file: the restore fails instead of succeeding with nothing to read.
  ASSERT_TRUE(WriteFileBytes(d / "perlex.dat", kOldLibrary));
  EXPECT_EQ(DecompressFileTo("-c", "perlex.dat"), -1);
  EXPECT_EQ(ReadFileBytes(d / "perlex.dat"), kOldLibrary);
}

TEST_F(CodecTest, UnusableTargetOrSourceFailsAndChangesNothing) {
  ASSERT_TRUE(WriteFileBytes(lib, kOldLibrary));
  ASSERT_TRUE(WriteFileBytes(backup, Member("new content")));
  std::string sub = dir / "sub";
  ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));

  // A target folder that does not exist.
  EXPECT_EQ(CompressFileTo(lib.c_str(), (dir / "missing\\wl.LXB").c_str()), -1);
  EXPECT_EQ(DecompressFileTo(backup.c_str(), (dir / "missing\\perlex.dat").c_str()), -1);
  // A directory as source, and as target.
  EXPECT_EQ(CompressFileTo(sub.c_str(), (dir / "dir.LXB").c_str()), -1);
  EXPECT_EQ(DecompressFileTo(sub.c_str(), lib.c_str()), -1);
  EXPECT_EQ(DecompressFileTo(backup.c_str(), sub.c_str()), -1);
  // A missing backup source.
  EXPECT_EQ(CompressFileTo((dir / "nothing.dat").c_str(), (dir / "n.LXB").c_str()), -1);
  // A read-only library keeps its content and its attribute.
  ASSERT_TRUE(SetFileAttributesA(lib.c_str(), FILE_ATTRIBUTE_READONLY));
  // The restore cannot replace a read-only target, and the attribute is still set afterwards, so
  // the run did not clear it to get through.
  EXPECT_EQ(DecompressFileTo(backup.c_str(), lib.c_str()), -1);
  EXPECT_TRUE(GetFileAttributesA(lib.c_str()) & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA(lib.c_str(), FILE_ATTRIBUTE_NORMAL);
  // Empty paths.
  EXPECT_EQ(CompressFileTo("", backup.c_str()), -1);
  EXPECT_EQ(DecompressFileTo(backup.c_str(), ""), -1);

  EXPECT_EQ(ReadFileBytes(lib), kOldLibrary);
  EXPECT_EQ(ReadFileBytes(backup), Member("new content"));
  ExpectOnly({"perlex.dat", "wl.LXB", "sub"});
  // The failed runs into the subfolder left nothing inside it either.
  EXPECT_TRUE(lvtest::FolderNames(sub).empty());
}

TEST_F(CodecTest, SourceAndTargetNamingTheSameFileFailUntouched) {
  ASSERT_TRUE(WriteFileBytes(lib, kOldLibrary));
  char shortName[MAX_PATH] = {0};
  // The short form is one more spelling of the same file.
  GetShortPathNameA(lib.c_str(), shortName, MAX_PATH);
  std::string d = dir.path();
  std::string upper = lib;
  CharUpperA(&upper[0]);
  std::string slashes = lib;
  for (char& c : slashes) {
    if (c == '\\') c = '/';
  }
  // d ends in a backslash, so the rfind from d.size() - 2 finds the backslash before the last
  // folder name. For "C:\t\lv\" this builds "C:\t\lv\..\lv\perlex.dat".
  const std::string spellings[] = {lib, upper, slashes, d + "..\\" + d.substr(d.rfind('\\', d.size() - 2) + 1) + "perlex.dat",
                                   d + ".\\perlex.dat", shortName};
  for (const std::string& other : spellings) {
    SCOPED_TRACE(other);
    EXPECT_EQ(CompressFileTo(lib.c_str(), other.c_str()), -1);
    EXPECT_EQ(ReadFileBytes(lib), kOldLibrary);
    // The library now holds a valid backup of itself, so a restore from it onto itself would
    // succeed unless the codec sees that both names are one file.
    ASSERT_TRUE(WriteFileBytes(lib, Member(kOldLibrary)));
    EXPECT_EQ(DecompressFileTo(other.c_str(), lib.c_str()), -1);
    EXPECT_EQ(ReadFileBytes(lib), Member(kOldLibrary));
    ASSERT_TRUE(WriteFileBytes(lib, kOldLibrary));
    ExpectOnly({"perlex.dat"});
  }
  // A restore whose further name (".gz") is the target.
  ASSERT_TRUE(WriteFileBytes(dir / "wl.gz", Member("x")));
  // "wl" is missing, and its lookup would reach wl.gz, which is the target under another letter
  // case, so the run must refuse.
  EXPECT_EQ(DecompressFileTo((dir / "wl").c_str(), (dir / "WL.GZ").c_str()), -1);
  EXPECT_EQ(ReadFileBytes(dir / "wl.gz"), Member("x"));
}

// Shared with FlakyWrite: the count of writes so far, the write that fails, and whether it fails
// by a SIGINT instead of a disk error.
int g_writes = 0;
int g_failAt = 0;
bool g_interrupt = false;

BOOL WINAPI FlakyWrite(HANDLE h, LPCVOID data, DWORD n, LPDWORD done, LPOVERLAPPED ov) {
  if (++g_writes == g_failAt) {
    if (g_interrupt) {
      // After the signal is raised the write itself still goes through, so only the signal can end
      // the run.
      std::raise(SIGINT);
    } else {
      SetLastError(ERROR_DISK_FULL);
      return FALSE;
    }
  }
  return WriteFile(h, data, n, done, ov);
}

int g_signalsSeen = 0;
// Counts the SIGINTs that reach the test's own handler, to show whose handler is installed.
void CountSignal(int) { ++g_signalsSeen; }

TEST_F(CodecTest, WriteFailureAndInterruptLeaveTheOldTarget) {
  std::string content;
  // About 2 MiB of digits give enough output that the second write falls in the middle of the run.
  for (int i = 0; content.size() < 2 * 1024 * 1024; ++i) content += std::to_string(i * 2654435761u) + " ";
  std::string source = dir / "big.dat";
  ASSERT_TRUE(WriteFileBytes(source, content));
  ASSERT_EQ(CompressFileTo(source.c_str(), backup.c_str()), 0);
  const std::string goodBackup = ReadFileBytes(backup);
  // The test's handler is put in place now, and the old one is given back at the end.
  auto previous = std::signal(SIGINT, CountSignal);

  for (bool interrupt : {false, true}) {
    SCOPED_TRACE(interrupt ? "interrupted" : "disk full");
    g_interrupt = interrupt;
    krevtest::ScopedCall flakyWrite(LexVaultCalls.WriteFile, FlakyWrite);
    g_writes = 0;
    // The second write fails, so the first has already put bytes into the new file, which the run
    // must discard.
    g_failAt = 2;
    ASSERT_TRUE(WriteFileBytes(lib, kOldLibrary));
    EXPECT_EQ(DecompressFileTo(backup.c_str(), lib.c_str()), -1);
    EXPECT_EQ(ReadFileBytes(lib), kOldLibrary);
    g_writes = 0;
    // The counter starts again, so the backup fails on its own second write.
    EXPECT_EQ(CompressFileTo(source.c_str(), backup.c_str()), -1);
    if (!interrupt) {
      EXPECT_EQ(GetLastError(), DWORD(ERROR_DISK_FULL));
    }
    EXPECT_TRUE(ReadFileBytes(backup) == goodBackup);
    ExpectOnly({"perlex.dat", "wl.LXB", "big.dat"});
  }
  // The caller's handler is back once the run is over.
  g_signalsSeen = 0;
  std::raise(SIGINT);
  EXPECT_EQ(g_signalsSeen, 1);
  std::signal(SIGINT, previous);
}

// The new files beside the targets in `folder` (a path ending in a backslash): their names hold "~".
std::vector<std::string> NewFilesIn(const std::string& folder) {
  std::vector<std::string> found;
  for (const std::string& name : lvtest::FolderNames(folder)) {
    if (name.find('~') != std::string::npos) found.push_back(folder + name);
  }
  return found;
}

// A disk that reports its write error only when the new file is to be put on it, while a scanner
// holds that file open without sharing it for deletion: the clean-up cannot delete it and leaves an
// error of its own.
std::string g_scannedFolder;
std::vector<HANDLE> g_scanners;

// Opened with read and write sharing but without delete sharing, so the run's clean-up cannot
// delete the new file while these handles are open. The test closes the handles itself.
BOOL WINAPI FullDiskWhileScanned(HANDLE) {
  for (const std::string& path : NewFilesIn(g_scannedFolder)) {
    g_scanners.push_back(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
  }
  SetLastError(ERROR_DISK_FULL);
  return FALSE;
}

// What a failed run leaves as the last error is the error of the call that failed it, not what the
// calls after it left.
TEST_F(CodecTest, AFailedRunGivesTheErrorOfTheCallThatFailedIt) {
  ASSERT_TRUE(WriteFileBytes(lib, kOldLibrary));
  ASSERT_TRUE(WriteFileBytes(backup, Member("new content")));
  g_scannedFolder = dir.path();
  for (bool restore : {false, true}) {
    SCOPED_TRACE(restore ? "restore" : "backup");
    g_scanners.clear();
    {
      // The flush fails with ERROR_DISK_FULL, and the clean-up's own failure to delete must not
      // overwrite that as the last error.
      krevtest::ScopedCall flush(LexVaultCalls.FlushFileBuffers, FullDiskWhileScanned);
      SetLastError(ERROR_SUCCESS);
      EXPECT_EQ(restore ? DecompressFileTo(backup.c_str(), lib.c_str()) : CompressFileTo(lib.c_str(), backup.c_str()),
                -1);
      EXPECT_EQ(GetLastError(), DWORD(ERROR_DISK_FULL));
    }
    // Exactly one new file existed when the flush was reached, in both directions.
    ASSERT_EQ(g_scanners.size(), 1u);
    EXPECT_NE(g_scanners[0], INVALID_HANDLE_VALUE);
    CloseHandle(g_scanners[0]);
    const std::vector<std::string> left = NewFilesIn(dir.path());
    // The file survived the clean-up only because the scanner held it open; the test deletes it
    // itself.
    EXPECT_EQ(left.size(), 1u) << "the clean-up did not fail: nothing shows whose error is given";
    for (const std::string& path : left) DeleteFileA(path.c_str());
    EXPECT_EQ(ReadFileBytes(lib), kOldLibrary);
    EXPECT_EQ(ReadFileBytes(backup), Member("new content"));
  }
  ExpectOnly({"perlex.dat", "wl.LXB"});

  // A source that cannot be found.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(CompressFileTo((dir / "nothing.dat").c_str(), (dir / "n.LXB").c_str()), -1);
  // The error of the failed open is kept through whatever the run does after it.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(AsciiToLowerTest, ChangesOnlyAsciiCapitals) {
  // "@", "[", "`" and "{" sit just outside the A-Z and a-z ranges, and the high bytes are not
  // ASCII letters, so all of them must come back unchanged.
  char text[] = "AbZ.GZ\xC7\xE0\xC0\xB6@[`{";
  EXPECT_STREQ(AsciiToLower(text), "abz.gz\xC7\xE0\xC0\xB6@[`{");
}

}  // namespace
