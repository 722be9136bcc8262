// What a look at the kernel's local sockets tells the single-instance
// claim, as functions of the look alone: which sockets under a name count,
// whose each name of the row is, which name holds the user's program, when
// a start that has bound a name lets it go, when a look that failed leaves
// the claim unable to tell, and the line a start writes where it passed a
// name over. The kernel and the socket calls are SingleInstance.cpp's.
#pragma once

#include <string>
#include <vector>

#include "platform/SocketDiagnostics.h"

// What a look found under one name of the row. Only stream sockets count:
// a name is taken per socket type, and the claim's is a stream; a datagram
// or sequenced-packet socket under it takes nothing.
struct NameSeen {
    enum What {
        Free,       // nothing bound: the name is to be had
        Ours,       // a program of the user's listens under it, or has bound it and is about to
        Others,     // another user's socket has bound it, listening or not
        Connected,  // only connections carry it: a socket that bound it and then connected, or what a
                    // listener accepted; which of the two only a bind can tell
    } what = Free;
    long long uid = -1;   // Others, Connected: the user of such a socket; -1 none seen, or sockets of several
                          // other users
};

// What a look found along the row.
struct RowSeen {
    std::vector<NameSeen> names;   // one for each name of the row, first to last
    int ours = -1;                 // the first name a program of the user's answers under; -1 none
};

// The look judged for each name of the row, as the user me. The socket
// whose inode is own (a start's own, once it has bound; 0 none) is left
// out. The order the kernel lists the sockets in changes nothing.
RowSeen judgeRow(const std::vector<NamedSocket>& look, const std::vector<std::string>& row, long long me,
                 unsigned long long own);

// After a look that failed: whether the claim can no longer tell who holds
// a name, and so claims the row's first name alone. Diagnostics refused
// here, or a kernel that names no users, never will; any other failure is
// tried again, up to kLookTries failures in a row.
constexpr int kLookTries = 3;
bool lookFailureLeavesClaimBlind(SocketLook got, int failuresInRow);

// The line for a start that passed over names held by others: passed is
// how many, beginning with the row's name first (itself passed over), uid
// the user of the socket that held it (-1 not known); held is the name the
// start answers under, empty where it runs on its own.
std::string passedOverLine(const char* program, const std::string& first, int passed, long long uid,
                           const std::string& held, long long me);
