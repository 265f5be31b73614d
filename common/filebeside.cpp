/*
 * Creates a new file beside a target and later moves it over that target. CreateFileBeside derives
 * candidate names through NameBeside and tries each with CREATE_NEW until one is created, while
 * IdOfHandle and SameFile tell whether two paths name one file, by file index or by canonical
 * path. NewFileBeside holds the new file's handle and path along with the target's path and
 * identity. Open must come before Write and Commit. Commit and Abandon both leave the object
 * holding nothing and delete a new file that was not moved into place.
 */
#include "filebeside.h"

#include <utility>

namespace krev {

namespace {

// Only ASCII letters change, so the bytes of double-byte characters are compared exactly as they
// stand.
std::string AsciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The `i`-th name for the new file beside `target`, a full path whose file name starts at
// `nameStart`. False when the replaced characters cannot hold the counter `i`.
bool NameBeside(const std::string& target, size_t nameStart, unsigned i, std::string* name) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  constexpr unsigned kBase = 36;
  constexpr size_t kTagBytes = 3;
  size_t cut = nameStart;  // the last character start with at least kTagBytes bytes from it to the end
  for (size_t p = nameStart; p < target.size();) {
    if (p + kTagBytes <= target.size()) cut = p;
    p += IsDBCSLeadByte(static_cast<BYTE>(target[p])) && p + 1 < target.size() ? 2 : 1;
  }
  // Names of fewer than kTagBytes bytes leave cut at nameStart, so the whole file name is
  // replaced; "ab" gives width 2.
  size_t width = target.size() - cut;
  if (width == 0) return false;
  std::string tag(width, '~');
  unsigned rest = i;
  // With width 1 every byte holds a digit; otherwise the first stays '~'. Width 3 and i = 37 fill
  // tag[2] = '1', then tag[1] = '1', giving "~11".
  for (size_t k = width; k-- > (width == 1 ? 0 : 1);) {
    tag[k] = kDigits[rest % kBase];
    rest /= kBase;
  }
  // A counter left over means the tag has too few digits: width 2 holds only 36 names, so i = 36
  // returns false and ends the caller's loop.
  if (rest != 0) return false;
  *name = target.substr(0, cut) + tag;
  return true;
}

// The full long form of `path`; empty when it has none shorter than MAX_PATH.
std::string CanonicalPath(const std::string& path) {
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  // A result of MAX_PATH or more is the buffer size the full path would need, not a path.
  if (n == 0 || n >= MAX_PATH) return {};
  char longPath[MAX_PATH];
  DWORD m = GetLongPathNameA(full, longPath, MAX_PATH);
  if (m > 0 && m < MAX_PATH) return longPath;
  // When the long form cannot be had, as for a file that does not exist yet, the full form stands
  // instead.
  return full;
}

}  // namespace

HANDLE CreateFileBeside(const std::string& target, std::string* newPath) {
  char full[MAX_PATH];
  char* filePart = nullptr;
  DWORD n = GetFullPathNameA(target.c_str(), MAX_PATH, full, &filePart);
  // filePart is null for a path that ends in a separator, so a target without a file name is
  // refused.
  if (n == 0 || n >= MAX_PATH || !filePart || filePart == full) return INVALID_HANDLE_VALUE;
  const std::string fullTarget(full, n);
  const size_t nameStart = static_cast<size_t>(filePart - full);

  // Two base-36 digits, the most a tag of three bytes or more holds.
  constexpr unsigned kMaxNames = 36 * 36;
  const std::string targetLower = AsciiLower(fullTarget);
  std::string name;
  for (unsigned i = 0; i < kMaxNames && NameBeside(fullTarget, nameStart, i, &name); ++i) {
    // A target whose name already ends in a tag such as "~00" would otherwise be opened as its own
    // replacement.
    if (AsciiLower(name) == targetLower) continue;
    // Shared for deletion: a new file whose handle fails to close can still be deleted, and goes
    // once the handle does.
    HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      *newPath = name;
      return h;
    }
    // A name that exists moves the loop on to the next counter; a failed create with nothing there
    // means every later name would fail too.
    if (GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES) break;  // not taken: the folder refuses
  }
  return INVALID_HANDLE_VALUE;
}

FileId IdOfHandle(HANDLE h, const std::string& path) {
  FileId id;
  BY_HANDLE_FILE_INFORMATION info;
  // A zero index is treated as no index, so only the path then identifies the file.
  if (GetFileInformationByHandle(h, &info) && (info.nFileIndexHigh || info.nFileIndexLow)) {
    id.indexed = true;
    id.volume = info.dwVolumeSerialNumber;
    id.high = info.nFileIndexHigh;
    id.low = info.nFileIndexLow;
  }
  id.fullPath = CanonicalPath(path);
  return id;
}

