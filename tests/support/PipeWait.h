// Runs a call that must not wait on a named pipe (FIFO) that no other
// program has open. Should it wait, the test opens the pipe itself after a
// bounded number of tries, for reading and writing, which lets a waiting
// open go on, for either, and a waiting read end, so that a test of a call
// that waits fails instead of hanging. With it, readBounded: what another
// process writes into a pipe, read with a bounded wait.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <functional>
#include <string>
#include <thread>

namespace testpipe {

// Whether call() returned on its own, with nothing else at `pipe`.
inline bool returnsOnItsOwn(const std::string& pipe, const std::function<void()>& call)
{
    std::atomic<bool> done{false};
    std::thread t([&] {
        call();
        done = true;
    });
    for (int tries = 0; tries < 1000 && !done; tries++)
        usleep(10000);
    const bool waited = !done;
    // An other end that comes and goes: a waiting open returns, and a read
    // finds the end at once. Tried until the call has seen it.
    while (!done) {
        const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        usleep(1000);
    }
    t.join();
    return !waited;
}

// Reads what another process writes into the pipe `fd` until it closes its
// end, or until `most` bytes have come, appended to *out: true then. Each
// try waits a moment for more; false, with what came so far, where neither
// happened within `tries` tries (the default ends the wait at a minute or
// more, many times what a child of a test takes), so that a test whose
// child never ends fails instead of hanging.
inline bool readBounded(int fd, std::string* out, size_t most = std::string::npos, int tries = 3000)
{
    size_t got = 0;
    pollfd p{fd, POLLIN, 0};
    for (int tried = 0; got < most && tried < tries;) {
        const int ready = ::poll(&p, 1, 20);
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready == 0)
            ++tried;
        if (ready <= 0)
            continue;
        char buf[256];
        const ssize_t n = ::read(fd, buf, most - got < sizeof buf ? most - got : sizeof buf);
        if (n == 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0) {
            out->append(buf, size_t(n));
            got += size_t(n);
        }
    }
    return got >= most;
}

} // namespace testpipe
