// What the system would refuse a save, judged before anything is made:
// one into a folder (folderRefusal), and the rename that puts the saved
// file in place (replaceRefusal): the access checks as the system makes
// them for the save's own calls, the append-only and immutable marks, and
// the owner's power in a folder with the sticky bit, as the user namespace
// lets it count. The dialog and the save ask the same rules.
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/PlatformInternal.h"

// faccessat with AT_EACCESS is its own system call (faccessat2), which
// seccomp filters written before it refuse (EPERM, or ENOSYS, where glibc
// asks the old call itself): a refusal of the call, not of the access. The
// old call judges by the real ids, which in this program (never set-id) are
// the effective ones; it refuses with EPERM only what the system lets no one
// change (an immutable name), as the new one does.
int accessAsCalled(const std::string& path, int mode)
{
    if (::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0)
        return 0;
    if (errno != EPERM && errno != ENOSYS)
        return errno;
    if (::access(path.c_str(), mode) == 0)
        return 0;
    return errno == ENOSYS ? 0 : errno;   // nothing answers: the save itself says
}

SaveRefusal folderRefusal(const std::string& folder)
{
    const int write = accessAsCalled(folder, W_OK);
    if (write == EROFS)
        return SaveRefusal::ReadOnlyDisk;
    const bool writable = write != EACCES && write != EPERM;
    const int search = accessAsCalled(folder, X_OK);
    const bool searchable = search != EACCES && search != EPERM;
    return writable && searchable ? SaveRefusal::None
           : searchable           ? SaveRefusal::FolderUnwritable
           : writable             ? SaveRefusal::FolderUnsearchable
                                  : SaveRefusal::FolderClosed;
}

namespace {

// Whether the effective set holds `cap`.
bool effectiveCapability(int cap)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    return ::syscall(SYS_capget, &header, data) == 0 && (data[cap / 32].effective & (1u << (cap % 32))) != 0;
}

// A user namespace's map of user or group ids: /proc/self/uid_map or
// gid_map, whose lines give a first id inside, its match outside and a
// count; and the overflow id it shows in place of an owner it leaves out.
struct IdMap {
    const char* map;
    const char* overflow;
};
constexpr IdMap kUserIds{"/proc/self/uid_map", "/proc/sys/kernel/overflowuid"};
constexpr IdMap kGroupIds{"/proc/self/gid_map", "/proc/sys/kernel/overflowgid"};

// Whether this process's user namespace maps the owner shown as `id`. An
// owner it does not map is shown as the overflow id (65534): where the
// namespace leaves any id out, that id counts as unmapped, also where a line
// maps it (as rootless containers map ids 1 on, or as nobody is mapped to
// itself), since the owner behind it may be any the namespace leaves out.
// The first namespace maps every id. Where the map cannot be read (no
// /proc) every id counts as mapped, as there.
bool mappedHere(const IdMap& ids, unsigned long id)
{
    FILE* in = std::fopen(ids.map, "re");
    if (!in)
        return true;
    bool mapped = false;
    unsigned long long all = 0;
    for (unsigned long inside, outside, count; std::fscanf(in, "%lu %lu %lu", &inside, &outside, &count) == 3;) {
        mapped = mapped || (id >= inside && id - inside < count);
        all += count;
    }
    std::fclose(in);
    if (!mapped || all >= 0xFFFFFFFFull)
        return mapped;
    unsigned long overflow = 65534;
    if (FILE* o = std::fopen(ids.overflow, "re")) {
        if (std::fscanf(o, "%lu", &overflow) != 1)
            overflow = 65534;
        std::fclose(o);
    }
    return id != overflow;
}

// Whether CAP_FOWNER lets this process act on a file as its owner: the
// system honours it only over a file whose owner and group its user
// namespace maps (root in a namespace of its own has it, but not over the
// files of users the namespace leaves out).
bool ownersPowerOver(const struct stat& st)
{
    return effectiveCapability(CAP_FOWNER) && mappedHere(kUserIds, st.st_uid) && mappedHere(kGroupIds, st.st_gid);
}

// Whether the owner shown as `owner` is this process's user: not where it is
// shown as the overflow id of an owner the user namespace leaves out, also
// where that is the user's own id.
bool mine(uid_t owner)
{
    return owner == ::geteuid() && mappedHere(kUserIds, owner);
}

