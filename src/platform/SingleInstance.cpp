// The single-instance claim: of the user's starts of the program under one
// name exactly one runs, and every other asks it to raise its window and
// ends. The claim is a lock on a file, taken in one step and let go by the
// kernel however the program ends; beside it lies the socket on which the
// holder answers. The window-system side (raising a window) is Display.cpp's.
#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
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

// Where a name's claim lives: in the user's runtime folder when it is
// private, else in a folder of the user's own beside the temporary files.
struct ClaimPlace {
    std::string socket;   // where the holder listens
    std::string lock;     // the file whose lock is the claim
    std::string folder;   // the folder made for both; empty: the runtime folder, never removed
};

// A claim this process holds until it ends. At a normal end the listening
// socket is closed (waiting requests find it gone and wait for the lock),
// then the socket, the lock file and the folder made for them are removed,
// each only while it is still this process's own, and the lock goes last.
// A killed process leaves the socket and the file: the kernel lets the lock
// go, and the next start takes it and binds anew.
struct InstanceClaim {
    ClaimPlace place;
    int lockFd = -1;
    int listening = -1;
    dev_t socketDevice = 0;   // the socket this process bound, so that
    ino_t socketInode = 0;    // another at the same path is left alone
    QSocketNotifier* notifier = nullptr;   // never deleted: Qt may be gone at the end
};

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

