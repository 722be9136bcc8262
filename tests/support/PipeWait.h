// Runs a call that must not wait on a named pipe (FIFO) no program writes
// to. Should it wait, the test opens the pipe for writing itself after a
// bounded number of tries, which lets a waiting open go on and a waiting
// read end, so that a test of a call that waits fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace testpipe {

// Whether call() returned on its own, without a writer at `pipe`.
inline bool returnsWithoutAWriter(const std::string& pipe, const std::function<void()>& call)
{
    std::atomic<bool> done{false};
    std::thread t([&] {
        call();
        done = true;
    });
    for (int tries = 0; tries < 1000 && !done; tries++)
        usleep(10000);
    const bool waited = !done;
    // A writer that comes and goes: a waiting open returns, and its read
    // finds the end at once. Tried until the call has seen it.
    while (!done) {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        usleep(1000);
    }
    t.join();
    return !waited;
}

} // namespace testpipe
