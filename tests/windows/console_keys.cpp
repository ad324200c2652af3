// Runs a program on this console with keys already typed into the console's
// input, as WriteConsoleInputW puts them there, and shows its exit code on
// the console when it has ended. Keys that a terminal cannot pass on reach
// the program so, Ctrl-Z among them.
//   console_keys KEYS PROGRAM [ARGUMENT...]
// KEYS are typed as written, but "^Z" is Ctrl-Z and "^M" is Enter. The
// launcher itself lets Ctrl-C and Ctrl-Break pass, so that it outlives the
// program and can show how it ended.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

INPUT_RECORD key(wchar_t character, WORD virtual_key, DWORD control, BOOL down) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  record.Event.KeyEvent.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC));
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = control;
  return record;
}

void press(std::vector<INPUT_RECORD>& records, wchar_t character, WORD virtual_key, DWORD control) {
  records.push_back(key(character, virtual_key, control, TRUE));
  records.push_back(key(character, virtual_key, control, FALSE));
}

std::vector<INPUT_RECORD> key_events(const std::wstring& keys) {
  std::vector<INPUT_RECORD> records;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys.compare(i, 2, L"^Z") == 0) {
      press(records, 0x1A, 'Z', LEFT_CTRL_PRESSED);
      ++i;
    } else if (keys.compare(i, 2, L"^M") == 0) {
      press(records, L'\r', VK_RETURN, 0);
      ++i;
    } else {
      press(records, keys[i], static_cast<WORD>(LOBYTE(VkKeyScanW(keys[i]))), 0);
    }
  }
  return records;
}

// The program's command line: the launcher's own, after its first two
// arguments.
std::wstring program_line() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring line;
  for (int i = 2; i < count; ++i) line += (i > 2 ? L" \"" : L"\"") + std::wstring(arguments[i]) + L"\"";
  LocalFree(arguments);
  return line;
}

BOOL WINAPI pass_on(DWORD) { return TRUE; }

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fputs("usage: console_keys KEYS PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  SetConsoleCtrlHandler(pass_on, TRUE);
  const std::vector<INPUT_RECORD> records = key_events(argv[1]);
  DWORD written = 0;
  if (!records.empty() && !WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), records.data(),
                                              static_cast<DWORD>(records.size()), &written)) {
    std::fprintf(stderr, "console_keys: the keys could not be typed (error %lu)\n", GetLastError());
    return 2;
  }
  std::wstring line = program_line();
  STARTUPINFOW start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process)) {
    std::fprintf(stderr, "console_keys: the program could not be started (error %lu)\n", GetLastError());
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  std::printf("[console_keys: exit code 0x%08lX]\n", code);
  std::fflush(stdout);
  return 0;
}
