// The single-instance claim: of the user's starts of the program under one
// name exactly one runs, and every other asks it to raise its window and
// ends. The claim is a listening socket bound to a name in the abstract
// namespace: binding it is taken in one step, the kernel lets it go however
// the program ends, and there is no file that a cleaner of the runtime
// folder, a hand or a file system without locks could take away while the
// program runs. The window-system side (raising a window) is Display.cpp's.
#include <QSocketNotifier>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

namespace {

// The claims this process holds until it ends, by name: the notifier of
// each listening socket (never deleted: Qt may be gone at the end). The
// kernel closes the sockets at the end, which frees the names; requests
// still waiting then are reset and their starts claim anew.
std::map<std::string, QSocketNotifier*> gHeld;
int gRaiseRequests = 0;
bool gGaveUp = false;
std::function<void(const char*)> gOnStep;

void step(const char* what)
{
    if (gOnStep)
        gOnStep(what);
}

// The claim's address: the name, the user and the folder that scopes one
// user's session (the runtime folder, else the temporary folder), the folder
// known by device and inode so that any spelling of its path finds the same
// claim and no path length matters. False when no such folder is there.
bool claimAddress(const char* name, sockaddr_un* a, socklen_t* length)
{
    const char* candidates[] = {std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"), "/tmp"};
    struct stat st;
    bool found = false;
    for (const char* dir : candidates) {
        if (dir && dir[0] == '/' && ::stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    char key[96];
    const int n = std::snprintf(key, sizeof key, "/%u/%llx/%llx", unsigned(::getuid()),
                                static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino));
    const std::string abstract = std::string(name) + std::string(key, size_t(n));
    *a = sockaddr_un{};
    a->sun_family = AF_UNIX;
    if (abstract.size() + 1 > sizeof a->sun_path)
        return false;
    std::memcpy(a->sun_path + 1, abstract.data(), abstract.size());   // sun_path[0] == 0: abstract
    *length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + abstract.size());
    return true;
}

// The user at the other end of a connection; -1 when it cannot be told.
long long peerUser(int fd)
{
    ucred cred{};
    socklen_t n = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &n) != 0)
        return -1;
    return cred.uid;
}

// A request is a connection; the holder answers it with this line once it
// has raised its window. A holder with no window (ending, or not yet shown)
// closes it unanswered. Another user's requests are closed unanswered too:
// any user may connect to a name in the abstract namespace.
constexpr char kRaised[] = "raised\n";

// The window a request raises; nullptr while there is none.
HWND firstTopLevel()
{
    const std::vector<HWND>& tops = topLevelWindows();
    return tops.empty() ? nullptr : tops.front();
}

void answerRequests(int listening)
{
    for (;;) {
        const int c = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0)
            return;
        HWND top = firstTopLevel();
        if (top && peerUser(c) == ::getuid()) {
            gRaiseRequests++;
            backendRaise(top);
            ::send(c, kRaised, sizeof kRaised - 1, MSG_NOSIGNAL);
            step("raised");
        }
        ::close(c);
    }
}

enum class Asked { Answered, Unanswered, Pending };

// Waits up to ms for the holder's answer, collected in *got.
Asked awaitAnswer(int fd, int ms, std::string* got)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0)
        return Asked::Pending;
    char buf[16];
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return Asked::Pending;
    if (n <= 0)
        return Asked::Unanswered;   // closed or reset: the holder answers no request
    got->append(buf, size_t(n));
    if (got->find('\n') == std::string::npos)
        return Asked::Pending;
    return *got == kRaised ? Asked::Answered : Asked::Unanswered;
}

long long monotonicMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

// How long a start waits on a holder that neither answers nor lets go (a
// program stopped or busy for that long): then it ends with its request
// left with the holder, which raises its window when it can.
long long gGiveUpMs = 60000;