bool SameFile(const FileId& a, const FileId& b) {
  if (a.indexed && b.indexed && a.volume == b.volume && a.high == b.high && a.low == b.low) return true;
  // Paths match only when a has a full form, so two paths that both lack one do not count as the
  // same file.
  return !a.fullPath.empty() && lstrcmpiA(a.fullPath.c_str(), b.fullPath.c_str()) == 0;
}

NewFileBeside::NewFileBeside(NewFileBeside&& other) noexcept
    : handle_(other.handle_),
      target_(std::move(other.target_)),
      newPath_(std::move(other.newPath_)),
      targetId_(std::move(other.targetId_)),
      error_(other.error_) {
  // The source is emptied so that its destructor neither closes the handle nor deletes the file it
  // handed over.
  other.handle_ = INVALID_HANDLE_VALUE;
  other.target_.clear();
  other.newPath_.clear();
  other.targetId_ = FileId();
}

NewFileBeside& NewFileBeside::operator=(NewFileBeside&& other) noexcept {
  if (this != &other) {
    // Releases and deletes this object's own new file before taking over the other's.
    Abandon();
    handle_ = other.handle_;
    target_ = std::move(other.target_);
    newPath_ = std::move(other.newPath_);
    targetId_ = std::move(other.targetId_);
    error_ = other.error_;
    other.handle_ = INVALID_HANDLE_VALUE;
    other.target_.clear();
    other.newPath_.clear();
    other.targetId_ = FileId();
  }
  return *this;
}

bool NewFileBeside::Open(const std::string& target) {
  Abandon();
  if (target.empty() || target.size() >= MAX_PATH) return false;
  DWORD attributes = GetFileAttributesA(target.c_str());
  // A missing target gives INVALID_FILE_ATTRIBUTES and goes on to the probe.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    return false;
  }
  // Opened for writing, as its replacement will be: this fails while another program holds it
  // without sharing it for writing, and shows what the target really is.
  HANDLE probe = CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
  FileId targetId;
  if (probe != INVALID_HANDLE_VALUE) {
    // The file type is read before the probe handle is closed.
    const bool disk = GetFileType(probe) == FILE_TYPE_DISK;
    targetId = IdOfHandle(probe, target);
    CloseHandle(probe);
    if (!disk) return false;
  } else if (GetLastError() == ERROR_FILE_NOT_FOUND) {
    targetId.fullPath = CanonicalPath(target);
  } else {
    return false;
  }
  std::string newPath;
  HANDLE h = CreateFileBeside(target, &newPath);
  if (h == INVALID_HANDLE_VALUE) return false;
  handle_ = h;
  target_ = target;
  newPath_ = newPath;
  targetId_ = targetId;
  return true;
}

bool NewFileBeside::Write(const void* data, DWORD size, WriteCall write) {
  if (!IsOpen()) return false;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  while (size > 0) {
    DWORD n = 0;
    // A zero count would repeat the call forever, and a count above size would step bytes past the
    // data.
    if (!write(handle_, bytes, size, &n, nullptr) || n == 0 || n > size) return false;
    bytes += n;
    size -= n;
  }
  return true;
}

NewFileBeside::Result NewFileBeside::Commit(FlushCall flush) {
  Result result = Result::NotClosed;
  // When no file is open, result stays NotClosed and this preset error stays.
  error_ = ERROR_INVALID_HANDLE;
  if (IsOpen()) {
    // Each step's error is taken before the next call can overwrite it.
    const bool flushed = flush(handle_) != 0;
    if (!flushed) error_ = GetLastError();
    const bool closed = CloseHandle(handle_) != 0;
    // After a failed flush the flush's error is kept; NotClosed here means the flush succeeded and
    // only the close failed.
    if (flushed && !closed) error_ = GetLastError();
    handle_ = INVALID_HANDLE_VALUE;
    if (!flushed) {
      result = Result::NotFlushed;
    } else if (closed) {
      result = MoveFileExA(newPath_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? Result::Replaced
                   : Result::NotMoved;
      error_ = result == Result::Replaced ? ERROR_SUCCESS : GetLastError();
    }
  }
  // Runs on every failure, including a failed move, so nothing is left beside the target.
  if (result != Result::Replaced && !newPath_.empty()) DeleteFileA(newPath_.c_str());
  target_.clear();
  newPath_.clear();
  targetId_ = FileId();
  return result;
}

void NewFileBeside::Abandon() {
  // The stored error is left unchanged, so Error() still reports the last Commit.
  if (IsOpen()) CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  if (!newPath_.empty()) DeleteFileA(newPath_.c_str());
  target_.clear();
  newPath_.clear();
  targetId_ = FileId();
}

}  // namespace krev
