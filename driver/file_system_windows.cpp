// The protocol files' file-system services on Windows. Names there are case-insensitive
// already, so a name is found by listing the directory, which gives the entry's own
// spelling (TAH.DAT stays TAH.DAT when the move is written back); a file is replaced by
// MoveFileExW of a finished temporary file beside it, the C library's rename() refusing
// to replace an existing file there.
#ifdef _WIN32

#include "driver/file_system.h"
#include "driver/windows_api.h"

namespace pentad {

namespace {

// Paths are in the ANSI code page, as the C library's fopen takes them.
std::wstring wide(const std::string& s) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

// An entry name equal to name ignoring ASCII case; such a name is ASCII throughout.
bool entry_matches(const wchar_t* entry, const char* name, bool& exact) {
    exact = true;
    for (; *entry && *name; ++entry, ++name) {
        if (*entry > 0x7f) return false;
        const char c = static_cast<char>(*entry);
        if (ascii_lower(c) != *name) return false;
        if (c != *name) exact = false;
    }
    return *entry == 0 && *name == 0;
}

}  // namespace

std::string directory_entry_named(const std::string& dir, const char* name) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW((wide(dir) + L"\\*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                   nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return {};
    std::string found;
    do {
        bool exact = false;
        if (!entry_matches(data.cFileName, name, exact)) continue;
        if (exact || found.empty()) {
            found.clear();
            for (const wchar_t* p = data.cFileName; *p; ++p) found.push_back(static_cast<char>(*p));
        }
        if (exact) break;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return found;
}

bool replace_file(const std::string& path, const std::string& text) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::wstring target = wide(path);
    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (unsigned attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temp = wide(dir) + L"\\.pentad-move-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(attempt);
        h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) && written == text.size();
    ok = CloseHandle(h) && ok;
    if (ok) ok = MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok) DeleteFileW(temp.c_str());
    return ok;
}

}  // namespace pentad

#endif  // _WIN32
