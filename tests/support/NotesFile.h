// The notes a copy of the program started by a test writes for it: one
// line appended at a time to a file the test names, read back by the test
// (ChildProgram.h's noted). Kept free of the test framework, as the
// programs that write notes are no tests.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace testnotes {

// Appends line and its end to the notes file; nothing where it cannot.
inline void appendNote(const std::string& notes, const std::string& line)
{
    const int fd = ::open(notes.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string l = line + "\n";
    (void)!::write(fd, l.data(), l.size());
    ::close(fd);
}

}  // namespace testnotes
