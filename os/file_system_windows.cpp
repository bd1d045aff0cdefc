// The protocol files' file-system services on Windows. Names there are case-insensitive
// already, so a name is found by listing the directory, which gives the entry's own
// spelling (TAH.DAT stays TAH.DAT when the move is written back); a file is read only
// when it is a file on disk (not a directory, a pipe or a device); a file is replaced by
// MoveFileExW of a finished temporary file beside it, the C library's rename() refusing
// to replace an existing file there.
#include <io.h>

#include <vector>

#include "common/text.h"
#include "os/file_system.h"
#include "os/windows_api.h"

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

void directory_entries_named(const std::string& dir, const char* const* names, int count, std::string* found) {
    for (int i = 0; i < count; ++i) found[i].clear();
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW((wide(dir) + L"\\*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                   nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return;
    // A name is settled by its exact spelling; until then the first entry equal to it
    // ignoring case stands.
    std::vector<bool> exact_found(static_cast<std::size_t>(count));
    int open = count;
    do {
        for (int i = 0; i < count; ++i) {
            bool exact = false;
            if (exact_found[static_cast<std::size_t>(i)] || !entry_matches(data.cFileName, names[i], exact)) continue;
            if (exact || found[i].empty()) {
                found[i].clear();
                for (const wchar_t* p = data.cFileName; *p; ++p) found[i].push_back(static_cast<char>(*p));
            }
            if (exact) exact_found[static_cast<std::size_t>(i)] = true, --open;
        }
    } while (open > 0 && FindNextFileW(find, &data));
    FindClose(find);
}

bool is_regular_file(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

std::FILE* open_regular_file(const std::string& path) {
    if (path.empty() || !is_regular_file(path)) return nullptr;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    if (h == INVALID_HANDLE_VALUE || GetFileType(h) != FILE_TYPE_DISK) {
        std::fclose(f);
        return nullptr;
    }
    return f;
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