// Opens what `path` names, links followed, for what only an open tells of
// it, where it is a regular file or a folder: the very one its name was
// found to be (O_PATH, then /proc/self/fd), never a pipe or a device, whose
// open could wait or act on it, and without waiting for a lease another
// program holds (O_NONBLOCK). Without /proc, by the name: a folder with
// O_DIRECTORY, which opens nothing else, and a file without following a
// link, kept only where it is the one found. -1 where it cannot be opened
// so, one the user may not read among them.
int openToLook(const std::string& path)
{
    const int found = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (found < 0)
        return -1;
    struct stat st {};
    int fd = -1;
    if (::fstat(found, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
        constexpr int kLook = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        fd = ::open(("/proc/self/fd/" + std::to_string(found)).c_str(), kLook);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(path.c_str(), kLook | (S_ISDIR(st.st_mode) ? O_DIRECTORY : O_NOFOLLOW));
            struct stat now {};
            if (fd >= 0 && (::fstat(fd, &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino)) {
                ::close(fd);
                fd = -1;
            }
        }
    }
    ::close(found);
    return fd;
}

// The append-only and immutable marks of what `path` names, links followed,
// as statx reports them. Where it cannot say (a sandbox's filter refuses it:
// EPERM, or ENOSYS, which glibc answers from stat, without marks; or a file
// system that reports them only to the older call), as the file system's
// flags give them (FS_IOC_GETFLAGS), read through an open (openToLook).
// None where neither tells: what the user may not read, or what cannot be
// looked at; the save's own calls then say.
struct Marks {
    bool appendOnly = false;
    bool immutable = false;
};
Marks marksOf(const std::string& path)
{
    struct statx sx {};
    const bool stated = ::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS, &sx) == 0;
    const auto marked = [&](uint64_t bit) { return stated && (sx.stx_attributes_mask & bit) && (sx.stx_attributes & bit); };
    Marks marks{marked(STATX_ATTR_APPEND), marked(STATX_ATTR_IMMUTABLE)};
    constexpr uint64_t kBoth = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
    if (stated && (sx.stx_attributes_mask & kBoth) == kBoth)
        return marks;
    const int fd = openToLook(path);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        marks.appendOnly = marks.appendOnly || (flags & FS_APPEND_FL);
        marks.immutable = marks.immutable || (flags & FS_IMMUTABLE_FL);
    }
    if (fd >= 0)
        ::close(fd);
    return marks;
}

} // namespace

SaveRefusal replaceRefusal(const std::string& target, int* error)
{
    int e = 0;
    const SaveRefusal why = [&] {
        // The rename takes the saved file's hidden name away, and the name
        // it is renamed over: a folder marked append-only lets a name be
        // made in it but none be taken away, so the file would stay under
        // its hidden name for good, and no one could remove it.
        struct stat st {}, folder {};
        const std::string where = folderOf(target);
        if (::stat(where.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) && marksOf(where).appendOnly) {
            e = EPERM;
            return SaveRefusal::FolderAppendOnly;
        }
        if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return SaveRefusal::None;   // nothing to replace, or no file: the caller says
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            e = EACCES;
            return SaveRefusal::FileReadOnly;
        }
        if ((e = accessAsCalled(target, W_OK)) != 0)
            return e == EPERM ? SaveRefusal::FileImmutable : SaveRefusal::FileDenied;
        // Marks that no one may rename a file over, the superuser included;
        // the immutable one also where the access check did not tell.
        const Marks marks = marksOf(target);
        if (marks.immutable || marks.appendOnly) {
            e = EPERM;
            return marks.immutable ? SaveRefusal::FileImmutable : SaveRefusal::FileAppendOnly;
        }
        // The rename over it: in a folder with the sticky bit (/tmp) only
        // the file's owner, the folder's, or a user with CAP_FOWNER over the
        // file may take its name, whatever the modes.
        if ((folder.st_mode & S_ISVTX) && !mine(st.st_uid) && !mine(folder.st_uid) && !ownersPowerOver(st)) {
            e = EPERM;
            return SaveRefusal::OwnersOnly;
        }
        return SaveRefusal::None;
    }();
    if (error)
        *error = e;
    return why;
}
