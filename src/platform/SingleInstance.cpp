// The single-instance claim: of the user's starts of the program under one
// name exactly one runs, and every other asks it to raise its window and
// ends. The claim is a listening socket bound to a name in the abstract
// namespace: binding it is taken in one step, the kernel lets it go however
// the program ends, and there is no file that a cleaner of the runtime
// folder, a hand or a file system without locks could take away while the
// program runs. Another user can bind the same name first; the kernel's
// socket diagnostics tell who bound a name, and a name another user holds
// is passed over for the next of a short row, where the user's later
// starts look too. The window-system side (raising a window) is
// Display.cpp's.
#include <QSocketNotifier>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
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

// The claim's name: the program's name, the user and the folder that
// scopes one user's session (the runtime folder, else the temporary
// folder), the folder known by device and inode so that any spelling of its
// path finds the same claim and no path length matters. Empty when no such
// folder is there.
std::string claimName(const char* name)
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
        return {};
    char key[96];
    const int n = std::snprintf(key, sizeof key, "/%u/%llx/%llx", unsigned(::getuid()),
                                static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino));
    return std::string(name) + std::string(key, size_t(n));
}

// Any user may bind any name in the abstract namespace, the user's own
// included: a name another user has bound is passed over for the next of a
// few in a row, and every start of the user's looks along the row for the
// program of the user's that answers under one of them.
constexpr int kNames = 8;

// The abstract name of the row's n-th place (without its leading NUL).
std::string rowName(const std::string& first, int n)
{
    return n == 0 ? first : first + "/" + std::to_string(n);
}

bool socketAddress(const std::string& abstract, sockaddr_un* a, socklen_t* length)
{
    *a = sockaddr_un{};
    a->sun_family = AF_UNIX;
    if (abstract.size() + 1 > sizeof a->sun_path)
        return false;
    std::memcpy(a->sun_path + 1, abstract.data(), abstract.size());   // sun_path[0] == 0: abstract
    *length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + abstract.size());
    return true;
}

// Who has bound a name: the user (-1: nobody has) and the socket's inode.
struct Binder {
    long long uid = -1;
    unsigned long long inode = 0;
};

// The binders of the row's names, from the kernel's socket diagnostics:
// of the sockets bound to a name, the one listening, else the one that has
// only bound it (a connection a listener accepted carries its name too,
// but not its user). False when the kernel cannot tell who bound a name.
bool rowBinders(const std::vector<std::string>& row, Binder* out)
{
    constexpr unsigned char kListen = 10, kUnconnected = 7;   // the kernel's TCP_LISTEN, TCP_CLOSE
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0)
        return false;
    const timeval patience{2, 0};   // the kernel answers at once; a missing answer ends the look
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    struct {
        nlmsghdr header;
        unix_diag_req request;
    } ask{};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.header.nlmsg_seq = 1;
    ask.request.sdiag_family = AF_UNIX;
    ask.request.udiag_states = (1u << kListen) | (1u << kUnconnected);
    ask.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_UID;
    ask.request.udiag_cookie[0] = ask.request.udiag_cookie[1] = ~0u;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd, &ask, sizeof ask, 0, reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel) < 0) {
        ::close(fd);
        return false;
    }
    std::vector<bool> listening(row.size(), false);
    bool complete = false, told = true;
    alignas(nlmsghdr) char buffer[32768];   // the most the kernel puts in one message of a dump
    while (!complete && told) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        int left = int(got);
        for (auto* h = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(h, left); h = NLMSG_NEXT(h, left)) {
            if (h->nlmsg_type == NLMSG_DONE) {
                complete = true;
                break;
            }
            if (h->nlmsg_type == NLMSG_ERROR || h->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg))) {
                told = false;
                break;
            }
            const auto* m = static_cast<const unix_diag_msg*>(NLMSG_DATA(h));
            const char* name = nullptr;
            size_t nameLength = 0;
            long long uid = -1;
            int attributes = int(h->nlmsg_len - NLMSG_LENGTH(sizeof *m));
            for (auto* a = reinterpret_cast<rtattr*>(const_cast<unix_diag_msg*>(m) + 1); RTA_OK(a, attributes);
                 a = RTA_NEXT(a, attributes)) {
                if (a->rta_type == UNIX_DIAG_NAME) {
                    name = static_cast<const char*>(RTA_DATA(a));
                    nameLength = RTA_PAYLOAD(a);
                } else if (a->rta_type == UNIX_DIAG_UID && RTA_PAYLOAD(a) >= sizeof(uint32_t)) {
                    uint32_t u;
                    std::memcpy(&u, RTA_DATA(a), sizeof u);
                    uid = u;
                }
            }
            if (!name || nameLength < 1 || name[0] != '\0')
                continue;   // unnamed, or named in the file system
            for (size_t i = 0; i < row.size(); i++) {
                if (row[i].size() != nameLength - 1 || std::memcmp(row[i].data(), name + 1, nameLength - 1) != 0)
                    continue;
                if (uid < 0)
                    told = false;   // a kernel that does not say who bound a socket
                else if (!listening[i]) {
                    out[i] = Binder{uid, m->udiag_ino};
                    listening[i] = m->udiag_state == kListen;
                }
            }
        }
    }
    ::close(fd);
    return complete && told;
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
    std::vector<std::string> row;   // the names it may answer under, first to last
    unsigned taken = 0;             // bit n: another user holds the row's n-th name
    long long takenBy = -1;         // the last such user
    int listening = -1;             // bound and listening: this start holds the claim
    int asking = -1;                // a connection whose request waits for an answer
    std::string answer;
    bool askedNoted = false, waitingNoted = false;
};