// A start's progress through its claim.
struct Claiming {
    sockaddr_un address;
    socklen_t length = 0;
    int listening = -1;   // bound and listening: this start holds the claim
    int asking = -1;      // a connection whose request waits for an answer
    std::string answer;
    bool askedNoted = false, waitingNoted = false;
};

// What one round of the claim found.
enum class Round { Holds, Answered, Asking, Wait, Unguarded };

// Connects to the program that holds the name. Until it listens (it is
// between its bind and its listen) a connection is refused.
Round ask(Claiming& c, int fd, const char* name)
{
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&c.address), c.length) != 0) {
        ::close(fd);
        return Round::Wait;
    }
    if (peerUser(fd) != ::getuid()) {
        ::close(fd);
        std::fprintf(stderr, "%s: the name this program answers under is taken by another user; this start runs.\n",
                     name);
        return Round::Unguarded;
    }
    c.asking = fd;
    c.answer.clear();
    if (!c.askedNoted) {
        c.askedNoted = true;
        step("asked");
    }
    return Round::Asking;
}

// Binds the name, or asks the program that has bound it and waits a little
// for its answer.
Round claimRound(Claiming& c, const char* name)
{
    if (c.asking < 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0)
            return Round::Unguarded;
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&c.address), c.length) != 0) {
            if (errno == EADDRINUSE)
                return ask(c, fd, name);
            ::close(fd);
            return Round::Unguarded;
        }
        step("first");
        if (::listen(fd, 16) != 0) {
            ::close(fd);
            return Round::Unguarded;
        }
        c.listening = fd;
        return Round::Holds;
    }
    const Asked got = awaitAnswer(c.asking, 50, &c.answer);
    if (got == Asked::Pending)
        return Round::Asking;
    ::close(c.asking);
    c.asking = -1;
    return got == Asked::Answered ? Round::Answered : Round::Wait;
}

} // namespace

BOOL ClaimSingleInstance(const char* name)
{
    gGaveUp = false;
    if (!name || !backendAvailable())
        return TRUE;
    if (gHeld.count(name)) {   // this process already runs under the name
        gRaiseRequests++;
        backendRaise(firstTopLevel());   // nothing while it has no window
        return FALSE;
    }
    Claiming c;
    if (!claimAddress(name, &c.address, &c.length))
        return TRUE;   // nowhere to claim: run unguarded
    const long long start = monotonicMs();
    for (Round r = claimRound(c, name); r != Round::Holds; r = claimRound(c, name)) {
        if (r == Round::Unguarded)
            return TRUE;
        if (r == Round::Answered)
            return FALSE;
        if (r == Round::Wait) {   // refused, or closed unanswered: the holder starts or ends
            if (!c.waitingNoted) {
                c.waitingNoted = true;
                step("waiting");
            }
            const timespec pause{0, 20 * 1000000};
            nanosleep(&pause, nullptr);
        }
        if (monotonicMs() - start > gGiveUpMs) {
            if (c.asking >= 0)
                ::close(c.asking);   // the request stays with the holder
            std::fprintf(stderr, "%s: the running program does not answer; this start ends.\n", name);
            gGaveUp = true;
            return FALSE;
        }
    }
    const int listening = c.listening;
    QSocketNotifier*& notifier = gHeld[name];
    notifier = new QSocketNotifier(qintptr(listening), QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [listening]() { answerRequests(listening); });
    return TRUE;
}

bool SingleInstanceGaveUp() { return gGaveUp; }

int TestRaiseRequests() { return gRaiseRequests; }
void TestOnInstanceStep(std::function<void(const char* step)> f) { gOnStep = std::move(f); }
void TestInstanceGiveUpAfter(long long ms) { gGiveUpMs = ms; }
bool TestHoldsInstance(const char* name) { return gHeld.count(name) != 0; }
std::string TestInstanceAddress(const char* name)
{
    sockaddr_un a;
    socklen_t length = 0;
    if (!claimAddress(name, &a, &length))
        return {};
    return std::string(a.sun_path + 1, length - offsetof(sockaddr_un, sun_path) - 1);
}
