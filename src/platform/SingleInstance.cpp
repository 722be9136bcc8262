// The single-instance claim: of the user's starts of the program under one
// name exactly one runs, and every other asks it to raise its window and
// ends. The claim is a listening socket bound to a name in the abstract
// namespace: binding it is taken in one step, the kernel lets it go however
// the program ends, and there is no file that a cleaner of the runtime
// folder, a hand or a file system without locks could take away while the
// program runs. Another user can bind the same name first, with a socket
// in any state; the kernel's socket diagnostics (SocketDiagnostics.cpp)
// tell who bound a name, judged in ClaimLook.cpp, and a name another user
// holds is passed over for the next of a short row, where the user's later
// starts look too. Every round of a start's claim looks anew. Here are the
// socket calls, the rounds of a claim and the holder's answers; the
// window-system side (raising a window) is Display.cpp's.
#include <QSocketNotifier>
#include <QTimer>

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
#include "platform/ClaimLook.h"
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

// A request is a connection that carries one line: "show", or "show TOKEN"
// with the activation token the desktop gave the start (XDG_ACTIVATION_TOKEN),
// which lets the window come forward where the window system asks for one
// (Wayland). The holder answers once it has raised its window: "raised", or
// "shown" where nothing could bring the window forward (no token, or a
// window system that takes none). A holder with no window (ending, or not
// yet shown) closes the request unanswered, and so it does another user's:
// any user may connect to a name in the abstract namespace. Starts of
// earlier releases send no line and know only "raised": a request that
// stays silent for kSilentMs is answered as theirs, and so is one whose
// line is no request.
constexpr char kShow[] = "show";
constexpr char kRaised[] = "raised\n";
constexpr char kShown[] = "shown\n";
constexpr size_t kTokenMax = 255;
constexpr size_t kRequestMax = sizeof kShow + kTokenMax + 1;   // "show TOKEN\n"
constexpr int kSilentMs = 1000;

// A token is passed on only where it is one: up to kTokenMax printable
// ASCII characters.
bool isToken(const std::string& t)
{
    if (t.empty() || t.size() > kTokenMax)
        return false;
    for (const char ch : t)
        if (ch < 0x20 || ch > 0x7e)
            return false;
    return true;
}

// The request line of a start whose desktop gave it token (nullptr: none).
std::string requestLine(const char* token)
{
    return token && isToken(token) ? std::string(kShow) + " " + token + "\n" : std::string(kShow) + "\n";
}

// The window a request raises; nullptr while there is none.
HWND firstTopLevel()
{
    const std::vector<HWND>& tops = topLevelWindows();
    return tops.empty() ? nullptr : tops.front();
}

std::string gLastToken;   // the token of the latest request answered

// A request being read: what came so far, and its watchers once it had to
// wait (nullptr before).
struct Request {
    std::string got;
    QSocketNotifier* readable = nullptr;
    QTimer* silent = nullptr;
};
std::map<int, Request> gRequests;   // by connection

// Answers the request on connection c with what came of it (all of it: its
// line, or what came before it went silent, ended or overran).
void answer(int c)
{
    const auto it = gRequests.find(c);
    if (it == gRequests.end())
        return;   // answered already
    const std::string got = std::move(it->second.got);
    if (QSocketNotifier* n = it->second.readable) {
        n->setEnabled(false);
        n->deleteLater();   // it may be the caller
    }
    if (QTimer* t = it->second.silent) {
        t->stop();
        t->deleteLater();
    }
    gRequests.erase(it);
    const std::string line = got.substr(0, got.find('\n'));
    const std::string prefix = std::string(kShow) + " ";
    const bool asks = line == kShow || line.rfind(prefix, 0) == 0;
    const std::string token = line.rfind(prefix, 0) == 0 && isToken(line.substr(prefix.size()))
                                  ? line.substr(prefix.size())
                                  : std::string();
    if (HWND top = firstTopLevel()) {
        gRaiseRequests++;
        gLastToken = token;
        const bool forward = backendRaise(top, token);
        const char* reply = forward || !asks ? kRaised : kShown;
        ::send(c, reply, std::strlen(reply), MSG_NOSIGNAL);
        step("raised");
    }
    ::close(c);
}

