// How a file dialog takes a typed name, judged without its widgets: whether
// it gives a file, goes into a folder, or stays open saying why; what the
// dialog (FileDialog.cpp) and a test's scripted answers both ask.
#pragma once

#include <QString>

#include "platform/PlatformInternal.h"

// What a dialog does with a name: gives a file, goes into a folder, or stays
// open, saying why.
struct NameVerdict {
    enum Kind {
        File, Folder, NotFound, NotRegular, TooManyLinks, NoFolder, NotAFolder, Refused, Unreplaceable, TooLong
    } kind = NotFound;
    QString path;     // File: the file; Folder: the folder; NoFolder: the folder a save
                      // would write into; Refused: that folder, or the one on the way
                      // that may not be searched; NotAFolder: the file on its way;
                      // Unreplaceable: the file, links followed; the others: the name judged
    long limit = 0;   // TooLong: the most bytes the folder's file system takes in a name
    SaveRefusal refusal = SaveRefusal::None;   // Refused, Unreplaceable: why
};

// How a dialog takes `path`, a name read in the folder it shows (absolute,
// "~" expanded), with `extension` (without its dot) added to a last name
// that has no dot. A name that is a folder goes into it. A save gives the
// name so completed, where it names no folder and, links followed, nothing
// but a regular file (or nothing yet) that the save may replace, in a
// folder that is there and that the system lets it write in and put the
// file in place in; a name ending in a slash that names no folder is judged
// as that folder. An open gives a regular file, that of the name completed,
// as the list and its completer show it, else that of the name as typed:
// "oak" opens oak.orv where that is there, beside a file oak or not, and oak
// where only that one is, beside a folder oak.orv or not. Else it goes into
// the folder the completed name names, or refuses what is neither folder
// nor regular file, a name through more links than the system follows, and
// one that a folder which may not be searched hides. A name is counted in
// bytes as the file system stores it.
NameVerdict judgeTypedName(const QString& path, const QString& extension, bool save);

// Whether a name is there at all, a link that leads nowhere included.
bool isThere(const QString& path);

// A name with `extension` (without its dot) added where its last name has
// no dot.
QString completedName(const QString& path, const QString& extension);
