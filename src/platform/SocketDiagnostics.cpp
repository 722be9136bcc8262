// The kernel's socket diagnostics for local sockets (NETLINK_SOCK_DIAG):
// one dump request for every socket in every state, with its name and its
// user, and the reading of the reply. Which names count for what is the
// single-instance claim's business (ClaimLook.cpp).
#include "platform/SocketDiagnostics.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/PlatformTest.h"

namespace {

// A test's stand-in for a kernel that does not tell the users of its
// sockets: the user attribute of every socket in the kernel's reply is
// renamed to one the reader does not know, as such a kernel leaves it out.
bool gHideUsers = false;

void hideUsers(void* bytes, size_t length)
{
    int left = int(length);
    for (auto* h = static_cast<nlmsghdr*>(bytes); NLMSG_OK(h, left); h = NLMSG_NEXT(h, left)) {
        if (h->nlmsg_type != SOCK_DIAG_BY_FAMILY || h->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg)))
            continue;
        auto* m = static_cast<unix_diag_msg*>(NLMSG_DATA(h));
        int attributes = int(h->nlmsg_len - NLMSG_LENGTH(sizeof *m));
        for (auto* a = reinterpret_cast<rtattr*>(m + 1); RTA_OK(a, attributes); a = RTA_NEXT(a, attributes))
            if (a->rta_type == UNIX_DIAG_UID)
                a->rta_type = 0x7f;
    }
}

// A test's stand-in for a sandbox whose system call filter takes netlink
// sockets away.
bool gRefused = false;

// Whether an error number from the diagnostics' socket, request or reply
// says they cannot be had here, now or later: refused (a sandbox's system
// call filter, a security module) or not there (no netlink, no socket
// diagnostics, or, ENOENT, none for local sockets: the kernel's unix_diag
// neither built in nor to be loaded). Any other error (out of memory, of
// descriptors, of buffers) may pass.
bool refusedForGood(int error)
{
    return error == EPERM || error == EACCES || error == EAFNOSUPPORT || error == EPROTONOSUPPORT || error == ENOENT;
}

} // namespace

void TestHideSocketUsers(bool hide) { gHideUsers = hide; }
void TestRefuseSocketDiagnostics(bool refuse) { gRefused = refuse; }

DiagReply readUnixDiagReply(const void* bytes, size_t length, const std::string& prefix,
                            std::vector<NamedSocket>* out)
{
    int left = length > 0x7fffffff ? 0x7fffffff : int(length);
    auto* h = static_cast<const nlmsghdr*>(bytes);
    for (; NLMSG_OK(h, left); h = NLMSG_NEXT(h, left)) {
        if (h->nlmsg_type == NLMSG_DONE)
            return DiagReply::Done;
        if (h->nlmsg_type == NLMSG_ERROR) {
            int error = 0;
            if (h->nlmsg_len >= NLMSG_LENGTH(sizeof error))
                std::memcpy(&error, NLMSG_DATA(h), sizeof error);
            return refusedForGood(-error) ? DiagReply::Refused : DiagReply::Unusable;
        }
        if (h->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg)))
            return DiagReply::Unusable;
        if (h->nlmsg_type != SOCK_DIAG_BY_FAMILY)
            continue;
        const auto* m = static_cast<const unix_diag_msg*>(NLMSG_DATA(h));
        const char* name = nullptr;
        size_t nameLength = 0;
        long long uid = -1;
        int attributes = int(h->nlmsg_len - NLMSG_LENGTH(sizeof *m));
        for (auto* a = reinterpret_cast<const rtattr*>(m + 1); RTA_OK(a, attributes); a = RTA_NEXT(a, attributes)) {
            if (a->rta_type == UNIX_DIAG_NAME) {
                name = static_cast<const char*>(RTA_DATA(a));
                nameLength = RTA_PAYLOAD(a);
            } else if (a->rta_type == UNIX_DIAG_UID && RTA_PAYLOAD(a) >= sizeof(uint32_t)) {
                uint32_t u;
                std::memcpy(&u, RTA_DATA(a), sizeof u);
                uid = u;
            }
        }
        // A kernel that was asked for users gives every socket its own; one
        // that gives a socket none gives none at all.
        if (uid < 0)
            return DiagReply::NoUsers;
        // unnamed, named in the file system, or another program's name
        if (!name || nameLength < 1 || name[0] != '\0' || nameLength - 1 < prefix.size() ||
            std::memcmp(name + 1, prefix.data(), prefix.size()) != 0)
            continue;
        out->push_back(NamedSocket{std::string(name + 1, nameLength - 1), m->udiag_type, m->udiag_state, uid,
                                   m->udiag_ino});
    }
    // bytes left over that make no whole message: a reply cut short
    return left == 0 ? DiagReply::More : DiagReply::Unusable;
}

