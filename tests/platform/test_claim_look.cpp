// The single-instance claim's judgement of a look at the kernel's sockets,
// with no kernel: a table of looks, each judged in every order the kernel
// could list its sockets in, as the user 1000 (other users are 65534 and
// 65533); the failures of a look that leave the claim unable to tell who
// holds a name; and the line a start writes where it passed a name over.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "platform/ClaimLook.h"

namespace {

constexpr long long kMe = 1000, kOther = 65534, kThird = 65533;
constexpr int kListening = kSocketListening, kBound = kSocketUnconnected, kConnected = 1;

const std::vector<std::string> kRow = [] {
    std::vector<std::string> row{"Orva/1000/fe00/a721c4"};
    for (int n = 1; n < 8; n++)
        row.push_back(row[0] + "/" + std::to_string(n));
    return row;
}();

// A socket of a look: under the row's name n, or under another name.
struct Sock {
    int n;                 // the row's name; -1 and -2: names that only begin like the row's
    int type;
    int state;
    long long uid;
    unsigned long long inode = 0;
};

NamedSocket named(const Sock& s)
{
    const std::string name = s.n >= 0 ? kRow[size_t(s.n)] : s.n == -1 ? kRow[1] + "0" : kRow[0] + "x";
    return NamedSocket{name, s.type, s.state, s.uid, s.inode};
}

// What a judgement says: each name not free, and the name whose program is asked.
std::string described(const RowSeen& seen)
{
    static const char* const what[] = {"free", "ours", "others", "connected"};
    std::string s;
    for (size_t n = 0; n < seen.names.size(); n++) {
        const NameSeen& k = seen.names[n];
        if (k.what == NameSeen::Free)
            continue;
        s += std::to_string(n) + " " + what[k.what];
        if (k.what == NameSeen::Others || k.what == NameSeen::Connected)
            s += " " + std::to_string(k.uid);
        s += ", ";
    }
    return (s.empty() ? "nothing, " : s) + "ask " + (seen.ours < 0 ? "none" : std::to_string(seen.ours));
}

} // namespace

