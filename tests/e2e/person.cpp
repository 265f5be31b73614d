#include "person.h"

#include <cstdio>

#include "driver.h"
#include "input.h"
#include "wait.h"

namespace e2e {

namespace {

// How long a program that answers may take to take its keys out of its queue (a slow, emulated
// machine, the first text drawn in a session), and how long one that spins may go unanswered:
// only a fault ever waits either out.
constexpr std::chrono::milliseconds kKeyWait = std::chrono::seconds(45);
constexpr std::chrono::milliseconds kAnswerWait = std::chrono::seconds(8);
// No control of the programs takes it.
constexpr WORD kMarker = VK_F24;
// Posted to the program's window: the probe tells when the program's thread takes it, which it
// does only once every message posted before it has been handled.
constexpr char kDrainMessage[] = "KrevKeyProbeDrain";

}  // namespace

Person::Person(HWND main) : main_(main) {
  thread_ = GetWindowThreadProcessId(main, nullptr);
  char name[64];
  std::snprintf(name, sizeof name, "krev-keyprobe-%lu", thread_);
  taken_.reset(CreateEventA(nullptr, FALSE, FALSE, name));
  // The probe lies beside this program.
  char path[MAX_PATH] = {0};
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dll(path, n);
  dll = dll.substr(0, dll.find_last_of('\\') + 1) + "keyprobe.dll";
  HMODULE probe = LoadLibraryA(dll.c_str());
  FARPROC proc = nullptr;
  if (probe) proc = GetProcAddress(probe, "KeyProbeHook@12");
  if (probe && !proc) proc = GetProcAddress(probe, "KeyProbeHook");
  auto hook = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(proc));
  if (hook && taken_) hook_.reset(SetWindowsHookExA(WH_GETMESSAGE, hook, probe, thread_));
  if (!hook_) std::fprintf(stderr, "person: cannot watch the keys of thread %lu (%s)\n", thread_, dll.c_str());
  if (!Front(main)) std::fprintf(stderr, "person: the window %p does not come to front\n", static_cast<void*>(main));
}

bool Person::Front(HWND top) {
  SetForegroundWindow(top);
  return krevtest::WaitFor([&] { return GetForegroundWindow() == top; }, kKeyWait);
}

bool Person::Settled() {
  if (!hook_) return false;
  ResetEvent(taken_.get());
  if (!krevtest::SendKey(kMarker)) return false;
  return Taken(true);
}

bool Person::Taken(bool key) {
  const auto start = std::chrono::steady_clock::now();
  int elsewhere = 0;  // seconds the window in front has been another program's
  while (WaitForSingleObject(taken_.get(), 1000) != WAIT_OBJECT_0) {
    if (!IsWindow(main_)) return false;  // the program has ended
    // A marker key goes to the window in front: when that is another program's (one the program
    // started, say), the marker never comes.
    HWND front = GetForegroundWindow();
    elsewhere = key && front && GetWindowThreadProcessId(front, nullptr) != thread_ ? elsewhere + 1 : 0;
    if (elsewhere >= 2) {
      std::fprintf(stderr, "person: the window in front (\"%s\") is another program's; the keys went there\n",
                   krevdrv::Text(front).c_str());
      return false;
    }
    // A program that stopped answering fails here within seconds; one that answers gets time.
    if (!krevtest::Answers(main_, kAnswerWait)) {
      if (IsWindow(main_)) std::fprintf(stderr, "person: the program does not answer (it spins or waits)\n");
      return false;
    }
    if (std::chrono::steady_clock::now() - start > kKeyWait) {
      std::fprintf(stderr, "person: the program did not take its keys within %lld s\n",
                   static_cast<long long>(kKeyWait.count() / 1000));
      return false;
    }
  }
  return true;
}

bool Person::InFront() const {
  HWND front = GetForegroundWindow();
  if (front && GetWindowThreadProcessId(front, nullptr) == thread_) return true;
  std::fprintf(stderr, "person: the window in front (%p \"%s\") is not the program's\n",
               static_cast<void*>(front), krevdrv::Text(front).c_str());
  return false;
}

bool Person::Press(WORD vk, std::initializer_list<WORD> held) {
  return InFront() && krevtest::SendKey(vk, held) && Settled();
}

bool Person::Type(wchar_t c) { return InFront() && krevtest::SendChar(c) && Settled(); }

bool Person::Drained() {
  if (!hook_) return false;
  ResetEvent(taken_.get());
  if (!PostMessageA(main_, RegisterWindowMessageA(kDrainMessage), 0, 0)) return false;
  return Taken(false);
}

bool Person::PressTimes(WORD vk, int times) {
  for (int i = 0; i < times; ++i) {
    if (!Press(vk)) return false;
  }
  return true;
}

bool Person::Click(HWND control) {
  if (!control || !IsWindow(control)) return false;
  return krevtest::SendClickAt(krevtest::MiddleOf(control)) && Settled();
}

bool Person::Wheel(POINT at, int notches) { return krevtest::SendWheelAt(at, notches) && Settled(); }

HWND Person::Focus() const {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(thread_, &info)) return nullptr;
  for (HWND h = info.hwndFocus; h; h = GetParent(h)) {
    if (!krevdrv::NameOf(h).empty()) return h;
  }
  return info.hwndFocus;
}

std::string Person::FocusName() const {
  HWND h = Focus();
  return h ? krevdrv::NameOf(h) : std::string();
}

}  // namespace e2e
