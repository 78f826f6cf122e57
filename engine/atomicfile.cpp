// Whole-file writes through a temporary file and a rename.
#include "atomicfile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool WriteFileAtomically(const std::string& realPath, const std::string& contents)
{
    if (realPath.empty())
        return false;
    const std::string temp = realPath + ".~tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = true;
    const char* p = contents.data();
    size_t left = contents.size();
    while (ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    // No fsync: the files are rewritten up to once a frame, and a killed or
    // crashed process loses nothing that write() has handed to the kernel.
    if (::close(fd) != 0)
        ok = false;
    if (ok && std::rename(temp.c_str(), realPath.c_str()) != 0)
        ok = false;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}
