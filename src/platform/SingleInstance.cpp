// The single-instance claim: of the user's starts of the program under one
// name exactly one runs, and every other asks it to raise its window and
// ends. The claim is a listening socket bound to a name in the abstract
// namespace: binding it is taken in one step, the kernel lets it go however
// the program ends, and there is no file that a cleaner of the runtime
// folder, a hand or a file system without locks could take away while the
// program runs. Another user can bind the same name first, with a socket
// in any state; the kernel's socket diagnostics (SocketDiagnostics.cpp)
// tell who bound a name, and a name another user holds is passed over for
// the next of a short row, where the user's later starts look too. Every
// round of a start's claim looks anew. The window-system side (raising a
// window) is Display.cpp's.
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
#include "platform/SocketDiagnostics.h"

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

// A new socket of the claim's kind and the abstract address of a name;
// fd is -1 where either cannot be had.
struct NameSocket {
    int fd = -1;
    sockaddr_un address{};
    socklen_t length = 0;
    const sockaddr* at() const { return reinterpret_cast<const sockaddr*>(&address); }
};

NameSocket socketFor(const std::string& abstract)
{
    NameSocket s;
    s.address.sun_family = AF_UNIX;
    if (abstract.size() + 1 > sizeof s.address.sun_path)
        return s;
    std::memcpy(s.address.sun_path + 1, abstract.data(), abstract.size());   // sun_path[0] == 0: abstract
    s.length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + abstract.size());
    s.fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    return s;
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

// Where the kernel's socket diagnostics may not be asked (a test's stand-in
// for a kernel or sandbox that refuses them).
bool gDiagnosticsRefused = false;

// What the latest look found under one name of the row. Only stream
// sockets count: a name is taken per socket type, and the claim's is a
// stream; a datagram or sequenced-packet socket under it takes nothing.
struct NameSeen {
    enum What {
        Free,       // nothing bound: the name is to be had
        Ours,       // a program of the user's listens under it, or has bound it and is about to
        Others,     // another user's socket has bound it, listening or not
        Connected,  // only connections carry it: a socket that bound it and then connected, or what a
                    // listener accepted; which of the two only a bind can tell
    } what = Free;
    long long uid = -1;   // Others, Connected: the user of such a socket, -1 none seen
};

NameSeen judge(const std::vector<NamedSocket>& sockets, const std::string& name, unsigned long long own)
{
    NameSeen seen;
    const long long me = ::getuid();
    for (const NamedSocket& s : sockets) {
        if (s.type != SOCK_STREAM || s.name != name || s.inode == own)
            continue;
        const bool bound = s.state == kSocketListening || s.state == kSocketUnconnected;
        if (bound && s.uid == me)
            return NameSeen{NameSeen::Ours, me};
        if (bound)
            seen = NameSeen{NameSeen::Others, s.uid};
        else if (seen.what != NameSeen::Others && (seen.uid < 0 || seen.uid == me))
            seen = NameSeen{NameSeen::Connected, s.uid};
    }
    return seen;
}

// A start's progress through its claim.
struct Claiming {
    std::vector<std::string> row;   // the names it may answer under, first to last
    std::vector<int> passed;        // the names the last round passed over, held by others
    long long passedUid = -1;       // the user of the first of them, -1 not known
    int listening = -1;             // bound and listening: this start holds the claim
    int held = -1;                  // the name it holds
    int asking = -1;                // a connection whose request waits for an answer
    std::string answer;
    std::string notes;              // the steps noted, each between bars
    bool told = false;              // a look of this claim's has been answered
    bool blindSaid = false;         // it said that it cannot tell who holds a name
};

void noteOnce(Claiming& c, const char* what)
{
    const std::string mark = "|" + std::string(what) + "|";
    if (c.notes.find(mark) != std::string::npos)
        return;
    c.notes += mark;
    step(what);
}

// What one round of the claim found.
enum class Round { Holds, Answered, Asking, Wait, Again, Unguarded };

