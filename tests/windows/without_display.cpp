// Starts the program named on its command line with DISPLAY taken out of the Windows
// environment, as on Windows, and ends with the program's exit status. Wine's own connection
// to the X server keeps working, so a program that looks for DISPLAY shows up as on Windows.
#include <windows.h>

namespace {

// The command line past our own name, which may be quoted.
const wchar_t *restOfCommandLine()
{
    const wchar_t *line = GetCommandLineW();
    if (*line == L'"') {
        for (++line; *line && *line != L'"'; ++line) {}
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

} // namespace

int main()
{
    SetEnvironmentVariableW(L"DISPLAY", nullptr);
    // CreateProcessW may write into the command line it is given.
    static wchar_t command[32768];
    lstrcpynW(command, restOfCommandLine(), 32768);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return 127;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    return int(status);
}