void releaseClaim(InstanceClaim& c)
{
    // Plain system calls only: this runs among the static destructors.
    struct stat st, mine;
    if (c.listening >= 0)
        ::close(c.listening);
    if (::lstat(c.place.socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == c.socketDevice &&
        st.st_ino == c.socketInode)
        ::unlink(c.place.socket.c_str());
    if (::fstat(c.lockFd, &mine) == 0 && ::lstat(c.place.lock.c_str(), &st) == 0 && sameFile(st, mine))
        ::unlink(c.place.lock.c_str());
    if (!c.place.folder.empty())
        ::rmdir(c.place.folder.c_str());   // only when empty: anything else in it is not ours
    ::close(c.lockFd);   // the next start may claim from here on
}

struct InstanceClaims {
    std::map<std::string, InstanceClaim> held;
    pid_t owner = 0;   // the process that claimed (a forked child leaves them be)
    ~InstanceClaims()
    {
        if (::getpid() != owner)
            return;
        for (auto& [name, c] : held)
            releaseClaim(c);
    }
};
InstanceClaims gClaims;
int gRaiseRequests = 0;
std::function<void(const char*)> gOnStep;

void step(const char* what)
{
    if (gOnStep)
        gOnStep(what);
}

// A folder only this user can enter: a real directory (not a link) the user
// owns, closed to everyone else.
bool privateFolder(const std::string& dir)
{
    struct stat st;
    return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

// Whether the folder beside the temporary files is private is known only
// once it is made (takeLock): another user may have made it first.
ClaimPlace claimPlace(const char* name)
{
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    if (run && run[0] == '/' && privateFolder(run)) {
        const std::string base = std::string(run) + "/" + name;
        return {base, base + ".lock", {}};
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir =
        std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/" + name + "-" + std::to_string(::getuid());
    return {dir + "/socket", dir + "/lock", dir};
}

bool socketAddress(const std::string& path, sockaddr_un* a)
{
    *a = sockaddr_un{};
    a->sun_family = AF_UNIX;
    if (path.size() >= sizeof a->sun_path)
        return false;
    std::memcpy(a->sun_path, path.c_str(), path.size());
    return true;
}

enum class Lock { Taken, Held, Failed };

// Takes the claim's lock without waiting (*made: this call made the
// folder). A program that ends removes its lock file and folder while
// another start may be opening them: a file that is no longer at the path
// when its lock is won, or a folder gone in between, is tried again.
Lock takeLock(const ClaimPlace& p, int* fd, bool* made)
{
    for (int tries = 0; tries < 100; tries++) {
        if (!p.folder.empty()) {
            if (::mkdir(p.folder.c_str(), 0700) == 0)
                *made = true;
            else if (errno != EEXIST)
                return Lock::Failed;
            if (!privateFolder(p.folder))
                return Lock::Failed;
        }
        const int f = ::open(p.lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (f < 0) {
            if (errno == ENOENT)
                continue;
            return Lock::Failed;
        }
        if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(f);
            return e == EWOULDBLOCK ? Lock::Held : Lock::Failed;
        }
        struct stat mine, now;
        if (::fstat(f, &mine) == 0 && ::lstat(p.lock.c_str(), &now) == 0 && sameFile(mine, now)) {
            *fd = f;
            return Lock::Taken;
        }
        ::close(f);
    }
    return Lock::Failed;
}

// A request is a connection; the holder answers it with this line once it
// has raised its window. A holder with no window (ending, or not yet shown)
// closes it unanswered.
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
        if (HWND top = firstTopLevel()) {
            gRaiseRequests++;
            backendRaise(top);
            ::send(c, kRaised, sizeof kRaised - 1, MSG_NOSIGNAL);
        }
        ::close(c);
    }
}

// Binds and listens at the claim's socket (anything there is a stale one:
// the lock is ours). False when that cannot be done.
bool listenAt(InstanceClaim& c)
{
    sockaddr_un a;
    if (!socketAddress(c.place.socket, &a))
        return false;
    struct stat st;
    if (::lstat(c.place.socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
        ::unlink(c.place.socket.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0 ||
        ::lstat(c.place.socket.c_str(), &st) != 0) {
        ::close(fd);
        return false;
    }
    c.listening = fd;
    c.socketDevice = st.st_dev;
    c.socketInode = st.st_ino;
    return true;
}

enum class Asked { Answered, Unanswered, Pending };

// Asks the holder over a new connection; -1: nothing listens (yet).
int connectTo(const std::string& path)
{
    sockaddr_un a;
    if (!socketAddress(path, &a))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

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
constexpr long long kGiveUpMs = 60000;

} // namespace

BOOL ClaimSingleInstance(const char* name)
{
    if (!name || !backendAvailable())
        return TRUE;
    if (gClaims.held.count(name)) {   // this process already runs under the name
        gRaiseRequests++;
        backendRaise(firstTopLevel());   // nothing while it has no window
        return FALSE;
    }
    InstanceClaim c;
    c.place = claimPlace(name);
    int asking = -1;   // a connection whose request waits for an answer
    std::string answer;
    bool askedNoted = false, waitingNoted = false;
    bool made = false;
    const long long start = monotonicMs();
    for (;;) {
        const Lock l = takeLock(c.place, &c.lockFd, &made);
        if (l == Lock::Taken)
            break;
        if (l == Lock::Failed) {
            if (asking >= 0)
                ::close(asking);
            if (made)
                ::rmdir(c.place.folder.c_str());   // only when empty
            return TRUE;   // no private place for the claim: run unguarded
        }
        // Another start holds the claim: it runs, starts or ends.
        if (asking < 0) {
            asking = connectTo(c.place.socket);
            answer.clear();
            if (asking >= 0 && !askedNoted) {
                askedNoted = true;
                step("asked");
            }
        }
        Asked a = Asked::Unanswered;
        if (asking >= 0)
            a = awaitAnswer(asking, 50, &answer);
        if (a == Asked::Answered) {
            ::close(asking);
            return FALSE;
        }
        if (a == Asked::Unanswered) {
            if (asking >= 0)
                ::close(asking);
            asking = -1;
            if (!waitingNoted) {
                waitingNoted = true;
                step("waiting");
            }
            const timespec pause{0, 20 * 1000000};
            nanosleep(&pause, nullptr);
        }
        if (monotonicMs() - start > kGiveUpMs) {
            if (asking >= 0)
                ::close(asking);
            std::fprintf(stderr, "%s: the running program does not answer; this start ends.\n", name);
            return FALSE;
        }
    }
    if (asking >= 0)
        ::close(asking);   // the holder let go before it answered
    step("first");
    if (!listenAt(c)) {
        releaseClaim(c);
        return TRUE;   // cannot guard: run anyway
    }
    const int listening = c.listening;
    c.notifier = new QSocketNotifier(qintptr(listening), QSocketNotifier::Read);
    QObject::connect(c.notifier, &QSocketNotifier::activated, [listening]() { answerRequests(listening); });
    gClaims.owner = ::getpid();
    gClaims.held[name] = c;
    return TRUE;
}

int TestRaiseRequests() { return gRaiseRequests; }
void TestOnInstanceStep(std::function<void(const char* step)> f) { gOnStep = std::move(f); }
