// Runs a call that must not wait on a named pipe (FIFO) that no other
// program has open. Should it wait, the test opens the pipe itself after a
// bounded number of tries, for reading and writing, which lets a waiting
// open go on, for either, and a waiting read end, so that a test of a call
// that waits fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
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

} // namespace testpipe
