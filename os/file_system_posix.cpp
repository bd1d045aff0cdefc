// The protocol files' file-system services on POSIX systems: names are case-sensitive,
// so a name is looked up exactly and then among the directory entries ignoring case; a
// file is opened without blocking and read only when it is a regular file; a file is
// replaced by rename() of a finished temporary file beside it, which keeps the
// permissions of the file it replaces.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "common/text.h"
#include "os/file_system.h"

namespace pentad {

namespace {

bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void directory_entries_named(const std::string& dir, const char* const* names, int count, std::string* found) {
    int missing = 0;
    for (int i = 0; i < count; ++i) {
        struct stat st {};
        found[i].clear();
        if (::stat((dir + "/" + names[i]).c_str(), &st) == 0) found[i] = names[i];
        else ++missing;
    }
    if (missing == 0) return;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    std::vector<bool> done(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) done[static_cast<std::size_t>(i)] = !found[i].empty();
    while (missing > 0) {
        const dirent* entry = ::readdir(d);
        if (!entry) break;
        for (int i = 0; i < count; ++i) {
            if (done[static_cast<std::size_t>(i)] || !equal_ignoring_case(entry->d_name, names[i])) continue;
            found[i] = entry->d_name;
            done[static_cast<std::size_t>(i)] = true;
            --missing;
        }
    }
    ::closedir(d);
}

std::FILE* open_regular_file(const std::string& path) {
    if (path.empty()) return nullptr;
    // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer, and is then
    // refused with every other file that is not regular.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

bool is_regular_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool replace_file(const std::string& path, const std::string& text) {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string temp = dir + "/.pentad-move-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    // The new file keeps the permissions of the one it replaces.
    struct stat st {};
    ::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    bool ok = write_all(fd, text);
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

}  // namespace pentad