// Reads what came of the request on connection c; answers it once it is
// whole. True while it waits for more.
bool readRequest(int c)
{
    const auto it = gRequests.find(c);
    if (it == gRequests.end())
        return false;   // answered already
    Request& r = it->second;
    for (;;) {
        char buf[kRequestMax + 1];
        const ssize_t n = ::recv(c, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return true;
        if (n > 0)
            r.got.append(buf, size_t(n));
        if (n <= 0 || r.got.find('\n') != std::string::npos || r.got.size() > kRequestMax)
            break;   // ended, whole, or more than a request
    }
    answer(c);
    return false;
}

void answerRequests(int listening)
{
    for (;;) {
        const int c = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (c < 0)
            return;
        if (!firstTopLevel() || peerUser(c) != ::getuid()) {
            ::close(c);
            continue;
        }
        gRequests[c] = Request{};
        if (!readRequest(c))
            continue;
        // The start writes its line as it connects: it is here at once but
        // for a start of an earlier release, which writes none.
        Request& r = gRequests[c];
        r.readable = new QSocketNotifier(qintptr(c), QSocketNotifier::Read);
        QObject::connect(r.readable, &QSocketNotifier::activated, [c]() { readRequest(c); });
        r.silent = new QTimer;
        r.silent->setSingleShot(true);
        QObject::connect(r.silent, &QTimer::timeout, [c]() { answer(c); });
        r.silent->start(kSilentMs);
    }
}

enum class Asked { Answered, Shown, Unanswered, Pending };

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
    return *got == kRaised ? Asked::Answered : *got == kShown ? Asked::Shown : Asked::Unanswered;
}

long long monotonicNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long long monotonicMs() { return monotonicNs() / 1000000; }

// How long a start waits on a holder that neither answers nor lets go (a
// program stopped or busy for that long): then it ends with its request
// left with the holder, which raises its window when it can.
long long gGiveUpMs = 60000;

// How many rounds of its claim a start finds every name of the row held
// by others before it runs on its own. Another user who binds and lets go of
// the whole row again and again leaves it free now and then, and a bind
// made then takes a name; one who holds the row for good costs a start
// this many rounds, about a second.
constexpr int kCrowdedRounds = 25;

// A test's stand-in for the kernel's socket diagnostics failing for the
// looks of a claim numbered first to last (counted from 1).
int gFailLooksFrom = 0, gFailLooksTo = -1;
int gRounds = 0;   // the rounds of the latest claim