// What one round of the claim found.
enum class Round { Holds, Answered, Asking, Wait, Again, Unguarded };

void takenByAnother(Claiming& c, int n, long long uid)
{
    c.taken |= 1u << n;
    c.takenBy = uid;
}

// Connects to the program that holds the row's n-th name. Until it listens
// (it is between its bind and its listen) a connection is refused.
Round ask(Claiming& c, int fd, int n)
{
    sockaddr_un a;
    socklen_t length = 0;
    if (!socketAddress(c.row[size_t(n)], &a, &length) ||
        ::connect(fd, reinterpret_cast<const sockaddr*>(&a), length) != 0) {
        ::close(fd);
        return Round::Wait;
    }
    const long long peer = peerUser(fd);
    if (peer != ::getuid()) {
        ::close(fd);
        takenByAnother(c, n, peer);
        return Round::Again;
    }
    c.asking = fd;
    c.answer.clear();
    if (!c.askedNoted) {
        c.askedNoted = true;
        step("asked");
    }
    return Round::Asking;
}

// The socket's own inode, as the socket diagnostics name it.
unsigned long long inodeOf(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? static_cast<unsigned long long>(st.st_ino) : 0;
}

// Whether a program of the user's other than the one with this socket has
// bound a name of the row that no other user holds. Two starts that each
// found no program of the user's and bound a name of their own both ask
// this once bound: the later to ask finds the other and lets go.
bool anotherOfOursBinds(const Claiming& c, int fd)
{
    std::vector<Binder> binders(c.row.size());
    if (!rowBinders(c.row, binders.data()))
        return false;
    const unsigned long long own = inodeOf(fd);
    for (size_t n = 0; n < c.row.size(); n++)
        if (!(c.taken & (1u << n)) && binders[n].uid == ::getuid() && binders[n].inode != own)
            return true;
    return false;
}

// Finds the program of the user's that answers under a name of the row and
// asks it, or binds the first name nobody holds; once asked, waits a
// little for the answer. Where the kernel cannot tell who bound a name,
// only the row's first name is claimed or asked.
Round claimRound(Claiming& c)
{
    if (c.asking >= 0) {
        const Asked got = awaitAnswer(c.asking, 50, &c.answer);
        if (got == Asked::Pending)
            return Round::Asking;
        ::close(c.asking);
        c.asking = -1;
        return got == Asked::Answered ? Round::Answered : Round::Wait;
    }
    std::vector<Binder> binders(c.row.size());
    const bool told = rowBinders(c.row, binders.data());
    const int names = told ? int(c.row.size()) : 1;
    int ours = -1, free = -1;
    for (int n = 0; n < names; n++) {
        const long long uid = binders[size_t(n)].uid;
        if (told && uid >= 0 && uid != ::getuid())
            takenByAnother(c, n, uid);
        if (c.taken & (1u << n))
            continue;
        if (!told || uid < 0) {
            if (free < 0)
                free = n;
        } else {
            ours = n;
        }
    }
    const int n = ours >= 0 ? ours : free;
    if (n < 0)
        return Round::Unguarded;   // another user holds every name
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Round::Unguarded;
    if (ours >= 0)
        return ask(c, fd, n);
    sockaddr_un a;
    socklen_t length = 0;
    if (!socketAddress(c.row[size_t(n)], &a, &length)) {
        ::close(fd);
        return Round::Unguarded;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), length) != 0) {
        if (errno == EADDRINUSE)
            return ask(c, fd, n);   // bound since it was looked up
        ::close(fd);
        return Round::Unguarded;
    }
    if (told && anotherOfOursBinds(c, fd)) {
        ::close(fd);
        return Round::Again;
    }
    step("first");
    if (::listen(fd, 16) != 0) {
        ::close(fd);
        return Round::Unguarded;
    }
    c.listening = fd;
    return Round::Holds;
}

// One line for a start that runs although another user holds its name.
void sayTaken(const Claiming& c, const char* name, bool holds)
{
    if (!c.taken)
        return;
    std::fprintf(stderr, "%s: another user (uid %lld) holds the name this program answers under; %s.\n", name,
                 c.takenBy, holds ? "this start answers under another" : "this start runs on its own");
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
    const std::string first = claimName(name);
    if (first.empty())
        return TRUE;   // nowhere to claim: run unguarded
    for (int n = 0; n < kNames; n++)
        c.row.push_back(rowName(first, n));
    const long long start = monotonicMs();
    for (Round r = claimRound(c); r != Round::Holds; r = claimRound(c)) {
        if (r == Round::Unguarded) {
            sayTaken(c, name, false);
            return TRUE;
        }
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
    sayTaken(c, name, true);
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
std::string TestInstanceAddress(const char* name) { return claimName(name); }
