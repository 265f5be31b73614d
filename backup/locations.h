// Where LexVault finds the input method's directories and files: its own rules, read from the
// settings key and the platform, asking no other program. The registry reading, the directories and
// the user word library are the rule that the krevset.dll stand-in calls too (common/userwordlib.h,
// which says what each routine gives); GetSystemImeDir, GetUserDataDir and ResolveUserWordlibPath
// below are those routines made with LexVault's own replaceable calls. The file table is LexVault's.
// Every routine fills a 260-byte path buffer owned by the caller.
#pragma once

#include <windows.h>

#include "userwordlib.h"

using krev::kPathBufferSize;

// Index of the input method's file table.
enum ImeFileId {
  ENGINE_EXE = 0,
  CONFIG_EXE = 1,
  SPDEF_INI = 2,
  PUNCTDEF_INI = 3,
  PHRASEDEF_INI = 4,
  HELP_CHM = 5,
  SYSTEM_WORDLIB = 6,
  USER_WORDLIB = 7,
  QMTAB_DAT = 8,
  GLYPHRANK_DAT = 9,
  GLYPHMEM_DAT = 10,
  SPDEF_KSC = 11,
  INTAKE_LOG = 12,
  BACKUP_EXE = 13,
  ZORVASK_EXE = 14,
};

// The rule's routines, made with LexVault's calls.
void GetSystemImeDir(char* buffer);
int GetUserDataDir(char* buffer);
void ResolveUserWordlibPath(char* buffer);

// Base directory (userDir non-zero: user data directory; 0: system IME directory) joined with the
// file of `id`. 1 for ids 0 to 14 whose path fits, 0 otherwise.
int GetImeFilePath(int userDir, int id, char* buffer);

// GetImeFilePath(1, USER_WORDLIB, buffer).
int GetUserWordlibFile(char* buffer);
