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
    Unusable,  // an error that may pass, or a message cut short: no answer to rely on
    Refused,   // an error that says the diagnostics cannot be had here, now or later
    NoUsers,   // a socket without its user: the kernel does not tell who made a socket (Linux before 5.3)
};

// Reads one receive's worth of the kernel's reply to the dump that
// listAbstractSockets asks for, and appends the sockets bound to an
// abstract name that begins with prefix. Sockets without a name, or named
// in the file system, are passed over, but every socket must carry its
// user: a kernel that names the user of none is told from a socket that has
// none only this way.
DiagReply readUnixDiagReply(const void* bytes, size_t length, const std::string& prefix,
                            std::vector<NamedSocket>* out);

// What a look at the kernel's sockets came to.
enum class SocketLook {
    Read,     // every socket under the prefix, each with its user
    Failed,   // no usable answer this time
    Refused,  // the diagnostics cannot be had here
    NoUsers,  // the kernel answers without the users of its sockets
};

// Every local socket of any type and in any state whose abstract name
// begins with prefix. Where it is not Read, *why says what failed, worded
// to follow "the kernel's socket diagnostics".
SocketLook listAbstractSockets(const std::string& prefix, std::vector<NamedSocket>* out, std::string* why);
