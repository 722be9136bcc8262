// System services without a window: the millisecond clock and waits, key
// state, cursors, beep, screen and activation queries, files by handle with
// the error numbers users see (written files commit by rename), and the
// growable private heap. Display.cpp supplies the backend parts.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"

bool gManualClock = false;
DWORD gManualTicks = 0;
HCURSOR gCurrentCursor = nullptr;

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
};
FileFaults gFaults;
std::atomic<int> gFailSyncsAhead{0};   // test fault: errno every sync ahead reports (read by the sync threads)
long gFlushes = 0;            // FlushFileBuffers calls, for the tests
std::function<bool(DWORD, int)> gSleepHold;   // test hook: keeps a sleep going
} // namespace

// ---- clock ----------------------------------------------------------------
DWORD GetTickCount()
{
    if (gManualClock)
        return gManualTicks;
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    // Start above zero so that "now - 0" differences look like a running clock.
    return DWORD(duration_cast<milliseconds>(steady_clock::now() - start).count()) + 1000u;
}

void Sleep(DWORD ms)
{
    const DWORD t0 = GetTickCount();
    if (gManualClock)
        gManualTicks += ms;
    for (int pass = 0;; ++pass) {
        backendPumpPainted();
        const bool held = gSleepHold && gSleepHold(ms, pass);
        const DWORD gone = GetTickCount() - t0;
        if (gone >= ms && !held)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(held ? 1 : std::min<DWORD>(ms - gone, 10)));
    }
}

void TestHoldSleeps(std::function<bool(DWORD ms, int pass)> hold) { gSleepHold = std::move(hold); }

void TestUseManualClock(bool on)
{
    if (on && !gManualClock)
        gManualTicks = 1000;
    gManualClock = on;
}
void TestAdvanceClock(DWORD ms) { gManualTicks += ms; }

// ---- keys, cursor, beep, screen --------------------------------------------
SHORT GetAsyncKeyState(int vk) { return gKeyDown[vk & 255] ? SHORT(0x8000) : SHORT(0); }
SHORT GetKeyState(int vk) { return GetAsyncKeyState(vk); }
void TestSetKeyState(int vk, bool down) { gKeyDown[vk & 255] = down; }

HCURSOR SetCursor(HCURSOR c)
{
    HCURSOR old = gCurrentCursor;
    if (c != gCurrentCursor) {
        gCurrentCursor = c;
        backendCursorChanged();
    }
    return old;
}
HCURSOR GetCursor() { return gCurrentCursor; }

BOOL GetCursorPos(POINT* p)
{
    if (!p)
        return FALSE;
    *p = gCursorScreen;
    return TRUE;
}
void TestSetCursorPos(int x, int y) { gCursorScreen = POINT{x, y}; }

std::string TestCursorName(HCURSOR c) { return c ? c->name : std::string(); }

namespace {
int gBeeps = 0;
}
BOOL MessageBeep(UINT)
{
    gBeeps++;
    backendBeep();
    return TRUE;
}
int TestBeepCount() { return gBeeps; }

int GetSystemMetrics(int index)
{
    if (index == SM_CXSCREEN)
        return backendScreenWidth();
    if (index == SM_CYSCREEN)
        return backendScreenHeight();
    return 0;
}

BOOL IsAppActive() { return gAppActive ? TRUE : FALSE; }

HWND GetActiveWindow()
{
    if (!gAppActive)
        return nullptr;
    for (HWND w : topLevelWindows())
        if (w->visible)
            return w;
    return nullptr;
}

DWORD GetVersion() { return 10u; }

DWORD GetModuleFileName(HINSTANCE, char* buf, DWORD size)
{
    if (!buf || size == 0)
        return 0;
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0 || DWORD(n) >= size) {
        buf[0] = '\0';
        SetLastError(n <= 0 ? ErrorFromErrno(errno) : ERROR_FILENAME_EXCED_RANGE);
        return 0;
    }
    std::memcpy(buf, path, size_t(n));
    buf[n] = '\0';
    return DWORD(n);
}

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
    case ENODEV: case ENXIO: return ERROR_BAD_FILE_TYPE;
    default: return ERROR_GEN_FAILURE;
    }
}
DWORD GetLastError() { return gLastError; }
void SetLastError(DWORD e) { gLastError = e; }