// Which sockets under a name count and whose the name is: a stream
// socket of the user's that listens or has bound it holds the user's
// program; another user's such socket makes it theirs; connections hold
// nothing a look can be sure of, and another user's is the one named, or
// none where several other users' are seen alike; sockets of other types
// take nothing; a start's own bind is left out, so that another of the
// user's shows. The kernel lists sockets in an order of its own: every
// order must give the same judgement.
TEST(ClaimLook, EachNameIsJudgedTheSameInEveryOrderOfTheLook)
{
    const struct {
        const char* what;
        std::vector<Sock> look;
        unsigned long long own;
        const char* expected;
    } cases[] = {
        {"nothing bound", {}, 0, "nothing, ask none"},
        {"the program listening", {{0, SOCK_STREAM, kListening, kMe}}, 0, "0 ours, ask 0"},
        {"a start of the user's between its bind and its listen", {{0, SOCK_STREAM, kBound, kMe}}, 0, "0 ours, ask 0"},
        {"a socket of the user's that bound the name, then connected",
         {{0, SOCK_STREAM, kConnected, kMe}},
         0,
         "0 connected 1000, ask none"},
        {"the program with requests it accepted",
         {{0, SOCK_STREAM, kConnected, kMe}, {0, SOCK_STREAM, kListening, kMe}, {0, SOCK_STREAM, kConnected, kMe}},
         0,
         "0 ours, ask 0"},
        {"another user listening", {{0, SOCK_STREAM, kListening, kOther}}, 0, "0 others 65534, ask none"},
        {"another user's bind only", {{0, SOCK_STREAM, kBound, kOther}}, 0, "0 others 65534, ask none"},
        {"another user's listener with a request of the user's in its queue",
         {{0, SOCK_STREAM, kListening, kOther}, {0, SOCK_STREAM, kConnected, kMe}},
         0,
         "0 others 65534, ask none"},
        {"connections of both users", {{0, SOCK_STREAM, kConnected, kMe}, {0, SOCK_STREAM, kConnected, kOther}}, 0,
         "0 connected 65534, ask none"},
        {"connections of two other users and the user's",
         {{0, SOCK_STREAM, kConnected, kOther}, {0, SOCK_STREAM, kConnected, kMe}, {0, SOCK_STREAM, kConnected, kThird},
          {0, SOCK_STREAM, kConnected, kOther}},
         0,
         "0 connected -1, ask none"},
        {"another user's bind beside another's connections",
         {{0, SOCK_STREAM, kConnected, kThird}, {0, SOCK_STREAM, kBound, kOther}, {0, SOCK_STREAM, kConnected, kMe}},
         0,
         "0 others 65534, ask none"},
        {"two other users' binds, as a dump taken while the name changed hands may list them",
         {{0, SOCK_STREAM, kBound, kOther}, {0, SOCK_STREAM, kListening, kThird}},
         0,
         "0 others -1, ask none"},
        {"datagram and sequenced-packet sockets of both users",
         {{0, SOCK_DGRAM, kBound, kOther}, {0, SOCK_SEQPACKET, kListening, kOther}, {1, SOCK_SEQPACKET, kListening, kMe}},
         0,
         "nothing, ask none"},
        {"the program beside another user's sockets of other types",
         {{0, SOCK_SEQPACKET, kListening, kOther}, {0, SOCK_DGRAM, kBound, kOther}, {0, SOCK_STREAM, kListening, kMe}},
         0,
         "0 ours, ask 0"},
        {"another user on the first name, the program on the fourth",
         {{0, SOCK_STREAM, kBound, kOther}, {3, SOCK_STREAM, kListening, kMe}, {3, SOCK_STREAM, kConnected, kMe}},
         0,
         "0 others 65534, 3 ours, ask 3"},
        {"programs of the user's under two names: the first is asked",
         {{5, SOCK_STREAM, kBound, kMe}, {2, SOCK_STREAM, kListening, kMe}},
         0,
         "2 ours, 5 ours, ask 2"},
        {"names that only begin like the row's",
         {{-1, SOCK_STREAM, kListening, kMe}, {-2, SOCK_STREAM, kBound, kOther}},
         0,
         "nothing, ask none"},
        {"another user on every name",
         {{0, SOCK_STREAM, kBound, kOther},
          {1, SOCK_STREAM, kListening, kOther},
          {2, SOCK_STREAM, kBound, kOther},
          {3, SOCK_STREAM, kConnected, kOther},
          {4, SOCK_STREAM, kBound, kOther},
          {5, SOCK_STREAM, kListening, kOther},
          {6, SOCK_STREAM, kBound, kOther},
          {7, SOCK_STREAM, kConnected, kMe}},
         0,
         "0 others 65534, 1 others 65534, 2 others 65534, 3 connected 65534, 4 others 65534, 5 others 65534, "
         "6 others 65534, 7 connected 1000, ask none"},
        {"the start's own bind, alone", {{2, SOCK_STREAM, kBound, kMe, 42}}, 42, "nothing, ask none"},
        {"the start's own bind and another start's",
         {{2, SOCK_STREAM, kBound, kMe, 42}, {6, SOCK_STREAM, kBound, kMe, 43}},
         42,
         "6 ours, ask 6"},
        {"the start's own bind while the program listens under the first name",
         {{1, SOCK_STREAM, kBound, kMe, 42}, {0, SOCK_STREAM, kListening, kMe, 7}, {0, SOCK_STREAM, kConnected, kMe, 8}},
         42,
         "0 ours, ask 0"},
    };
    for (const auto& c : cases) {
        std::vector<size_t> order(c.look.size());
        std::iota(order.begin(), order.end(), size_t(0));
        int orders = 0;
        do {
            std::vector<NamedSocket> look;
            for (size_t i : order)
                look.push_back(named(c.look[i]));
            const std::string got = described(judgeRow(look, kRow, kMe, c.own));
            if (got != c.expected) {
                ADD_FAILURE() << c.what << ", in order " << orders << ": " << got << "\n  expected: " << c.expected;
                break;
            }
            orders++;
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

// A look that fails: diagnostics refused here, or a kernel that names no
// users, never will tell, so the claim takes the first name alone at once.
// Any other failure, the claim's first look's too, is tried again, a few
// times in a row, then the claim stops waiting for the kernel and takes
// the first name alone.
TEST(ClaimLook, AFailedLookLeavesTheClaimBlindOnlyWhereTheKernelCannotTell)
{
    const struct {
        SocketLook got;
        int failuresInRow;
        bool blind;
    } cases[] = {
        {SocketLook::Read, 0, false},    {SocketLook::Refused, 1, true},           {SocketLook::NoUsers, 1, true},
        {SocketLook::Failed, 1, false},  {SocketLook::Failed, kLookTries - 1, false}, {SocketLook::Failed, kLookTries, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lookFailureLeavesClaimBlind(c.got, c.failuresInRow), c.blind)
            << "look " << int(c.got) << ", failures in a row " << c.failuresInRow;
}

// The line a start writes where it passed over names: who held the first
// (another user, a socket of the user's own that is no program, or a user
// not known), and where the start answers instead, or that it runs on its
// own; none where it passed nothing over.
TEST(ClaimLook, TheLineSaysWhoHeldTheNameAndWhereTheStartAnswers)
{
    const struct {
        int passed;
        long long uid;
        int held;
        const char* expected;
    } cases[] = {
        {0, kOther, 0, ""},
        {1, kOther, 1,
         "Orva: another user (uid 65534) holds the local socket name @Orva/1000/fe00/a721c4; this start answers "
         "under @Orva/1000/fe00/a721c4/1.\n"},
        {3, kMe, 3,
         "Orva: a socket of this user's that is not the program's holds the local socket name "
         "@Orva/1000/fe00/a721c4; this start answers under @Orva/1000/fe00/a721c4/3.\n"},
        {1, -1, -1,
         "Orva: another user holds the local socket name @Orva/1000/fe00/a721c4; this start runs on its own.\n"},
        {8, kOther, -1,
         "Orva: another user (uid 65534) holds the local socket name @Orva/1000/fe00/a721c4 and the rest of the row; "
         "this start runs on its own.\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(passedOverLine("Orva", kRow[0], c.passed, c.uid, c.held < 0 ? "" : kRow[size_t(c.held)], kMe),
                  c.expected);
}
