// The single-instance claim's judgement of a look at the kernel's local
// sockets: per name of the row, whose it is; along the row, where the
// user's program answers; and the words for a name passed over.
#include "platform/ClaimLook.h"

#include <sys/socket.h>

namespace {

// One name: a socket of the user's that listens or has bound the name
// holds the user's program (or one about to listen); another user's such
// socket makes the name that user's. Connections carry the name they
// bound or were accepted under and hold nothing a look can be sure of; of
// those, another user's is the one named. Where sockets of several other
// users are seen alike (connections, or two binds in a dump taken while
// the name changed hands), which the kernel listed first says nothing of
// who holds the name: none of them is named.
NameSeen judgeSocketName(const std::vector<NamedSocket>& look, const std::string& name, long long me,
                   unsigned long long own)
{
    NameSeen seen;
    for (const NamedSocket& s : look) {
        if (s.type != SOCK_STREAM || s.name != name || (own != 0 && s.inode == own))
            continue;
        const bool bound = s.state == kSocketListening || s.state == kSocketUnconnected;
        if (bound && s.uid == me)
            return NameSeen{NameSeen::Ours, me};
        const NameSeen::What what = bound ? NameSeen::Others : NameSeen::Connected;
        if (seen.what == NameSeen::Free || (bound && seen.what != NameSeen::Others) ||
            (what == seen.what && seen.uid == me))
            seen = NameSeen{what, s.uid};   // the first, a bind over connections, another user's over the user's
        else if (what == seen.what && s.uid != me && s.uid != seen.uid)
            seen.uid = -1;   // another user's beside another's
    }
    return seen;
}

} // namespace

RowSeen judgeRow(const std::vector<NamedSocket>& look, const std::vector<std::string>& row, long long me,
                 unsigned long long own)
{
    RowSeen seen;
    for (const std::string& name : row) {
        seen.names.push_back(judgeSocketName(look, name, me, own));
        if (seen.ours < 0 && seen.names.back().what == NameSeen::Ours)
            seen.ours = int(seen.names.size()) - 1;
    }
    return seen;
}

bool lookFailureLeavesClaimBlind(SocketLook got, int failuresInRow)
{
    return got == SocketLook::Refused || got == SocketLook::NoUsers ||
           (got == SocketLook::Failed && failuresInRow >= kLookTries);
}

std::string passedOverLine(const char* program, const std::string& first, int passed, long long uid,
                           const std::string& held, long long me)
{
    if (passed <= 0)
        return {};
    std::string who = "another user";
    if (uid >= 0 && uid != me)
        who += " (uid " + std::to_string(uid) + ")";
    else if (uid >= 0)
        who = "a socket of this user's that is not the program's";
    std::string line = std::string(program) + ": " + who + " holds the local socket name @" + first;
    if (!held.empty())
        return line + "; this start answers under @" + held + ".\n";
    return line + (passed > 1 ? " and the rest of the row" : "") + "; this start runs on its own.\n";
}
