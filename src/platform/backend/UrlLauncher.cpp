#include "platform/backend/UrlLauncher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace jam {

void OpenUrlInBrowser(const std::string& url) {
    // Everything the children need is made before fork: after it only exec, write and _exit.
    std::string prog = "xdg-open";
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    int pipefd[2];
    if (::pipe2(pipefd, O_CLOEXEC) != 0) {
        Log::Error(std::string("OpenURL failed: ") + std::strerror(errno));
        return;
    }
    // Fork twice so the handler is adopted by init and never lingers as our zombie; the pipe
    // closes on a successful exec and carries errno when exec fails.
    pid_t child = ::fork();
    if (child < 0) {
        int err = errno;
        ::close(pipefd[0]);
        ::close(pipefd[1]);
        Log::Error(std::string("OpenURL failed: ") + std::strerror(err));
        return;
    }
    if (child == 0) {
        ::close(pipefd[0]);
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::execvp(argv[0], argv);
            int err = errno;
            ssize_t ignored = ::write(pipefd[1], &err, sizeof err);
            (void)ignored;
            ::_exit(127);
        }
        if (grandchild < 0) {
            int err = errno;
            ssize_t ignored = ::write(pipefd[1], &err, sizeof err);
            (void)ignored;
        }
        ::_exit(0);
    }
    ::close(pipefd[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    while ((n = ::read(pipefd[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    ::close(pipefd[0]);
    if (n == static_cast<ssize_t>(sizeof err))
        Log::Error(std::string("OpenURL failed: xdg-open: ") + std::strerror(err));
}

}  // namespace jam
