// Files by handle: opening (only regular files), reading, and writing files
// that commit on close, written beside their target without a name or under
// a hidden one, synced as they grow and at the end, and renamed over the
// target only when complete; the error numbers users see; the tests' file
// faults.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "platform/KernelObject.h"
#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

namespace {
thread_local DWORD gLastError = 0;
// The tests' file faults; as made here, none.
struct FileFaults {
    long failAfter = -1;       // bytes until writes fail
    int failErrno = 0;         // with the errno
    long killAt = 0;           // the committing file's call that kills the process
    long endReadsAfter = -1;   // bytes until reads find the end
    bool refuseUnnamed = false;   // the file system has no files without a name
    int failClose = 0;            // errno the next committing file's close reports
    std::function<int(const std::string&)> onFolderSync;   // sees (and may answer) every folder sync
    std::function<int(int)> onFileSync;   // sees (and may answer) every committing file's closing sync
    bool withoutProc = false;   // as where /proc is not mounted
    std::function<void(const std::string&)> onLooked;   // sees a name between its look and its open
};
FileFaults gFaults;
std::atomic<int> gFailSyncsAhead{0};   // test fault: errno every sync ahead reports (read by the sync threads)
long gFlushes = 0;            // FlushFileBuffers calls, for the tests
} // namespace

// ---- error numbers --------------------------------------------------------
DWORD ErrorFromErrno(int e)
{
    switch (e) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EMFILE: case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES: case EPERM: case EROFS: case EISDIR: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBUSY: case ETXTBSY: return ERROR_SHARING_VIOLATION;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOSPC: case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case EIO: return ERROR_IO_DEVICE;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case ENODEV: case ENXIO: return ERROR_BAD_FILE_TYPE;
    default: return ERROR_GEN_FAILURE;
    }
}
DWORD GetLastError() { return gLastError; }
void SetLastError(DWORD e) { gLastError = e; }

// ---- files ----------------------------------------------------------------
void TestFailWritesAfter(long bytes, int e)
{
    gFaults.failAfter = bytes;
    gFaults.failErrno = e;
}

void TestFailSyncsAhead(int e)
{
    gFailSyncsAhead = e;
}

void TestKillAtFileCall(long n) { gFaults.killAt = n; }
void TestEndReadsAfter(long bytes) { gFaults.endReadsAfter = bytes; }
void TestRefuseUnnamedFiles(bool on) { gFaults.refuseUnnamed = on; }
void TestFailNextClose(int e) { gFaults.failClose = e; }
void TestOnFolderSync(std::function<int(const std::string& folder)> f) { gFaults.onFolderSync = std::move(f); }
void TestOnFileSync(std::function<int(int fd)> f) { gFaults.onFileSync = std::move(f); }
void TestWithoutProc(bool on) { gFaults.withoutProc = on; }
void TestOnFileLooked(std::function<void(const std::string& path)> f) { gFaults.onLooked = std::move(f); }
long TestFlushCount() { return gFlushes; }

void resetTestFileFaults()
{
    gFaults = FileFaults{};
    gFailSyncsAhead = 0;
}

void withTestFileFaultsAside(const std::function<void()>& work)
{
    FileFaults faults = std::exchange(gFaults, FileFaults{});
    const int failSyncsAhead = gFailSyncsAhead.exchange(0);
    work();
    gFaults = std::move(faults);
    gFailSyncsAhead = failSyncsAhead;
}

