// The kernel's socket diagnostics for local sockets (NETLINK_SOCK_DIAG):
// one dump request for every socket in every state, with its name and its
// user, and the reading of the reply. Which names count for what is the
// single-instance claim's business (SingleInstance.cpp).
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

DiagReply readUnixDiagReply(const void* bytes, size_t length, const std::string& prefix,
                            std::vector<NamedSocket>* out)
{
    int left = length > 0x7fffffff ? 0x7fffffff : int(length);
    auto* h = static_cast<const nlmsghdr*>(bytes);
    for (; NLMSG_OK(h, left); h = NLMSG_NEXT(h, left)) {
        if (h->nlmsg_type == NLMSG_DONE)
            return DiagReply::Done;
        if (h->nlmsg_type == NLMSG_ERROR || h->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg)))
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
        // unnamed, named in the file system, or another program's name
        if (!name || nameLength < 1 || name[0] != '\0' || nameLength - 1 < prefix.size() ||
            std::memcmp(name + 1, prefix.data(), prefix.size()) != 0)
            continue;
        if (uid < 0)
            return DiagReply::Unusable;   // a kernel that does not say who made a socket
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

} // namespace

bool listAbstractSockets(const std::string& prefix, std::vector<NamedSocket>* out, std::string* why)
{
    out->clear();
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0) {
        *why = std::string("they cannot be opened: ") + std::strerror(errno);
        return false;
    }
    if (!askForEveryLocalSocket(fd)) {
        *why = std::string("the request was refused: ") + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // The kernel answers at once; a signal only interrupts the wait, and a
    // reply that never comes ends the look after a while.
    alignas(nlmsghdr) static thread_local char buffer[65536];   // more than the kernel puts in one read
    DiagReply reply = DiagReply::More;
    int waits = 0;
    while (reply == DiagReply::More) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, 2000);
        if (ready < 0 && errno == EINTR && ++waits < 100)
            continue;
        if (ready <= 0) {
            *why = "the kernel did not answer";
            break;
        }
        iovec io{buffer, sizeof buffer};
        msghdr msg{};
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        const ssize_t got = ::recvmsg(fd, &msg, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN) && ++waits < 100)
            continue;
        if (got <= 0 || (msg.msg_flags & MSG_TRUNC)) {
            *why = got < 0 ? std::string("the reply could not be read: ") + std::strerror(errno)
                           : std::string("the reply was cut short");
            break;
        }
        reply = readUnixDiagReply(buffer, size_t(got), prefix, out);
        if (reply == DiagReply::Unusable)
            *why = "the kernel refused the request or does not say who made a socket";
    }
    ::close(fd);
    if (reply != DiagReply::Done)
        out->clear();
    return reply == DiagReply::Done;
}
