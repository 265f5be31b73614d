// The work behind the stand-in's actions, on explicit paths (formats in FORMATS.md).
#pragma once

#include <windows.h>

#include <string>

namespace krevset {

// The platform calls of the stand-in's file work that a test may replace, where the platform cannot
// fail on demand: every read of a file it takes in (a disk that fails part way), every write into the
// new file beside a file it replaces (a disk that fills up) and the flush that puts that file on the
// disk before it replaces the old one (a disk that reports its write error only then). They start
// out as the real functions; `KrevsetRealCalls` keeps them.
struct TKrevsetCalls {
  BOOL(WINAPI* ReadFile)(HANDLE file, LPVOID data, DWORD size, LPDWORD read, LPOVERLAPPED overlapped);
  BOOL(WINAPI* WriteFile)(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);
  BOOL(WINAPI* FlushFileBuffers)(HANDLE file);
};

extern TKrevsetCalls KrevsetCalls;
// The real functions, for putting a call back.
extern const TKrevsetCalls KrevsetRealCalls;

// Directories end in a backslash; an empty text means it could not be had.
std::string InstallDir();
std::string UserDataDir();
// By the user word-library mode: the explicit file, else one per machine, else per user.
std::string UserWordlibPath();

// Replaces `target` with a copy of the system word library `source`; creates the user data
// directory first when the target lies in it and it is missing. The copy is written beside the
// target and moves over it only once it is whole and on the disk, so the target is at every moment
// the old library or the new one, whole. False, with the target as it was, when the source is
// missing or cannot be read, or when the target cannot be replaced or any write or the flush fails.
bool GenerateUserWordlib(const std::string& source, const std::string& target,
                         const std::string& userDataDir);

// Adds the words of the word-list file `list` to the word library `wordlib` (created when missing)
// and writes the import log `log`. False when the list or the library cannot be read or written.
bool ImportWordList(const std::string& list, const std::string& wordlib, const std::string& log);

// Compiles the ShuangPin scheme `ini` into the key-scheme file `ksc`. False, and `ksc` untouched,
// when the scheme cannot be read or is not well formed.
bool CompileSpScheme(const std::string& ini, const std::string& ksc);

}  // namespace krevset
