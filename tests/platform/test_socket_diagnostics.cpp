// The reading of the kernel's socket diagnostics: crafted replies of every
// shape the kernel sends (several messages in a read, a dump over several
// reads, sockets of every type and state, unnamed and path-named ones, an
// error, sockets without their user, a reply cut short), and looks at
// sockets this test binds, as the kernel gives them and as a kernel gives
// them that does not tell their users, also where no other socket is.
#include <gtest/gtest.h>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformTest.h"
#include "platform/SocketDiagnostics.h"

namespace {

// A reply as the kernel lays it out, message after message.
class Reply {
public:
    // One socket; name: "\0..." abstract, "/..." in the file system, empty: none.
    Reply& socket(const std::string& name, int type, int state, std::optional<unsigned> uid, unsigned inode)
    {
        std::vector<unsigned char> body(sizeof(unix_diag_msg));
        unix_diag_msg m{};
        m.udiag_family = AF_UNIX;
        m.udiag_type = static_cast<unsigned char>(type);
        m.udiag_state = static_cast<unsigned char>(state);
        m.udiag_ino = inode;
        std::memcpy(body.data(), &m, sizeof m);
        if (!name.empty())
            attribute(&body, UNIX_DIAG_NAME, name.data(), name.size());
        if (uid)
            attribute(&body, UNIX_DIAG_UID, &*uid, sizeof *uid);
        return message(SOCK_DIAG_BY_FAMILY, body);
    }
    Reply& done() { return message(NLMSG_DONE, std::vector<unsigned char>(sizeof(int), 0)); }
    // The kernel's error number error (an errno, as the kernel gives it negated).
    Reply& error(int error)
    {
        nlmsgerr e{};
        e.error = -error;
        std::vector<unsigned char> body(sizeof e);
        std::memcpy(body.data(), &e, sizeof e);
        return message(NLMSG_ERROR, body);
    }
    // The reply without its last n bytes.
    Reply& cut(size_t n)
    {
        bytes_.resize(bytes_.size() - n);
        return *this;
    }
    DiagReply readInto(std::vector<NamedSocket>* out, const std::string& prefix = "Orva/0") const
    {
        return readUnixDiagReply(bytes_.data(), bytes_.size(), prefix, out);
    }

private:
    static void attribute(std::vector<unsigned char>* body, unsigned short type, const void* data, size_t length)
    {
        rtattr a{};
        a.rta_len = static_cast<unsigned short>(RTA_LENGTH(length));
        a.rta_type = type;
        const auto* head = reinterpret_cast<const unsigned char*>(&a);
        const auto* bytes = static_cast<const unsigned char*>(data);
        const size_t at = body->size();
        body->insert(body->end(), head, head + sizeof a);
        body->resize(at + RTA_LENGTH(0), 0);
        body->insert(body->end(), bytes, bytes + length);
        body->resize(at + RTA_SPACE(length), 0);
    }
    Reply& message(unsigned short type, const std::vector<unsigned char>& body)
    {
        nlmsghdr h{};
        h.nlmsg_len = static_cast<unsigned>(NLMSG_LENGTH(body.size()));
        h.nlmsg_type = type;
        h.nlmsg_flags = NLM_F_MULTI;
        h.nlmsg_seq = 1;
        const size_t at = bytes_.size();
        bytes_.resize(at + NLMSG_SPACE(body.size()), 0);
        std::memcpy(bytes_.data() + at, &h, sizeof h);
        std::memcpy(bytes_.data() + at + NLMSG_HDRLEN, body.data(), body.size());
        return *this;
    }
    std::vector<unsigned char> bytes_;
};

std::string abstract(const std::string& name) { return std::string(1, '\0') + name; }

std::string described(const std::vector<NamedSocket>& sockets)
{
    std::string s;
    for (const NamedSocket& k : sockets)
        s += k.name + " type " + std::to_string(k.type) + " state " + std::to_string(k.state) + " uid " +
             std::to_string(k.uid) + " inode " + std::to_string(k.inode) + "; ";
    return s;
}

} // namespace

