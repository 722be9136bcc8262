// How a file dialog takes a typed name (judgeTypedName): what the name
// leads to, links followed; the folder a save of it would write into and
// what keeps a save out of it; what the system would refuse the save that
// puts the file in place; and a name too long for its folder's file system.
// No widgets: the dialog (FileDialog.cpp) says what comes of it.
#include "platform/TypedNameJudgement.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// What a path names, a link followed: nothing, a folder, a regular file, or
// something else (a pipe, a socket, a device), which a program opening it
// as a file would wait on or read without end, and a file saved in its
// place would take the name of; or more links on the way than the system
// follows, as links that lead round a loop are; or, hidden, behind a folder
// on the way that may not be searched.
enum class Entry { None, Folder, Regular, Other, TooManyLinks, Hidden };

Entry entryAt(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ELOOP ? Entry::TooManyLinks : errno == EACCES ? Entry::Hidden : Entry::None;
    return S_ISDIR(st.st_mode) ? Entry::Folder : S_ISREG(st.st_mode) ? Entry::Regular : Entry::Other;
}

// A folder that is there, as a message names it: where it leads, links on
// its way followed, as a file's link is named by where it leads.
QString whereItLeads(const QString& folder)
{
    char* real = ::realpath(QFile::encodeName(folder).constData(), nullptr);
    const QString named = real ? QFile::decodeName(real) : folder;
    std::free(real);
    return named;
}

// Where the system would refuse a save into `folder` (folderRefusal: a
// file system mounted read-only binds the superuser too; modes and
// immutable folders bind users as the save's own calls would). Else
// nullopt, also where it cannot be told (the save says).
std::optional<NameVerdict> folderRefuses(const QString& folder)
{
    const SaveRefusal why = folderRefusal(QFile::encodeName(folder).toStdString());
    if (why == SaveRefusal::None)
        return {};
    return NameVerdict{NameVerdict::Refused, whereItLeads(folder), 0, why};
}

// The nearest name at or above `from` that can be looked at: the walk goes
// up past names that are not there (or that a file on the way stops) and
// past names a folder which may not be searched hides, and says whether it
// passed one hidden so. nullopt where a look fails otherwise (a name too
// long, ...) or the walk finds none.
struct Looked {
    QString at;
    struct stat st {};
    bool hidden = false;
};
std::optional<Looked> nearestLooked(const QString& from)
{
    Looked found;
    for (found.at = from;; found.at = QFileInfo(found.at).path()) {
        if (::stat(QFile::encodeName(found.at).constData(), &found.st) == 0)
            return found;
        if (errno == EACCES)
            found.hidden = true;
        else if (errno != ENOENT && errno != ENOTDIR)
            return {};
        if (found.at == QStringLiteral("/") || !found.at.contains(u'/'))
            return {};
    }
}

// The folder that hides what lies below `nearest`: that folder, where it may
// not be searched; else nullopt.
std::optional<NameVerdict> hiddenBy(const Looked& nearest)
{
    if (!S_ISDIR(nearest.st.st_mode) || accessAsCalled(QFile::encodeName(nearest.at).toStdString(), X_OK) == 0)
        return {};
    return NameVerdict{NameVerdict::Refused, whereItLeads(nearest.at), 0, SaveRefusal::FolderUnsearchable};
}

// The folder that hides `path`, whose look was refused (EACCES): the
// nearest one above it that can be looked at, where that may not be
// searched; nullopt where none is found so.
std::optional<NameVerdict> hiddenBy(const QString& path)
{
    const std::optional<Looked> nearest = nearestLooked(QFileInfo(path).path());
    return nearest ? hiddenBy(*nearest) : std::nullopt;
}