// A start's progress through its claim.
struct Claiming {
    std::vector<std::string> row;   // the names it may answer under, first to last
    int passed = 0;                 // how many names the latest round passed over, held by others
    int passedFirst = -1;           // the first of them
    long long passedUid = -1;       // the user of the socket that held it, -1 not known
    int listening = -1;             // bound and listening: this start holds the claim
    int held = -1;                  // the name it holds
    int askedUnder = -1;            // the name of its latest request
    int asking = -1;                // a connection whose request waits for an answer
    std::string answer;
    bool shownOnly = false;         // the holder showed its window, which nothing could bring forward
    std::string notes;              // the steps noted, each between bars
    int looks = 0;                  // looks at the kernel's sockets so far
    int failedInRow = 0;            // looks failed since the last one read
    bool blind = false;             // it cannot tell who holds a name: it asks under each, claims the first
    std::string blindWhy;           // why, to follow "the kernel's socket diagnostics"
    int crowded = 0;                // rounds that found every name held by others
    unsigned long long random = 0;  // the state of the pauses' generator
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
enum class Round {
    Holds,      // it listens under a name of the row
    Answered,   // the user's program raised its window for it
    Asking,     // its request waits for the program's answer
    Wait,       // the program closed the request unanswered (it starts or ends), or its queue of requests is
                // full (it has taken none for a while)
    Refused,    // nothing took the request: a program between its bind and its listen, or a socket that
                // takes no request, which a start cannot tell apart
    Again,      // what the look found changed under it: a round of its own looks anew
    Crowded,    // others hold every name of the row
    Unguarded,  // it runs on its own
};

// One look at the row: what lies under each name, leaving out the socket
// with the inode own (this start's).
SocketLook look(Claiming& c, unsigned long long own, RowSeen* seen, std::string* why)
{
    std::vector<NamedSocket> sockets;
    SocketLook got;
    c.looks++;
    if (c.looks >= gFailLooksFrom && c.looks <= gFailLooksTo) {
        *why = "did not answer";
        got = SocketLook::Failed;
    } else {
        got = listAbstractSockets(c.row.front(), &sockets, why);
    }
    if (got != SocketLook::Read) {
        c.failedInRow++;
        return got;
    }
    c.failedInRow = 0;
    *seen = judgeRow(sockets, c.row, ::getuid(), own);
    return got;
}

void passOver(Claiming& c, int n, long long uid)
{
    if (c.passed++ == 0) {
        c.passedFirst = n;
        c.passedUid = uid;
    }
}

// Connects to the program that holds the row's n-th name. Until it listens
// (it is between its bind and its listen) a connection is refused; once its
// queue of requests is full (it is stopped or busy), one does not get in.
// One that another user answers is no program of ours, whatever a look said
// a moment before: the next round looks again.
Round ask(Claiming& c, const NameSocket& s, int n)
{
    c.askedUnder = n;
    if (::connect(s.fd, s.at(), s.length) != 0) {
        const bool full = errno == EAGAIN;
        ::close(s.fd);
        return full ? Round::Wait : Round::Refused;
    }
    const long long peer = peerUser(s.fd);
    if (peer != ::getuid()) {
        ::close(s.fd);
        c.passed = 0;
        passOver(c, n, peer);
        return Round::Again;
    }
    // Written at once, it is with the holder as it takes the request. A
    // holder of an earlier release reads none of it.
    const std::string line = requestLine(std::getenv("XDG_ACTIVATION_TOKEN"));
    (void)!::send(s.fd, line.data(), line.size(), MSG_NOSIGNAL);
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
// let go since); each looks again once bound, and the later of the two
// looks begins once both are bound. A dump lists each hash bucket of the
// kernel's table under the bucket's lock and, where it takes several
// reads, goes on in a bucket by count, so it misses a socket bound all
// through it only where another socket of that bucket went away between
// two of its reads. Either start lets go on seeing the other, so that two
// hold but in that rare case; where both let go, both claim again. A look
// that fails here lets go too: the next round's look says what to do.
Round keepOrLetGo(Claiming& c, int fd, int n)
{
    RowSeen seen;
    std::string why;
    if (look(c, inodeOf(fd), &seen, &why) != SocketLook::Read || seen.ours >= 0) {
        ::close(fd);
        return Round::Again;
    }
    return listenUnder(c, fd, n);
}

// Where the claim cannot tell who bound a name, it binds the row's first
// name, or asks the socket that holds it; where that gives no program of
// the user's, it asks under each later name too (another user may have held
// the first when the program started). A request to another user's
// listener stays in its queue until that listener accepts it, so one that
// accepts none fills up with the requests of such starts; a full queue
// cannot be told from the user's program that takes no request, and is
// passed over while the other names are asked. Where none answers, a start
// that has bound the first name holds it; else a full queue under any name
// counts as the user's program that does not answer, and otherwise what
// holds the first name decides: a socket that takes no request is waited
// on, another user's listener leaves this start on its own.
Round claimWithoutLooking(Claiming& c, const char* name)
{
    if (!c.blind) {
        c.blind = true;
        std::fprintf(stderr,
                     "%s: this start cannot tell who holds the local socket name it answers under, as the kernel's "
                     "socket diagnostics %s; it asks for the program under each name, and answers only "
                     "under @%s.\n",
                     name, c.blindWhy.c_str(), c.row.front().c_str());
    }
    noteOnce(c, "looked");
    const NameSocket first = socketFor(c.row.front());
    if (first.fd < 0)
        return Round::Unguarded;
    const bool bound = ::bind(first.fd, first.at(), first.length) == 0;
    if (!bound && errno != EADDRINUSE) {
        ::close(first.fd);
        return Round::Unguarded;
    }
    Round underFirst = Round::Holds;   // where another socket holds the first name, what asking it gave
    long long firstUid = -1;
    if (!bound) {
        underFirst = ask(c, first, 0);
        if (underFirst == Round::Asking)
            return underFirst;
        firstUid = c.passedUid;
    }
    bool full = underFirst == Round::Wait;
    for (int n = 1; n < int(c.row.size()); n++) {
        const NameSocket later = socketFor(c.row[size_t(n)]);
        const Round r = later.fd < 0 ? Round::Unguarded : ask(c, later, n);
        if (r == Round::Asking || r == Round::Unguarded) {
            if (bound)
                ::close(first.fd);
            return r;
        }
        full = full || r == Round::Wait;
    }
    c.passed = 0;   // another user's listener under a later name takes nothing from the first
    if (bound)
        return listenUnder(c, first.fd, 0);
    c.askedUnder = 0;
    if (full)
        return Round::Wait;
    if (underFirst == Round::Again) {
        passOver(c, 0, firstUid);
        return Round::Unguarded;
    }
    return Round::Refused;
}

// Finds the program of the user's that answers under a name of the row and
// asks it, or binds the first name to be had. Each round judges every name
// from a look of its own, so that a name another user has let go is free
// again; and a bind is tried under every name, those the look found held
// too, as one that succeeds shows the name was let go since.
Round claimRound(Claiming& c, const char* name)
{
    gRounds++;
    if (c.asking >= 0) {
        const Asked got = awaitAnswer(c.asking, 50, &c.answer);
        if (got == Asked::Pending)
            return Round::Asking;
        ::close(c.asking);
        c.asking = -1;
        c.shownOnly = got == Asked::Shown;
        return got == Asked::Answered || got == Asked::Shown ? Round::Answered : Round::Wait;
    }
    c.passed = 0;
    if (c.blind)
        return claimWithoutLooking(c, name);
    RowSeen seen;
    const SocketLook got = look(c, 0, &seen, &c.blindWhy);
    if (got != SocketLook::Read)
        return lookFailureLeavesClaimBlind(got, c.failedInRow) ? claimWithoutLooking(c, name) : Round::Again;
    if (seen.ours >= 0) {
        const NameSocket s = socketFor(c.row[size_t(seen.ours)]);
        if (s.fd < 0)
            return Round::Unguarded;
        noteOnce(c, "looked");
        return ask(c, s, seen.ours);
    }
    for (int n = 0; n < int(c.row.size()); n++) {
        const NameSocket s = socketFor(c.row[size_t(n)]);
        if (s.fd < 0)
            return Round::Unguarded;
        noteOnce(c, "looked");
        if (::bind(s.fd, s.at(), s.length) == 0)
            return keepOrLetGo(c, s.fd, n);
        if (errno != EADDRINUSE) {
            ::close(s.fd);
            return Round::Unguarded;
        }
        NameSeen now = seen.names[size_t(n)];
        if (now.what != NameSeen::Others) {
            // Bound since the look, or by a socket that then connected: a
            // program of the user's shows under the name as bound or listening.
            RowSeen again;
            std::string why;
            if (look(c, 0, &again, &why) != SocketLook::Read || again.names[size_t(n)].what == NameSeen::Free) {
                ::close(s.fd);
                return Round::Again;   // let go since: a round of its own finds out
            }
            now = again.names[size_t(n)];
            if (now.what == NameSeen::Ours)
                return ask(c, s, n);
        }
        ::close(s.fd);
        passOver(c, n, now.uid);
    }
    return Round::Crowded;
}

// The pause before a start's next round: at least 20 ms, so that a start
// that waits on a program costs next to nothing. Where a start let go of a
// bind or found the row held, a random part more, so that two starts that
// let go at once claim again at moments of their own, and so that rounds
// fall at every point of another user's binding and letting go.
void pauseAfter(Round r, Claiming& c)
{
    long extraMs = 0;
    if (r == Round::Again || r == Round::Crowded) {
        c.random ^= c.random << 13;   // xorshift64
        c.random ^= c.random >> 7;
        c.random ^= c.random << 17;
        extraMs = long(c.random % 41);
    }
    const long ms = 20 + extraMs;
    timespec pause{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

// What a start that gives up after the round r knows: a program of the
// user's took its request and answered none or had no room for it, or a
// socket that takes no request holds the name it asked under (a start
// cannot tell a program held between its bind and its listen from a socket
// that is none), or neither, where its binds and looks kept coming to
// nothing.
void sayGaveUp(const Claiming& c, Round r, const char* name)
{
    if (r == Round::Refused)
        std::fprintf(stderr, "%s: a socket that takes no request holds the local socket name @%s; this start ends.\n",
                     name, c.row[size_t(c.askedUnder)].c_str());
    else if (r == Round::Asking || r == Round::Wait)
        std::fprintf(stderr, "%s: the running program does not answer; this start ends.\n", name);
    else
        std::fprintf(stderr, "%s: this start could neither hold a local socket name nor reach a program under one in "
                             "time; this start ends.\n",
                     name);
}

void sayPassed(const Claiming& c, const char* name)
{
    if (c.passed > 0)
        std::fputs(passedOverLine(name, c.row[size_t(c.passedFirst)], c.passed, c.passedUid,
                                  c.held >= 0 ? c.row[size_t(c.held)] : std::string(), ::getuid())
                       .c_str(),
                   stderr);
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
    c.random = (static_cast<unsigned long long>(::getpid()) << 32) ^ static_cast<unsigned long long>(monotonicNs()) ^ 1;
    gRounds = 0;
    const long long start = monotonicMs();
    for (Round r = claimRound(c, name); r != Round::Holds; r = claimRound(c, name)) {
        if (r == Round::Crowded)
            step("crowded");
        if (r == Round::Unguarded || (r == Round::Crowded && ++c.crowded >= kCrowdedRounds)) {
            sayPassed(c, name);
            return TRUE;
        }
        if (r == Round::Answered) {
            if (c.shownOnly)
                std::fprintf(stderr,
                             "%s: the running program was asked to show its window; it may stay behind other "
                             "windows, as the window system took no activation token from this start (the desktop "
                             "gave it none, or the window system takes none).\n",
                             name);
            return FALSE;
        }
        if (r == Round::Wait || r == Round::Refused)   // the holder starts or ends, or takes no request
            noteOnce(c, "waiting");
        if (r != Round::Asking)   // an asking round waits on the answer itself
            pauseAfter(r, c);
        if (monotonicMs() - start > gGiveUpMs) {
            if (c.asking >= 0)
                ::close(c.asking);   // the request stays with the holder
            sayGaveUp(c, r, name);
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
std::string TestLastRequestToken() { return gLastToken; }
void TestOnInstanceStep(std::function<void(const char* step)> f) { gOnStep = std::move(f); }
void TestInstanceGiveUpAfter(long long ms) { gGiveUpMs = ms; }
void TestFailSocketLooks(int first, int last)
{
    gFailLooksFrom = first;
    gFailLooksTo = last;
}
int TestInstanceRounds() { return gRounds; }
bool TestHoldsInstance(const char* name) { return gHeld.count(name) != 0; }
std::string TestInstanceAddress(const char* name) { return claimName(name); }