// Of the sockets in a reply, the abstract names that begin with the prefix
// are kept, with their type, state, user and inode, whatever else the
// reply holds; a dump goes on over reads until its end.
TEST(SocketDiagnostics, AReplyGivesTheSocketsUnderTheNamesAskedFor)
{
    Reply first, second;
    first.socket(abstract("Orva/0/1/2"), SOCK_STREAM, kSocketListening, 1000u, 11)
        .socket("", SOCK_STREAM, 1, 1000u, 12)                                    // unnamed
        .socket("/run/user/1000/bus", SOCK_STREAM, kSocketListening, 1000u, 13)   // in the file system
        .socket(abstract("Orva/0/1/2/1"), SOCK_SEQPACKET, kSocketListening, 65534u, 14)
        .socket(abstract("Other"), SOCK_STREAM, kSocketListening, 0u, 15)   // not asked for
        .socket(abstract("Orv"), SOCK_STREAM, kSocketUnconnected, 0u, 16);            // shorter than the prefix
    second.socket(abstract("Orva/0/1/2"), SOCK_STREAM, 1, 65534u, 17).done();
    std::vector<NamedSocket> got;
    EXPECT_EQ(first.readInto(&got), DiagReply::More) << "a dump without its end goes on";
    EXPECT_EQ(second.readInto(&got), DiagReply::Done);
    EXPECT_EQ(described(got), "Orva/0/1/2 type 1 state 10 uid 1000 inode 11; "
                              "Orva/0/1/2/1 type 5 state 10 uid 65534 inode 14; "
                              "Orva/0/1/2 type 1 state 1 uid 65534 inode 17; ");
}

// A reply that cannot be relied on says so: an error or a message cut
// short, and apart from those an error that says the diagnostics cannot be
// had here (refused, or a kernel without them for local sockets); and one
// from a kernel that does not tell the users of its sockets says that,
// whichever socket shows it (such a kernel gives no user to any, so the
// first socket of the dump tells, asked for or not).
TEST(SocketDiagnostics, AReplyThatCannotBeReliedOnSaysWhy)
{
    const struct {
        const char* what;
        Reply reply;
        DiagReply expected;
    } cases[] = {
        {"an error that may pass", Reply().error(ENOBUFS), DiagReply::Unusable},
        {"an error after sockets",
         Reply().socket(abstract("Orva/0"), SOCK_STREAM, kSocketListening, 7u, 1).error(ENOMEM), DiagReply::Unusable},
        {"refused", Reply().error(EPERM), DiagReply::Refused},
        {"refused by a security module", Reply().error(EACCES), DiagReply::Refused},
        {"no diagnostics for local sockets", Reply().error(ENOENT), DiagReply::Refused},
        {"cut in its attributes", Reply().socket(abstract("Orva/0/1"), SOCK_STREAM, kSocketListening, 7u, 1).cut(8),
         DiagReply::Unusable},
        {"cut in its header",
         Reply().socket(abstract("Orva/0/1"), SOCK_STREAM, kSocketListening, 7u, 1).done().cut(
             NLMSG_SPACE(sizeof(int)) - 4),
         DiagReply::Unusable},
        {"no user, under the name asked for",
         Reply().socket(abstract("Orva/0/1"), SOCK_STREAM, kSocketListening, std::nullopt, 1).done(),
         DiagReply::NoUsers},
        {"no user, under another name",
         Reply().socket(abstract("Other"), SOCK_STREAM, kSocketListening, std::nullopt, 1).done(), DiagReply::NoUsers},
        {"no user, unnamed", Reply().socket("", SOCK_DGRAM, 1, std::nullopt, 1).done(), DiagReply::NoUsers},
    };
    for (const auto& c : cases) {
        std::vector<NamedSocket> got;
        EXPECT_EQ(c.reply.readInto(&got), c.expected) << c.what;
    }
    std::vector<NamedSocket> none;
    EXPECT_EQ(Reply().done().readInto(&none), DiagReply::Done);
    EXPECT_TRUE(none.empty());
}