// For a name that leads to nothing or to a regular file, the folder a save
// of it would write into (where a link leads, for a link; the save writes
// beside its file and renames): when that is not there (NoFolder), a name
// on its way is a file (NotAFolder, naming it), a folder on its way may not
// be searched (hiddenBy), or the system would refuse the save there
// (folderRefuses). A name ending in a slash is the folder itself. Else
// nullopt, also where the system lets no one see (the save says so).
std::optional<NameVerdict> folderAmiss(const QString& path)
{
    std::string target = QFile::encodeName(path).toStdString();
    if (!followLinks(&target))
        return {};
    const QString folder = QFileInfo(QFile::decodeName(target.c_str())).path();
    const std::optional<Looked> nearest = nearestLooked(folder);
    if (nearest && nearest->hidden)
        return hiddenBy(*nearest);
    if (nearest && !S_ISDIR(nearest->st.st_mode))
        return NameVerdict{NameVerdict::NotAFolder, nearest->at};
    if (nearest && nearest->at != folder)
        return NameVerdict{NameVerdict::NoFolder, folder};
    return folderRefuses(folder);
}

// Where the system would refuse the save that puts the file `path` names
// (links followed) in place, there yet or not, as the save refuses it
// (replaceRefusal): the file, or its folder, where a folder's mark refuses
// any save in it.
std::optional<NameVerdict> replaceRefused(const QString& path)
{
    std::string target = QFile::encodeName(path).toStdString();
    if (!followLinks(&target))
        return {};
    const SaveRefusal why = replaceRefusal(target);
    const QString file = QFile::decodeName(target.c_str());
    if (why == SaveRefusal::None)
        return {};
    if (why == SaveRefusal::FolderAppendOnly)
        return NameVerdict{NameVerdict::Refused, whereItLeads(QFileInfo(file).path()), 0, why};
    return NameVerdict{NameVerdict::Unreplaceable, file, 0, why};
}

// The most bytes the file system of `folder` takes in a name; -1 unknown
// (no such folder: the save then fails and says so).
long nameLimit(const QString& folder)
{
    return ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
}

} // namespace

bool isThere(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

QString completedName(const QString& path, const QString& extension)
{
    const bool completes = !extension.isEmpty() && !QFileInfo(path).fileName().contains(u'.');
    return completes ? path + u'.' + extension : path;
}

NameVerdict judgeTypedName(const QString& path, const QString& extension, bool save)
{
    const Entry typed = entryAt(path);
    if (typed == Entry::Folder)
        return {NameVerdict::Folder, path};
    if (path.endsWith(u'/')) {   // a folder that is not there
        if (!save)
            return {NameVerdict::NotFound, path};
        if (typed == Entry::TooManyLinks)
            return {NameVerdict::TooManyLinks, path};
        return folderAmiss(path).value_or(NameVerdict{NameVerdict::NoFolder, path.chopped(1)});
    }
    const QString completed = completedName(path, extension);
    const Entry done = completed == path ? typed : entryAt(completed);
    if (!save && (done == Entry::Regular || typed == Entry::Regular))
        return {NameVerdict::File, done == Entry::Regular ? completed : path};
    if (done == Entry::Folder)
        return {NameVerdict::Folder, completed};
    if (done == Entry::Other || (!save && typed == Entry::Other))
        return {NameVerdict::NotRegular, done == Entry::Other ? completed : path};
    if (done == Entry::TooManyLinks || (!save && typed == Entry::TooManyLinks))
        return {NameVerdict::TooManyLinks, done == Entry::TooManyLinks ? completed : path};
    if (save) {
        if (const std::optional<NameVerdict> amiss = folderAmiss(completed))
            return *amiss;
        if (const std::optional<NameVerdict> refused = replaceRefused(completed))
            return *refused;
    } else if (typed == Entry::Hidden || done == Entry::Hidden) {
        if (const std::optional<NameVerdict> hidden = hiddenBy(typed == Entry::Hidden ? path : completed))
            return *hidden;
    }
    // An open's name is judged as typed: only an existing file completes it.
    const QFileInfo named(save ? completed : path);
    const long limit = nameLimit(named.path());
    if (limit >= 0 && QFile::encodeName(named.fileName()).size() > limit)
        return {NameVerdict::TooLong, named.filePath(), limit};
    return save ? NameVerdict{NameVerdict::File, completed} : NameVerdict{NameVerdict::NotFound, path};
}