// ---- files ----------------------------------------------------------------
// The private heap's blocks and their sizes, in a table open-addressed by
// block address (linear probing; a removal shifts the entries after it back),
// so that keeping a block allocates nothing of its own. At most half full.
class BlockTable {
public:
    size_t size() const { return count; }
    size_t* find(const void* p)
    {
        if (slots.empty() || p == nullptr)
            return nullptr;
        for (size_t i = home(p);; i = (i + 1) & mask()) {
            if (slots[i].p == p)
                return &slots[i].n;
            if (slots[i].p == nullptr)
                return nullptr;
        }
    }
    // p is not in the table.
    void insert(void* p, size_t n)
    {
        if (2 * (count + 1) > slots.size())
            grow();
        place(p, n);
        ++count;
    }
    // Removes p; its size goes to *n when given.
    bool erase(const void* p, size_t* n = nullptr)
    {
        if (slots.empty() || p == nullptr)
            return false;
        size_t i = home(p);
        while (slots[i].p != p) {
            if (slots[i].p == nullptr)
                return false;
            i = (i + 1) & mask();
        }
        if (n != nullptr)
            *n = slots[i].n;
        // Close the gap: an entry further on moves back into it unless its
        // home lies cyclically after the gap and at or before the entry.
        for (size_t j = (i + 1) & mask(); slots[j].p != nullptr; j = (j + 1) & mask()) {
            const size_t k = home(slots[j].p);
            const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (!stays) {
                slots[i] = slots[j];
                i = j;
            }
        }
        slots[i] = Slot{};
        --count;
        return true;
    }
    template <class F>
    void forEach(F f) const
    {
        for (const Slot& s : slots)
            if (s.p != nullptr)
                f(s.p);
    }

private:
    struct Slot {
        void* p = nullptr;
        size_t n = 0;
    };
    std::vector<Slot> slots;   // a power of two long, or empty
    size_t count = 0;
    size_t mask() const { return slots.size() - 1; }
    size_t home(const void* p) const
    {
        // Blocks are aligned: the low bits say nothing; a multiplicative hash
        // spreads the rest over the table.
        const uint64_t h = (uint64_t(reinterpret_cast<uintptr_t>(p)) >> 4) * 0x9E3779B97F4A7C15ull;
        return size_t(h >> 32) & mask();
    }
    void place(void* p, size_t n)
    {
        size_t i = home(p);
        while (slots[i].p != nullptr)
            i = (i + 1) & mask();
        slots[i] = Slot{p, n};
    }
    void grow()
    {
        std::vector<Slot> old = std::move(slots);
        slots.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
        for (const Slot& s : old)
            if (s.p != nullptr)
                place(s.p, s.n);
    }
};

// The disk is asked to keep what a committing file has so far while the
// program is still writing it (see syncAhead below): a thread of the file's
// own runs those syncs, one at a time, and keeps the first failure.
struct SyncAhead {
    std::thread thread;
    std::mutex m;
    std::condition_variable cv;
    bool asked = false, stop = false;
    int error = 0;   // errno of the first failed sync
};

struct KernelObject {
    enum Kind { File, Heap } kind = File;
    // file
    int fd = -1;
    bool commits = false;       // replaces target on close (until then without a name, or named temp)
    std::string target, temp;   // temp: the name it has beside the target, if any
    bool failed = false;        // a write failed: never commit
    std::vector<uint8_t> out;   // write buffer
    size_t unstarted = 0;       // bytes written since the disk was last asked to start on them
    size_t unsynced = 0;        // bytes written since the last sync ahead was asked for
    std::unique_ptr<SyncAhead> syncer;
    // heap
    BlockTable blocks;
    // Freed blocks kept for the next allocations of their size (a walk's
    // list records are all one size and come and go by the thousand): a few
    // sizes, a bounded number of each.
    struct Spare {
        size_t n = 0;
        std::vector<void*> blocks;
    };
    std::array<Spare, 4> spares;
};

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

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The mode of a new file: read and write for all, less the user's umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