// One look at the row: what lies under each name, but the socket with the
// inode own (this start's). False where the diagnostics cannot be read.
bool look(Claiming& c, unsigned long long own, std::vector<NameSeen>* seen, std::string* why)
{
    std::vector<NamedSocket> sockets;
    if (gDiagnosticsRefused) {
        *why = "they are refused here";
        return false;
    }
    if (!listAbstractSockets(c.row.front(), &sockets, why))
        return false;
    c.told = true;
    seen->clear();
    for (const std::string& name : c.row)
        seen->push_back(judge(sockets, name, own));
    return true;
}

void passOver(Claiming& c, int n, long long uid)
{
    if (c.passed.empty())
        c.passedUid = uid;
    c.passed.push_back(n);
}

// Connects to the program that holds the row's n-th name. Until it listens
// (it is between its bind and its listen) a connection is refused. One
// that another user answers is no program of ours, whatever a look said a
// moment before: the next round looks again.
Round ask(Claiming& c, const NameSocket& s, int n)
{
    if (::connect(s.fd, s.at(), s.length) != 0) {
        ::close(s.fd);
        return Round::Wait;
    }
    const long long peer = peerUser(s.fd);
    if (peer != ::getuid()) {
        ::close(s.fd);
        c.passed.assign(1, n);
        c.passedUid = peer;
        return Round::Again;
    }
    c.asking = s.fd;
    c.answer.clear();
    noteOnce(c, "asked");
    return Round::Asking;
}

// The socket's own inode, as the socket diagnostics name it.
unsigned long long inodeOf(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? static_cast<unsigned long long>(st.st_ino) : 0;
}

Round listenUnder(Claiming& c, int fd, int n)
{
    step("first");
    if (::listen(fd, 16) != 0) {
        ::close(fd);
        return Round::Unguarded;
    }
    c.listening = fd;
    c.held = n;
    return Round::Holds;
}

// Bound under the row's n-th name: it holds the claim unless another start
// of the user's has bound a name of the row too. Two starts that each
// found the row free may bind two names (one under a name another user
// let go since); each looks again once bound, and the later of the two to
// look always sees the other's bind. Either lets go on seeing the other,
// so that two never hold; where both let go, both claim again.
Round keepOrLetGo(Claiming& c, int fd, int n)
{
    std::vector<NameSeen> seen;
    std::string why;
    bool alone = look(c, inodeOf(fd), &seen, &why);
    for (size_t m = 0; alone && m < seen.size(); m++)
        alone = seen[m].what != NameSeen::Ours;
    if (!alone) {
        ::close(fd);
        return Round::Again;
    }
    return listenUnder(c, fd, n);
}

// Where the kernel cannot tell who bound a name: only the row's first name
// is claimed, and its holder asked. A holder that another user answers for
// leaves this start on its own.
Round firstNameOnly(Claiming& c, const char* name, const std::string& why)
{
    if (!c.blindSaid) {
        c.blindSaid = true;
        std::fprintf(stderr,
                     "%s: the kernel's socket diagnostics cannot be read (%s); this start cannot tell who holds "
                     "the local socket name it answers under, and uses only @%s.\n",
                     name, why.c_str(), c.row.front().c_str());
    }
    const NameSocket s = socketFor(c.row.front());
    if (s.fd < 0)
        return Round::Unguarded;
    noteOnce(c, "looked");
    if (::bind(s.fd, s.at(), s.length) == 0)
        return listenUnder(c, s.fd, 0);
    if (errno != EADDRINUSE) {
        ::close(s.fd);
        return Round::Unguarded;
    }
    const Round r = ask(c, s, 0);
    return r == Round::Again ? Round::Unguarded : r;
}