namespace {

// Sends the dump request: every local socket, whatever its state.
bool askForEveryLocalSocket(int fd)
{
    struct {
        nlmsghdr header;
        unix_diag_req request;
    } ask{};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.header.nlmsg_seq = 1;
    ask.request.sdiag_family = AF_UNIX;
    ask.request.udiag_states = ~0u;
    ask.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_UID;
    ask.request.udiag_cookie[0] = ask.request.udiag_cookie[1] = ~0u;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    ssize_t sent;
    do
        sent = ::sendto(fd, &ask, sizeof ask, 0, reinterpret_cast<const sockaddr*>(&kernel), sizeof kernel);
    while (sent < 0 && errno == EINTR);
    return sent == ssize_t(sizeof ask);
}

// The kernel fills one read of a dump up to the reader's buffer, and never
// past 32 KiB.
constexpr size_t kReadSize = 32768;

} // namespace

SocketLook listAbstractSockets(const std::string& prefix, std::vector<NamedSocket>* out, std::string* why)
{
    out->clear();
    const int fd = gRefused ? -1 : ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0) {
        const int error = gRefused ? EAFNOSUPPORT : errno;
        *why = std::string("cannot be opened here (") + std::strerror(error) + ")";
        return refusedForGood(error) ? SocketLook::Refused : SocketLook::Failed;
    }
    // A socket of this process's own for the length of the dump: the dump
    // then holds at least one socket, whose user tells whether the kernel
    // names users at all, even where nothing else is bound.
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (!askForEveryLocalSocket(fd)) {
        const int error = errno;
        *why = std::string("refuse the request (") + std::strerror(error) + ")";
        ::close(probe);
        ::close(fd);
        return refusedForGood(error) ? SocketLook::Refused : SocketLook::Failed;
    }
    // The kernel answers at once; a signal only interrupts the wait, and a
    // reply that never comes ends the look after a while.
    std::unique_ptr<char[]> buffer(new char[kReadSize]);
    DiagReply reply = DiagReply::More;
    int waits = 0;
    while (reply == DiagReply::More) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 2000);
        if (ready < 0 && errno == EINTR && ++waits < 100)
            continue;
        if (ready <= 0) {
            *why = "did not answer";
            break;
        }
        iovec io{buffer.get(), kReadSize};
        msghdr msg{};
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        const ssize_t got = ::recvmsg(fd, &msg, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN) && ++waits < 100)
            continue;
        if (got <= 0 || (msg.msg_flags & MSG_TRUNC)) {
            *why = got < 0 ? std::string("could not be read (") + std::strerror(errno) + ")"
                           : std::string("came cut short");
            break;
        }
        if (gHideUsers)
            hideUsers(buffer.get(), size_t(got));
        reply = readUnixDiagReply(buffer.get(), size_t(got), prefix, out);
        if (reply == DiagReply::Unusable)
            *why = "gave an error or a reply cut short";
        else if (reply == DiagReply::Refused)
            *why = "refuse the request";
        else if (reply == DiagReply::NoUsers)
            *why = "name no socket's user";
    }
    ::close(probe);
    ::close(fd);
    if (reply != DiagReply::Done)
        out->clear();
    return reply == DiagReply::Done      ? SocketLook::Read
           : reply == DiagReply::NoUsers ? SocketLook::NoUsers
           : reply == DiagReply::Refused ? SocketLook::Refused
                                         : SocketLook::Failed;
}
