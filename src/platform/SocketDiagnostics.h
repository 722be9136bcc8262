// Who has bound a name in the abstract namespace of local sockets, as the
// kernel's socket diagnostics tell it: the request, and the reading of its
// replies as a function over bytes, so that replies of every shape can be
// tried without the kernel. The single-instance claim is the one user.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One local socket bound to an abstract name.
struct NamedSocket {
    std::string name;              // the abstract name, without its leading NUL
    int type = 0;                  // SOCK_STREAM, SOCK_DGRAM, SOCK_SEQPACKET
    int state = 0;                 // kSocketListening, kSocketUnconnected or a connection's state
    long long uid = -1;            // the user who made the socket
    unsigned long long inode = 0;  // the socket's inode, as fstat gives it
};

// The kernel's states of a local socket (its TCP_LISTEN and TCP_CLOSE): a
// socket that listens, and one bound but neither listening nor connected.
// Any other state is a connection's.
constexpr int kSocketListening = 10;
constexpr int kSocketUnconnected = 7;

// How far a reply has been read.
enum class DiagReply {
    More,      // the dump goes on in the next read
    Done,      // the dump is complete
    Unusable,  // an error, a message cut short, or a socket without its user: no answer to rely on
};

// Reads one receive's worth of the kernel's reply to the dump that
// listAbstractSockets asks for, and appends the sockets bound to an
// abstract name that begins with prefix. Sockets without a name, or named
// in the file system, are passed over.
DiagReply readUnixDiagReply(const void* bytes, size_t length, const std::string& prefix,
                            std::vector<NamedSocket>* out);

// Every local socket of any type and in any state whose abstract name
// begins with prefix. False, with *why set, where the kernel cannot be
// asked or gives no usable answer (no socket diagnostics, or too old to
// tell a socket's user).
bool listAbstractSockets(const std::string& prefix, std::vector<NamedSocket>* out, std::string* why);
