// Whole-file reads of regular files.
#include "regularfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

bool ReadRegularFile(const std::string& realPath, std::string& contents)
{
    if (realPath.empty())
        return false;
    // Not blocking: a pipe in the file's place must not stop the game.
    int fd = ::open(realPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string text;
    try {
        char chunk[16384];
        while (ok) {
            ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            text.append(chunk, size_t(n));
        }
    } catch (const std::exception&) {
        ok = false; // too large to hold
    }
    ::close(fd);
    if (ok)
        contents.swap(text);
    return ok;
}