namespace {

constexpr size_t kFileBuffer = 64 * 1024;

bool isFile(HANDLE h) { return h && h != INVALID_HANDLE_VALUE && h->kind == KernelObject::File; }

// Counts a system call on a file that commits; the test hook's call kills
// the process just before it.
void fileCall(HANDLE f)
{
    if (f->commits && gFaults.killAt > 0 && --gFaults.killAt == 0)
        ::raise(SIGKILL);
}

// A name looked at and about to be opened; the tests' hook may change what
// it is in between, as another program could.
void looked(const std::string& path)
{
    if (gFaults.onLooked)
        gFaults.onLooked(path);
}

bool fail(HANDLE f, int e)
{
    if (f)
        f->failed = true;
    SetLastError(ErrorFromErrno(e));
    return false;
}

// A file that commits on close is synced then. Asking the disk to start on
// what is written every few MiB lets it work while the program computes; a
// hint only. Starting is not keeping, though: the closing sync still waits
// for the disk to keep all of it (about 0.6 ms per MiB here, whatever was
// started). So every kSyncAhead bytes the file's sync thread syncs what has
// been written so far while the program goes on, and the closing sync waits
// for the last stretch only. A sync that fails there fails the commit: the
// failure was reported to that sync and may not be reported again.
constexpr size_t kWriteAhead = size_t(4) << 20;
constexpr size_t kSyncAhead = size_t(16) << 20;

// What a file's sync answered means for its save: a file system that cannot
// sync (EINVAL) goes without; any other errno fails the save.
int fileSyncFailure(int answer)
{
    return answer == EINVAL ? 0 : answer;
}

void syncAheadLoop(SyncAhead* s, int fd)
{
    std::unique_lock<std::mutex> lock(s->m);
    for (;;) {
        s->cv.wait(lock, [s] { return s->asked || s->stop; });
        if (!s->asked)
            return;   // stopped: a sync asked for before the stop still runs
        s->asked = false;
        lock.unlock();
        const int failing = gFailSyncsAhead;
        const int e = fileSyncFailure(failing != 0 ? failing : ::fdatasync(fd) == 0 ? 0 : errno);
        lock.lock();
        if (e != 0 && s->error == 0)
            s->error = e;
    }
}

void askSyncAhead(HANDLE f)
{
    if (!f->syncer) {
        f->syncer = std::make_unique<SyncAhead>();
        f->syncer->thread = std::thread(syncAheadLoop, f->syncer.get(), f->fd);
    }
    {
        std::lock_guard<std::mutex> lock(f->syncer->m);
        f->syncer->asked = true;
    }
    f->syncer->cv.notify_one();
}

// Ends the file's sync thread (a sync under way, or asked for, finishes
// first): the errno of its first failed sync, or 0.
int endSyncAhead(HANDLE f)
{
    if (!f->syncer)
        return 0;
    {
        std::lock_guard<std::mutex> lock(f->syncer->m);
        f->syncer->stop = true;
    }
    f->syncer->cv.notify_one();
    f->syncer->thread.join();
    const int e = f->syncer->error;
    f->syncer.reset();
    return e;
}

void startWriteBack(HANDLE f, size_t n)
{
    if (!f->commits)
        return;
    f->unstarted += n;
    f->unsynced += n;
    if (f->unstarted < kWriteAhead)
        return;
    f->unstarted = 0;
    ::sync_file_range(f->fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (f->unsynced >= kSyncAhead) {
        f->unsynced = 0;
        askSyncAhead(f);
    }
}

bool writeAll(HANDLE f, const uint8_t* p, size_t n)
{
    size_t done = 0;
    while (done < n) {
        fileCall(f);
        const ssize_t k = ::write(f->fd, p + done, n - done);
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return fail(f, k < 0 ? errno : ENOSPC);
        done += size_t(k);
    }
    startWriteBack(f, n);
    return true;
}

bool flushOut(HANDLE f)
{
    const bool ok = writeAll(f, f->out.data(), f->out.size());
    f->out.clear();
    return ok;
}

// A hidden name of its own in the folder of `target`, short so that any name
// the folder accepts can be written beside: its last six characters are X
// for mkstemp, or drawn here when `draw`.
std::string tempNameBeside(const std::string& target, bool draw)
{
    const size_t slash = target.rfind('/');
    std::string name = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".orva-XXXXXX";
    if (draw) {
        static std::minstd_rand pick(std::random_device{}());
        static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (size_t i = name.size() - 6; i < name.size(); ++i)
            name[i] = kChars[pick() % (sizeof kChars - 1)];
    }
    return name;
}

// The mode of a new file: read and write for all, less the user's umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

// The most links the system follows in resolving one name (the kernel's
// MAXSYMLINKS): a name through 40 opens, one through 41 fails with ELOOP.
constexpr int kMostLinks = 40;

// A link by its device and inode.
using LinkId = std::pair<dev_t, ino_t>;

// Follows the chain of links `path` names, one link a step; the folders on
// its way are the system's to resolve at each step. True with *path the
// first name on the chain that is no link, or that cannot be looked at
// (nothing there yet, or its folders hold a loop: errno then says why).
// False with errno set where a link cannot be read, and with ELOOP at the
// link past `most`, or at a link `met` (where given) holds already; `met`
// gains every link passed.
bool walkLinks(std::string* path, int most, std::set<LinkId>* met)
{
    for (int hops = 0;; ++hops) {
        struct stat ls {};
        if (::lstat(path->c_str(), &ls) != 0 || !S_ISLNK(ls.st_mode))
            return true;
        if (hops == most || (met && !met->insert({ls.st_dev, ls.st_ino}).second)) {
            errno = ELOOP;
            return false;
        }
        std::vector<char> to(size_t(ls.st_size > 0 ? ls.st_size : 255) + 2);
        const ssize_t n = ::readlink(path->c_str(), to.data(), to.size() - 1);
        if (n <= 0) {
            errno = n < 0 ? errno : ENOENT;
            return false;
        }
        const std::string link(to.data(), size_t(n));
        const size_t slash = path->rfind('/');
        if (link.front() == '/' || slash == std::string::npos)
            *path = link;
        else
            *path = path->substr(0, slash + 1) + link;
    }
}

} // namespace

// The link itself stays.
bool followLinks(std::string* path)
{
    return walkLinks(path, kMostLinks, nullptr);
}

// A link met again while the name it leads to is still being resolved
// would have to be resolved inside itself: a loop. Where the folders of a
// name hold too many links, the chain of the nearest one is walked in turn,
// with the links met so far, as they are all still being resolved.
bool linksLoop(const std::string& path)
{
    std::set<LinkId> met;
    for (std::string at = path;;) {
        if (!walkLinks(&at, INT_MAX, &met))
            return errno == ELOOP;
        struct stat st {};
        if (::lstat(at.c_str(), &st) == 0 || errno != ELOOP)
            return false;
        at = folderOf(at);
    }
}

namespace {

// Whether `st` describes a regular file, the only kind a file is opened as
// or saved over. Else errno is set: EISDIR for a folder; ENODEV for a pipe,
// socket or device, which never ends as a file does, and whose name a file
// saved in its place would take from whatever uses it.
bool regularFile(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return true;
    errno = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    return false;
}

// Opens the temporary file that will replace `target`: in the target's
// folder under a short name of its own (so any name the folder accepts can
// be saved), with the target's mode, owner and group when it exists. A
// save the system would refuse to put in place (replaceRefusal) is refused
// before anything is made. Returns the descriptor or -1 with errno set.
int openReplacement(const std::string& target, std::string* temp)
{
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return -1;   // a name too long, a path through a file, ...
    if (exists && !regularFile(st))
        return -1;
    if (int e = 0; replaceRefusal(target, &e) != SaveRefusal::None) {
        errno = e;
        return -1;
    }
    // Without a name until it is complete, so that a crash or a kill
    // leaves nothing beside the target; its mode is that of a new file.
    // Where the file system has no such files, a hidden name of its own.
    int fd = gFaults.refuseUnnamed ? (errno = EOPNOTSUPP, -1)
                            : ::open(folderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string name = tempNameBeside(target, false);
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        *temp = name;
        ::fchmod(fd, newFileMode());
    }
    if (fd < 0)
        return -1;
    if (exists) {
        // Only a privileged user may give the file away; the group and the
        // mode are kept where the system lets us.
        const bool kept = ::fchown(fd, st.st_uid, st.st_gid) == 0 || ::fchown(fd, uid_t(-1), st.st_gid) == 0;
        (void)kept;
        ::fchmod(fd, st.st_mode & 07777);
    }
    return fd;
}

// Gives a complete file without a name a hidden name beside its target, to
// be renamed over it at once. False with errno set.
bool nameBeside(HANDLE f)
{
    const std::string self = "/proc/self/fd/" + std::to_string(f->fd);
    for (int tries = 0; tries < 100; ++tries) {
        const std::string name = tempNameBeside(f->target, true);
        fileCall(f);
        int r = gFaults.withoutProc ? (errno = ENOENT, -1)
                                    : ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        if (r != 0 && errno == ENOENT)   // no /proc: by the descriptor, where allowed
            r = ::linkat(f->fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (r == 0) {
            f->temp = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A descriptor's sync as the file system answers it: 0 or its errno.
int syncAnswer(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Syncs a descriptor: 0, or the errno of the failed sync. A file system
// that cannot sync (EINVAL) goes without.
int syncFd(int fd)
{
    return fileSyncFailure(syncAnswer(fd));
}

// The closing sync of a file that commits: 0 or its errno.
int syncFile(HANDLE f)
{
    fileCall(f);
    const int answer = gFaults.onFileSync ? gFaults.onFileSync(f->fd) : 0;
    return fileSyncFailure(answer != 0 ? answer : syncAnswer(f->fd));
}

// Syncs the folder of the file's target, so that the names it holds last
// through a power cut: 0 or the errno of the failed sync. A folder the user
// may write but not read goes without, as any program's save does there;
// so does a folder whose file system does not sync folders (EINVAL,
// EOPNOTSUPP, ENOSYS: some FUSE, network and union file systems), where a
// save without it is the best there is. An answer that the disk failed
// (EIO, ENOSPC, ...) fails the save.
int syncFolder(HANDLE f)
{
    fileCall(f);
    const std::string folder = folderOf(f->target);
    int e = gFaults.onFolderSync ? gFaults.onFolderSync(folder) : 0;
    if (e == 0) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return 0;
        e = syncAnswer(fd);
        ::close(fd);
    }
    const bool unsupported = e == EINVAL || e == EOPNOTSUPP || e == ENOTSUP || e == ENOSYS;
    return unsupported ? 0 : e;
}

// Closes the file's descriptor: 0 or -1 with errno set.
int closeFile(HANDLE f)
{
    const int r = ::close(f->fd);
    if (f->commits && gFaults.failClose != 0) {
        errno = gFaults.failClose;
        gFaults.failClose = 0;
        return -1;
    }
    return r;
}

// Opens the existing file `path` names, links followed, where it is a
// regular file; a folder is refused with EISDIR, anything else with ENODEV,
// unopened: a pipe's open would wait for its other end, a device's open
// can act on the device, and neither ends as a file does. The name is
// looked up once and the very file found is opened, so that one turned
// into a pipe after the look is not opened either, and the open waits as
// any open does, for a lease another program holds on the file (until it
// lets go or the kernel breaks it). Returns the descriptor or -1 with errno
// set.
int openRegular(const char* path, int flags)
{
    const int found = ::open(path, O_PATH | O_CLOEXEC);
    if (found < 0)
        return -1;
    struct stat st {};
    int fd = -1;
    if (::fstat(found, &st) == 0 && regularFile(st)) {
        looked(path);
        fd = gFaults.withoutProc ? (errno = ENOENT, -1)
                                 : ::open(("/proc/self/fd/" + std::to_string(found)).c_str(), flags);
        if (fd < 0 && errno == ENOENT) {
            // No /proc: by the name, without waiting, and only a regular
            // file is kept; a lease is then refused at once.
            fd = ::open(path, flags | O_NONBLOCK);
            const int fl = fd < 0 ? 0 : ::fcntl(fd, F_GETFL);
            if (fd >= 0 && (::fstat(fd, &st) != 0 || !regularFile(st) || fl < 0 ||
                            ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)) {
                const int e = errno;
                ::close(fd);
                fd = -1;
                errno = e;
            }
        }
    }
    const int e = errno;
    ::close(found);
    errno = e;
    return fd;
}

// The handle of a file just opened, or the failure of its open (errno).
HANDLE openedOrFailed(KernelObject* f)
{
    if (f->fd < 0) {
        SetLastError(ErrorFromErrno(errno));
        delete f;
        return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_SUCCESS);
    return f;
}

} // namespace

HANDLE CreateFile(const char* path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE)
{
    if (!path || !*path || disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const bool rd = access & GENERIC_READ, wr = access & GENERIC_WRITE;
    struct stat st {};
    const bool exists = ::stat(path, &st) == 0;
    if (disposition == CREATE_NEW && exists) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
    }
    if ((disposition == OPEN_EXISTING || disposition == TRUNCATE_EXISTING) && !exists) {
        SetLastError(ErrorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    auto* f = new KernelObject;
    const int mode = rd && wr ? O_RDWR : wr ? O_WRONLY : O_RDONLY;
    if (wr && (disposition == CREATE_ALWAYS || disposition == CREATE_NEW)) {
        // Written beside the file the name stands for and renamed over it
        // when complete.
        f->target = path;
        f->commits = true;
        f->fd = followLinks(&f->target) ? openReplacement(f->target, &f->temp) : -1;
    } else {
        const int flags = mode | O_CLOEXEC | (disposition == TRUNCATE_EXISTING ? O_TRUNC : 0);
        f->fd = openRegular(path, flags);
        // OPEN_ALWAYS makes a file where the name leads to none, and only
        // there: whatever took the name since the look is left alone.
        if (f->fd < 0 && errno == ENOENT && disposition == OPEN_ALWAYS) {
            looked(path);
            f->fd = ::open(path, flags | O_CREAT | O_EXCL, 0666);
        }
    }
    return openedOrFailed(f);
}

BOOL ReadFile(HANDLE f, void* buf, DWORD n, DWORD* read, void*)
{
    if (read)
        *read = 0;
    if (!isFile(f) || (!buf && n)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!flushOut(f))
        return FALSE;
    if (gFaults.endReadsAfter >= 0) {
        n = DWORD(std::min<long>(long(n), gFaults.endReadsAfter));
        gFaults.endReadsAfter -= long(n);
    }
    size_t done = 0;
    while (done < n) {
        fileCall(f);
        const ssize_t k = ::read(f->fd, static_cast<char*>(buf) + done, n - done);
        if (k < 0 && errno == EINTR)
            continue;
        if (k < 0)
            return fail(nullptr, errno);
        if (k == 0)
            break;   // end of file: a short read, not an error
        done += size_t(k);
    }
    if (read)
        *read = DWORD(done);
    return TRUE;
}

BOOL WriteFile(HANDLE f, const void* buf, DWORD n, DWORD* written, void*)
{
    if (written)
        *written = 0;
    if (!isFile(f) || (!buf && n)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (gFaults.failAfter >= 0) {
        if (long(n) > gFaults.failAfter) {
            gFaults.failAfter = 0;
            return fail(f, gFaults.failErrno);
        }
        gFaults.failAfter -= long(n);
    }
    const auto* p = static_cast<const uint8_t*>(buf);
    if (f->out.empty() && n >= kFileBuffer) {
        // A caller's buffer as large as ours goes out as it is.
        if (!writeAll(f, p, n))
            return FALSE;
    } else {
        f->out.insert(f->out.end(), p, p + n);
        if (f->out.size() >= kFileBuffer && !flushOut(f))
            return FALSE;
    }
    if (written)
        *written = n;
    return TRUE;
}

DWORD SetFilePointer(HANDLE f, LONG distance, LONG* high, DWORD method)
{
    if (!isFile(f) || method > FILE_END) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (!flushOut(f))
        return INVALID_SET_FILE_POINTER;
    int64_t d = distance;
    if (high)
        d = (int64_t(*high) << 32) | uint32_t(distance);
    const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
    const off_t pos = ::lseek(f->fd, off_t(d), whence);
    if (pos < 0) {
        SetLastError(ErrorFromErrno(errno));
        return INVALID_SET_FILE_POINTER;
    }
    if (high)
        *high = LONG(int64_t(pos) >> 32);
    SetLastError(ERROR_SUCCESS);
    return DWORD(uint64_t(pos) & 0xFFFFFFFFu);
}

BOOL SetEndOfFile(HANDLE f)
{
    if (!isFile(f))
        return FALSE;
    if (!flushOut(f))
        return FALSE;
    const off_t pos = ::lseek(f->fd, 0, SEEK_CUR);
    if (pos < 0 || ::ftruncate(f->fd, pos) != 0)
        return fail(f, errno);
    return TRUE;
}

DWORD GetFileSize(HANDLE f, DWORD* high)
{
    if (!isFile(f) || !flushOut(f))
        return 0xFFFFFFFFu;
    struct stat st {};
    if (::fstat(f->fd, &st) != 0) {
        SetLastError(ErrorFromErrno(errno));
        return 0xFFFFFFFFu;
    }
    if (high)
        *high = DWORD(uint64_t(st.st_size) >> 32);
    return DWORD(uint64_t(st.st_size) & 0xFFFFFFFFu);
}

BOOL FlushFileBuffers(HANDLE f)
{
    ++gFlushes;
    if (!isFile(f) || !flushOut(f))
        return FALSE;
    if (const int e = syncFd(f->fd); e != 0)
        return fail(f, e);
    return TRUE;
}

BOOL CloseHandle(HANDLE h)
{
    if (!isFile(h)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    int e = flushOut(h) ? 0 : -1;   // errno, or -1: the platform's error is set already
    if (const int ahead = endSyncAhead(h); ahead != 0 && e == 0)
        e = ahead;
    // Every outcome that can fail the file (its sync, its folder's sync, its
    // name, its close) is known before the rename, so that a failed save
    // leaves the target as it was and a save that renamed has succeeded.
    const bool commit = h->commits && e == 0 && !h->failed;
    if (commit && (e = syncFile(h)) == 0 && (e = syncFolder(h)) == 0 && h->temp.empty() && !nameBeside(h))
        e = errno;
    // A named file is closed between its naming and its rename: the hidden
    // name stands only between those calls (no kill point among them).
    if (!commit)
        fileCall(h);
    if (closeFile(h) != 0 && e == 0)
        e = errno;
    // What the name stands for may have changed while the file was written:
    // it is looked at again just before the rename.
    struct stat now {};
    if (commit && e == 0 && ::lstat(h->target.c_str(), &now) == 0 && !regularFile(now))
        e = errno;
    if (commit && e == 0) {
        if (::rename(h->temp.c_str(), h->target.c_str()) != 0) {
            e = errno;
        } else {
            h->temp.clear();   // now the target's
            // The rename lasts through a power cut once the folder is synced.
            // The new file stands whatever this sync answers, so the save has
            // succeeded: its folder synced a moment ago, before the naming.
            (void)syncFolder(h);
        }
    }
    if ((e != 0 || h->failed) && !h->temp.empty() && ::unlink(h->temp.c_str()) != 0 && e == 0)
        e = errno;   // a temporary that stays is a failure of its own
    delete h;
    if (e != 0) {
        if (e > 0)
            SetLastError(ErrorFromErrno(e));
        return FALSE;
    }
    return TRUE;
}

BOOL AbandonFile(HANDLE f)
{
    if (!isFile(f)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    f->out.clear();
    f->failed = true;
    return CloseHandle(f);
}

BOOL DeleteFile(const char* path)
{
    if (!path || ::unlink(path) != 0) {
        SetLastError(path ? ErrorFromErrno(errno) : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}