// Finds the program of the user's that answers under a name of the row and
// asks it, or binds the first name nobody holds; once asked, waits a
// little for the answer. Each round judges every name from a look of its
// own, so that a name another user has let go is free again.
Round claimRound(Claiming& c, const char* name)
{
    if (c.asking >= 0) {
        const Asked got = awaitAnswer(c.asking, 50, &c.answer);
        if (got == Asked::Pending)
            return Round::Asking;
        ::close(c.asking);
        c.asking = -1;
        return got == Asked::Answered ? Round::Answered : Round::Wait;
    }
    c.passed.clear();
    std::vector<NameSeen> seen;
    std::string why;
    if (!look(c, 0, &seen, &why))   // a look that failed where others did not is tried again
        return c.told ? Round::Again : firstNameOnly(c, name, why);
    // The user's program is asked under whatever name it answers; only
    // where there is none does this start bind the first name to be had.
    int ours = 0;
    while (ours < int(seen.size()) && seen[size_t(ours)].what != NameSeen::Ours)
        ours++;
    for (int n = ours < int(seen.size()) ? ours : 0; n < int(c.row.size()); n++) {
        if (seen[size_t(n)].what == NameSeen::Others) {
            passOver(c, n, seen[size_t(n)].uid);
            continue;
        }
        const NameSocket s = socketFor(c.row[size_t(n)]);
        if (s.fd < 0)
            return Round::Unguarded;
        noteOnce(c, "looked");
        if (seen[size_t(n)].what == NameSeen::Ours)
            return ask(c, s, n);
        if (::bind(s.fd, s.at(), s.length) == 0)
            return keepOrLetGo(c, s.fd, n);
        if (errno != EADDRINUSE) {
            ::close(s.fd);
            return Round::Unguarded;
        }
        // Bound since the look, or by a socket that then connected: a
        // program of the user's shows under the name as bound or listening.
        std::vector<NameSeen> again;
        if (!look(c, 0, &again, &why) || again[size_t(n)].what == NameSeen::Free) {
            ::close(s.fd);
            return Round::Again;   // let go since: a round of its own finds out
        }
        if (again[size_t(n)].what == NameSeen::Ours)
            return ask(c, s, n);
        ::close(s.fd);
        passOver(c, n, again[size_t(n)].uid);
    }
    return Round::Unguarded;   // others hold every name
}

// One line for a start that passed over names others hold: the first of
// them, and where this start answers instead.
void sayPassed(const Claiming& c, const char* name)
{
    if (c.passed.empty())
        return;
    std::string who = "another user";
    if (c.passedUid >= 0 && c.passedUid != ::getuid())
        who += " (uid " + std::to_string(c.passedUid) + ")";
    else if (c.passedUid >= 0)
        who = "a socket of this user's that is not the program's";
    const std::string first = "@" + c.row[size_t(c.passed.front())];
    if (c.held >= 0)
        std::fprintf(stderr, "%s: %s holds the local socket name %s; this start answers under @%s.\n", name, who.c_str(),
                     first.c_str(), c.row[size_t(c.held)].c_str());
    else
        std::fprintf(stderr, "%s: %s holds the local socket name %s%s; this start runs on its own.\n", name, who.c_str(),
                     first.c_str(), c.passed.size() > 1 ? " and the rest of the row" : "");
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
    for (Round r = claimRound(c, name); r != Round::Holds; r = claimRound(c, name)) {
        if (r == Round::Unguarded) {
            sayPassed(c, name);
            return TRUE;
        }
        if (r == Round::Answered)
            return FALSE;
        if (r == Round::Wait)   // refused, or closed unanswered: the holder starts or ends
            noteOnce(c, "waiting");
        if (r == Round::Wait || r == Round::Again) {
            // Two starts that let go of their binds at once claim again at
            // moments of their own.
            const long jitter = r == Round::Again ? long(::getpid() % 10) * 2000000L : 0;
            const timespec pause{0, 20 * 1000000 + jitter};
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
    sayPassed(c, name);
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
void TestRefuseSocketDiagnostics(bool refuse) { gDiagnosticsRefused = refuse; }
bool TestHoldsInstance(const char* name) { return gHeld.count(name) != 0; }
std::string TestInstanceAddress(const char* name) { return claimName(name); }