// The link itself stays.
bool followLinks(std::string* path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat ls {};
        if (::lstat(path->c_str(), &ls) != 0 || !S_ISLNK(ls.st_mode))
            return true;   // not a link (or nothing there yet): the name itself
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
    errno = ELOOP;
    return false;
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
// target that may not be written is refused as opening it for writing would
// be, also for a user whom the system lets write anything: a file without
// any write permission stays as it is. Returns the descriptor or -1 with
// errno set.
int openReplacement(const std::string& target, std::string* temp)
{
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return -1;   // a name too long, a path through a file, ...
    if (exists) {
        if (!regularFile(st))
            return -1;
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return -1;
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            errno = EACCES;
            return -1;
        }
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
        int r = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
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
        fd = ::open(("/proc/self/fd/" + std::to_string(found)).c_str(), flags);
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
        // OPEN_ALWAYS makes a file where the name leads to none.
        if (f->fd < 0 && errno == ENOENT && disposition == OPEN_ALWAYS)
            f->fd = ::open(path, flags | O_CREAT | O_EXCL, 0666);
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

// ---- private heap ---------------------------------------------------------
// Blocks come from the C allocator; the heap keeps their sizes so that it can
// count them, answer HeapSize and free them all at HeapDestroy. A freed block
// may wait among the spares for the next block of its size.
HANDLE HeapCreate(DWORD, size_t, size_t)
{
    auto* h = new KernelObject;
    h->kind = KernelObject::Heap;
    return h;
}

static bool isHeap(HANDLE h) { return h && h != INVALID_HANDLE_VALUE && h->kind == KernelObject::Heap; }

namespace {

constexpr size_t kSparesPerSize = 4096;

KernelObject::Spare* sparesOf(HANDLE heap, size_t n)
{
    for (KernelObject::Spare& s : heap->spares)
        if (s.n == n && !s.blocks.empty())
            return &s;
    return nullptr;
}

// Keeps a freed block of n bytes for reuse, or returns it to the C allocator.
void spareOrFree(HANDLE heap, void* p, size_t n)
{
    KernelObject::Spare* slot = nullptr;
    for (KernelObject::Spare& s : heap->spares) {
        if (s.n == n) {
            slot = &s;
            break;
        }
        if (slot == nullptr && s.blocks.empty())
            slot = &s;
    }
    if (slot == nullptr || slot->blocks.size() >= kSparesPerSize) {
        std::free(p);
        return;
    }
    slot->n = n;
    slot->blocks.push_back(p);
}

}  // namespace

void* HeapAlloc(HANDLE heap, DWORD flags, size_t n)
{
    if (!isHeap(heap))
        return nullptr;
    void* p = nullptr;
    if (KernelObject::Spare* s = sparesOf(heap, n)) {
        p = s->blocks.back();
        s->blocks.pop_back();
        if (flags & HEAP_ZERO_MEMORY)
            std::memset(p, 0, n);
    } else {
        p = (flags & HEAP_ZERO_MEMORY) ? std::calloc(n ? n : 1, 1) : std::malloc(n ? n : 1);
    }
    if (p)
        heap->blocks.insert(p, n);
    return p;
}

void* HeapReAlloc(HANDLE heap, DWORD flags, void* p, size_t n)
{
    const size_t* kept = isHeap(heap) ? heap->blocks.find(p) : nullptr;
    if (kept == nullptr)
        return nullptr;
    const size_t old = *kept;
    // A new block, the old one copied and freed: the table forgets the old
    // block while it is still valid (a failed allocation keeps it).
    void* q = std::malloc(n ? n : 1);
    if (!q)
        return nullptr;
    std::memcpy(q, p, old < n ? old : n);
    heap->blocks.erase(p);
    std::free(p);
    heap->blocks.insert(q, n);
    if ((flags & HEAP_ZERO_MEMORY) && n > old)
        std::memset(static_cast<char*>(q) + old, 0, n - old);
    return q;
}

BOOL HeapFree(HANDLE heap, DWORD, void* p)
{
    if (!p)
        return TRUE;
    size_t n = 0;
    if (!isHeap(heap) || !heap->blocks.erase(p, &n))
        return FALSE;
    spareOrFree(heap, p, n);
    return TRUE;
}

size_t HeapSize(HANDLE heap, DWORD, const void* p)
{
    if (!isHeap(heap))
        return size_t(-1);
    const size_t* n = heap->blocks.find(p);
    return n == nullptr ? size_t(-1) : *n;
}

BOOL HeapDestroy(HANDLE heap)
{
    if (!isHeap(heap))
        return FALSE;
    heap->blocks.forEach([](void* p) { std::free(p); });
    for (const KernelObject::Spare& s : heap->spares)
        for (void* p : s.blocks)
            std::free(p);
    delete heap;
    return TRUE;
}

size_t HeapAllocationCount(HANDLE heap) { return isHeap(heap) ? heap->blocks.size() : 0; }