// The kernel itself: sockets this test binds under a name of its own show
// with their type, their state (listening, bound only, connected), this
// user and their inode. Where the users are taken out of the kernel's
// reply, as a kernel before Linux 5.3 leaves them out, the look says so,
// with or without sockets under the name.
TEST(SocketDiagnostics, TheKernelListsTheSocketsBoundUnderAName)
{
    const std::string prefix = "orva-diag-test/" + std::to_string(::getpid());
    const auto bindTo = [](int fd, const std::string& name) {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::memcpy(a.sun_path + 1, name.data(), name.size());
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&a),
                      socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size())) == 0;
    };
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0), bound = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    ASSERT_TRUE(bindTo(listening, prefix + "/l") && ::listen(listening, 1) == 0);
    ASSERT_TRUE(bindTo(bound, prefix + "/b"));
    ASSERT_TRUE(bindTo(pair[0], prefix + "/c"));
    const auto inode = [](int fd) {
        struct stat st{};
        ::fstat(fd, &st);
        return std::to_string(st.st_ino);
    };
    const std::string me = std::to_string(::getuid());
    const std::string expected[] = {"/l 1 10 " + me + " " + inode(listening), "/b 5 7 " + me + " " + inode(bound),
                                    "/c 1 1 " + me + " " + inode(pair[0])};
    std::vector<NamedSocket> got, without;
    std::string why, whyWithout, whyNothing;
    const SocketLook told = listAbstractSockets(prefix, &got, &why);
    TestHideSocketUsers(true);
    const SocketLook withoutUsers = listAbstractSockets(prefix, &without, &whyWithout);
    const SocketLook nothingBound = listAbstractSockets(prefix + "/none", &without, &whyNothing);
    TestHideSocketUsers(false);
    for (int fd : {listening, bound, pair[0], pair[1]})
        ::close(fd);
    if (told == SocketLook::Failed)
        GTEST_SKIP() << "the kernel's socket diagnostics cannot be read here: " << why;
    ASSERT_EQ(told, SocketLook::Read) << why;
    EXPECT_EQ(withoutUsers, SocketLook::NoUsers) << whyWithout;
    EXPECT_EQ(whyWithout, "name no socket's user");
    EXPECT_EQ(nothingBound, SocketLook::NoUsers) << "with nothing under the name: " << whyNothing;
    EXPECT_TRUE(without.empty());
    std::string seen;
    for (const NamedSocket& s : got)
        seen += s.name.substr(prefix.size()) + " " + std::to_string(s.type) + " " + std::to_string(s.state) + " " +
                std::to_string(s.uid) + " " + std::to_string(s.inode) + "; ";
    for (const std::string& e : expected)
        EXPECT_NE(seen.find(e + ";"), std::string::npos) << e << " in " << seen;
}

// A look holds a socket of its own for the length of the dump, so that a
// kernel that does not tell the users of its sockets is told even where no
// other local socket is: here in a network namespace of the test's own,
// with the users taken out of the kernel's reply, where the dump would
// otherwise be empty and read as one with users.
TEST(SocketDiagnostics, AKernelThatNamesNoUsersIsToldWhereNoOtherSocketIs)
{
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // a new network namespace takes root, or a user namespace of its own
        char got[2] = {'n', 'n'};
        if (::unshare(CLONE_NEWNET) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0) {
            std::vector<NamedSocket> sockets;
            std::string why;
            got[0] = char('0' + int(listAbstractSockets("orva-diag-test", &sockets, &why)));
            TestHideSocketUsers(true);
            got[1] = char('0' + int(listAbstractSockets("orva-diag-test", &sockets, &why)));
        }
        (void)!::write(report[1], got, sizeof got);
        ::_exit(0);
    }
    ::close(report[1]);
    char got[2] = {0, 0};
    const ssize_t n = ::read(report[0], got, sizeof got);
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    ASSERT_EQ(n, 2) << "the look in a namespace of its own did not report";
    if (got[0] == 'n')
        GTEST_SKIP() << "no network namespace of the test's own can be made here";
    if (got[0] != char('0' + int(SocketLook::Read)))
        GTEST_SKIP() << "the kernel's socket diagnostics cannot be read in a namespace of the test's own";
    EXPECT_EQ(got[1], char('0' + int(SocketLook::NoUsers))) << "the look without users (0: read, as with users)";
}
