// Services of the platform layer: error numbers, files that commit only when
// complete, the private heap's counts, the clipboard round trip, scripted
// file dialogs, the single-instance socket and the resource text formats.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/KernelObject.h"
#include "platform/PlatformInternal.h"
#include "platform/PlatformTest.h"
#include "support/AsRoot.h"
#include "support/KillPoints.h"
#include "support/PipeWait.h"
#include "support/TempFolder.h"

namespace {

TEST(Errors, ErrnoMapsToTheNumbersUsersSee)
{
    const struct {
        int e;
        DWORD expect;
    } cases[] = {{0, 0},          {ENOSPC, 112}, {EDQUOT, 112}, {EACCES, 5},   {EPERM, 5},
                 {EROFS, 5},      {ENOENT, 2},   {ENOTDIR, 3},  {EEXIST, 80},  {EIO, 1117},
                 {ENAMETOOLONG, 206}, {ELOOP, 1921}, {ENODEV, 222}, {ENXIO, 222}};
    for (const auto& c : cases)
        EXPECT_EQ(ErrorFromErrno(c.e), c.expect) << c.e;
}

class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = testtmp::makeTempFolder("orva-files");
        ASSERT_FALSE(dir.empty());
        path = dir + "/out.dat";
    }
    void TearDown() override
    {
        TestFailWritesAfter(-1, 0);
        TestFailSyncsAhead(0);
        TestRefuseUnnamedFiles(false);
        TestFailNextClose(0);
        TestOnFolderSync(nullptr);
        TestOnFileSync(nullptr);
        TestWithoutProc(false);
        TestOnFileLooked(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    static std::string slurp(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    int entries() const
    {
        int n = 0;
        for (const char* name : {"out.dat"})
            n += access((dir + "/" + name).c_str(), F_OK) == 0;
        return n;
    }
    bool onlyTarget() const
    {
        // No temporary file is left beside the target.
        std::string cmd = "ls -A " + dir + " | grep -v '^out.dat$' | wc -l";
        FILE* p = popen(cmd.c_str(), "r");
        int extra = -1;
        if (p) {
            if (fscanf(p, "%d", &extra) != 1)
                extra = -1;
            pclose(p);
        }
        return extra == 0;
    }
    bool write(const char* text, DWORD* err)
    {
        HANDLE f = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) {
            *err = GetLastError();
            return false;
        }
        DWORD n = 0;
        bool ok = true;
        for (const char* p = text; *p && ok; p++)
            ok = WriteFile(f, p, 1, &n, nullptr);
        *err = ok ? 0 : GetLastError();
        const bool closed = CloseHandle(f);
        if (ok && !closed)
            *err = GetLastError();
        return ok && closed;
    }
    std::string dir, path;
};

// Every file test runs where the file system has files without a name and
// where it has none (the file then has a hidden name beside its target from
// the start).
class AnyFileSystem : public Files, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        Files::SetUp();
        TestRefuseUnnamedFiles(!GetParam());
    }
};
INSTANTIATE_TEST_SUITE_P(Both, AnyFileSystem, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WithUnnamedFiles" : "WithoutUnnamedFiles");
});

TEST_P(AnyFileSystem, RoundTripTruncateAndSeek)
{
    DWORD err = 0;
    ASSERT_TRUE(write("hello world", &err));
    EXPECT_EQ(slurp(path), "hello world");
    EXPECT_TRUE(onlyTarget());

    HANDLE f = CreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(f, nullptr), 11u);
    EXPECT_EQ(SetFilePointer(f, 5, nullptr, FILE_BEGIN), 5u);
    EXPECT_TRUE(SetEndOfFile(f));
    EXPECT_EQ(SetFilePointer(f, 0, nullptr, FILE_BEGIN), 0u);
    char buf[16] = {};
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(f, buf, sizeof buf, &got, nullptr));
    EXPECT_EQ(got, 5u);   // a short read at the end is no error
    EXPECT_EQ(std::string(buf, got), "hello");
    EXPECT_TRUE(CloseHandle(f));
}

TEST_P(AnyFileSystem, FailedWriteLeavesTheOldFileAndNoTemporary)
{
    DWORD err = 0;
    ASSERT_TRUE(write("previous", &err));
    TestFailWritesAfter(3, ENOSPC);
    EXPECT_FALSE(write("replacement", &err));
    EXPECT_EQ(err, 112u);
    EXPECT_EQ(slurp(path), "previous");
    EXPECT_TRUE(onlyTarget());

    std::remove(path.c_str());
    HANDLE f = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(f, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), 2u);
    f = CreateFile((dir + "/no/such/dir/x").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_EQ(f, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), 2u);
    EXPECT_EQ(entries(), 0);
}

// Small writes gather in the file's buffer, large ones go out as they are,
// and past a few MiB the disk is asked to start on what was written: the
// file holds every byte in order whatever the mix, and a large write that
// fails still leaves the old file.
TEST_P(AnyFileSystem, WritesOfEverySizeKeepTheirOrder)
{
    const size_t sizes[] = {10, 70000, 100000, 5, 200000, 65536, 3, 5000000, 1};
    std::string expect;
    HANDLE f = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
        std::string chunk(sizes[i], char('a' + i));
        chunk[0] = char('A' + i);   // where each chunk starts
        DWORD n = 0;
        ASSERT_TRUE(WriteFile(f, chunk.data(), DWORD(chunk.size()), &n, nullptr)) << i;
        EXPECT_EQ(n, chunk.size());
        expect += chunk;
    }
    ASSERT_TRUE(CloseHandle(f));
    EXPECT_TRUE(slurp(path) == expect);
    EXPECT_TRUE(onlyTarget());

    f = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    TestFailWritesAfter(100000, ENOSPC);
    const std::string big(300000, 'x');
    DWORD n = 0;
    EXPECT_FALSE(WriteFile(f, big.data(), DWORD(big.size()), &n, nullptr));
    EXPECT_EQ(GetLastError(), 112u);
    CloseHandle(f);   // the failed file is dropped, never committed
    TestFailWritesAfter(-1, 0);
    EXPECT_TRUE(slurp(path) == expect);
    EXPECT_TRUE(onlyTarget());
}

// A file of many MiB is synced in stretches while it is written (by a thread
// of its own) and committed whole. A sync along the way that fails fails the
// commit with its number even where the closing sync would not see the
// failure again: the old file stays, and nothing is left beside it. On a
// file system that cannot sync (EINVAL) the long file is written without,
// as a short one is.
TEST_P(AnyFileSystem, LongFilesAreSyncedAsTheyGoAndAFailedSyncFailsTheCommit)
{
    std::string body(size_t(40) << 20, '\0');
    for (size_t i = 0; i < body.size(); i += 4096)
        std::snprintf(&body[i], 24, "%zu", i);   // every block says where it stands
    auto writeLong = [&] {
        HANDLE f = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE)
            return false;
        DWORD n = 0;
        bool ok = WriteFile(f, "head", 4, &n, nullptr);
        for (size_t at = 0; ok && at < body.size(); at += 1 << 20)
            ok = WriteFile(f, body.data() + at, 1 << 20, &n, nullptr);
        return CloseHandle(f) && ok;
    };
    ASSERT_TRUE(writeLong());
    EXPECT_TRUE(slurp(path) == "head" + body);
    EXPECT_TRUE(onlyTarget());
    const struct {
        int e;          // what every sync along the way answers
        DWORD shown;    // 0: written
    } answers[] = {{EIO, 1117}, {ENOSPC, 112}, {EINVAL, 0}};
    for (const auto& c : answers) {
        DWORD err = 0;
        ASSERT_TRUE(write("previous", &err));
        TestFailSyncsAhead(c.e);
        const bool written = writeLong();
        const DWORD shown = written ? 0 : GetLastError();
        TestFailSyncsAhead(0);
        EXPECT_EQ(written, c.shown == 0) << "the syncs along the way answer errno " << c.e;
        EXPECT_EQ(shown, c.shown) << "errno " << c.e;
        EXPECT_TRUE(slurp(path) == (c.shown == 0 ? "head" + body : "previous")) << "errno " << c.e;
        EXPECT_TRUE(onlyTarget());
    }
}

// Whatever can fail a file fails it before it is renamed over the target
// (its close, the sync of its folder): the write is refused with the number
// and the target stays the old file, with nothing beside it. Once renamed,
// the file has been written: the folder of the file the name stands for is
// synced again so that the rename lasts through a power cut, and a failure
// of that sync does not unsay the new file that stands. A file system that
// does not sync folders (it answers EINVAL, EOPNOTSUPP or ENOSYS) takes the
// file without; one that says its disk failed does not.
TEST_P(AnyFileSystem, TheTargetAgreesWithTheAnswerAndItsFolderIsSyncedAfterTheRename)
{
    const std::string sub = dir + "/sub", target = sub + "/out.dat";
    ASSERT_EQ(::mkdir(sub.c_str(), 0755), 0);
    path = dir + "/link.dat";
    ASSERT_EQ(::symlink("sub/out.dat", path.c_str()), 0);
    const struct {
        const char* what;
        int closeFails;
        int folderSyncFails[2];   // before the naming, after the rename
        DWORD shown;              // 0: written
    } cases[] = {
        {"all well", 0, {0, 0}, 0},
        {"the close fails", EIO, {0, 0}, 1117},
        {"the folder's sync before the naming fails", 0, {EIO, 0}, 1117},
        {"the folder's sync after the rename fails", 0, {0, EIO}, 0},
        {"the folder's sync before the naming finds the disk full", 0, {ENOSPC, 0}, 112},
        {"the folder's sync before the naming finds the quota spent", 0, {EDQUOT, 0}, 112},
        {"the file system does not sync folders (EOPNOTSUPP)", 0, {EOPNOTSUPP, EOPNOTSUPP}, 0},
        {"the file system does not sync folders (ENOSYS)", 0, {ENOSYS, ENOSYS}, 0},
        {"the file system does not sync folders (EINVAL)", 0, {EINVAL, EINVAL}, 0},
    };
    for (const auto& c : cases) {
        DWORD err = 0;
        ASSERT_TRUE(write("previous", &err)) << c.what;
        std::vector<std::string> held;   // what the target held at each sync of its folder
        TestOnFolderSync([&](const std::string& folder) {
            EXPECT_EQ(folder, sub) << c.what << ": the folder of the file the link stands for";
            const int e = held.size() < 2 ? c.folderSyncFails[held.size()] : 0;
            held.push_back(slurp(target));
            return e;
        });
        TestFailNextClose(c.closeFails);
        EXPECT_EQ(write("replacement", &err), c.shown == 0) << c.what;
        TestOnFolderSync(nullptr);
        TestFailNextClose(0);
        EXPECT_EQ(err, c.shown) << c.what;
        EXPECT_EQ(slurp(target), c.shown == 0 ? "replacement" : "previous") << c.what << ": the target agrees with the answer";
        const std::vector<std::string> expect = c.shown == 0 ? std::vector<std::string>{"previous", "replacement"}
                                                             : std::vector<std::string>{"previous"};
        EXPECT_EQ(held, expect) << c.what << ": the target at each sync of its folder (the last after the rename)";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sub), std::filesystem::directory_iterator{}), 1)
            << c.what << ": nothing beside the target";
    }
}

// The file is synced as it closes, on its own descriptor, while the target
// is still the old file and before its folder is synced: its data is on the
// disk before any name stands for it. A file system that cannot sync a file
// (EINVAL) takes it without; any other answer refuses the write with its
// number and keeps the old file, with nothing beside it.
TEST_P(AnyFileSystem, TheFileIsSyncedBeforeItsFolderAndItsRename)
{
    const struct {
        const char* what;
        int answer;   // what the file's sync answers (0: it syncs)
        DWORD shown;  // 0: written
    } cases[] = {{"the file syncs", 0, 0},
                 {"the file system cannot sync (EINVAL)", EINVAL, 0},
                 {"the file's sync fails (EIO)", EIO, 1117},
                 {"the file's sync finds the disk full", ENOSPC, 112},
                 {"the file's sync finds the quota spent", EDQUOT, 112}};
    for (const auto& c : cases) {
        DWORD err = 0;
        ASSERT_TRUE(write("previous", &err)) << c.what;
        std::vector<std::string> seen;   // each sync, in order, and what was where then
        TestOnFileSync([&](int fd) {
            char held[32] = {};
            const ssize_t n = ::pread(fd, held, sizeof held, 0);
            seen.push_back("file syncs holding " + std::string(held, size_t(std::max<ssize_t>(n, 0))) +
                           ", the target " + slurp(path));
            return c.answer;
        });
        TestOnFolderSync([&](const std::string&) {
            seen.push_back("folder syncs, the target " + slurp(path));
            return 0;
        });
        EXPECT_EQ(write("replacement", &err), c.shown == 0) << c.what;
        TestOnFileSync(nullptr);
        TestOnFolderSync(nullptr);
        EXPECT_EQ(err, c.shown) << c.what;
        EXPECT_EQ(slurp(path), c.shown == 0 ? "replacement" : "previous") << c.what << ": the target agrees with the answer";
        const std::vector<std::string> expect =
            c.shown == 0 ? std::vector<std::string>{"file syncs holding replacement, the target previous",
                                                    "folder syncs, the target previous",
                                                    "folder syncs, the target replacement"}
                         : std::vector<std::string>{"file syncs holding replacement, the target previous"};
        EXPECT_EQ(seen, expect) << c.what;
        EXPECT_TRUE(onlyTarget()) << c.what << ": nothing beside the target";
    }
}

// Any name the folder accepts can be written: the temporary file has a
// short name of its own in the target's folder. A name longer than the
// folder accepts is refused at once, leaving nothing.
TEST_P(AnyFileSystem, EveryNameTheFolderAcceptsCanBeWritten)
{
    for (size_t length : {248, 249, 255}) {
        path = dir + "/" + std::string(length - 4, 'n') + ".orv";
        DWORD err = 0;
        EXPECT_TRUE(write("named", &err)) << length;
        EXPECT_EQ(err, 0u) << length;
        EXPECT_EQ(slurp(path), "named") << length;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 1)
            << length << ": no temporary file is left";
        std::remove(path.c_str());
    }
    path = dir + "/" + std::string(252, 'n') + ".orv";
    DWORD err = 0;
    EXPECT_FALSE(write("named", &err));
    EXPECT_EQ(err, 206u);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// A new file is readable and writable as the user's umask allows, like any
// program's new files; a replaced file keeps the mode it had.
TEST_P(AnyFileSystem, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode)
{
    const mode_t before = ::umask(022);
    const struct {
        mode_t umask, made;
    } cases[] = {{022, 0644}, {077, 0600}, {027, 0640}, {0, 0666}};
    for (const auto& c : cases) {
        std::remove(path.c_str());
        ::umask(c.umask);
        DWORD err = 0;
        ASSERT_TRUE(write("new", &err)) << std::oct << c.umask;
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.made) << std::oct << "a new file's mode " << (st.st_mode & 07777)
                                              << " with umask " << c.umask;
    }
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    ::umask(077);
    DWORD err = 0;
    ASSERT_TRUE(write("replaced", &err));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0604));
    ::umask(before);
    EXPECT_TRUE(onlyTarget());
}

// A process killed at any point of a long write (its syncs ahead running)
// leaves the old file or the new one and nothing beside it: the replacement
// has no name until it is complete (where the file system has none, it may
// leave the replacement under its hidden name).
TEST_F(Files, AKilledWriteLeavesTheOldFileOrTheNewOneAndNothingElse)
{
    std::string body(size_t(20) << 20, 'b');
    for (size_t i = 0; i < body.size(); i += 4096)
        std::snprintf(&body[i], 24, "%zu", i);
    const int killed = killpoints::killAtEveryFileCall(dir, path, "previous", [&] {
        HANDLE f = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD n = 0;
        for (size_t at = 0; at < body.size(); at += 1 << 20)
            WriteFile(f, body.data() + at, 1 << 20, &n, nullptr);
        CloseHandle(f);
    }, "a long file");
    EXPECT_GT(killed, 20) << "every write, the sync, the folder's syncs and the naming";
}

// Writing through a symbolic link writes the file it points at: the link
// stays a link, the file gets the new bytes (by a temporary file beside it,
// not beside the link), and a link to a file not yet there creates it.
TEST_P(AnyFileSystem, WritingThroughALinkWritesItsTarget)
{
    const std::string sub = dir + "/sub", target = sub + "/real.dat", link = dir + "/link.dat";
    ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
    for (const std::string& to : {std::string("sub/real.dat"), target}) {   // relative, then absolute
        ASSERT_EQ(symlink(to.c_str(), link.c_str()), 0);
        path = target;
        DWORD err = 0;
        ASSERT_TRUE(write("old", &err));
        path = link;
        EXPECT_TRUE(write("new through the link", &err)) << err;
        struct stat ls {};
        ASSERT_EQ(lstat(link.c_str(), &ls), 0);
        EXPECT_TRUE(S_ISLNK(ls.st_mode)) << "the link stays a link";
        EXPECT_EQ(slurp(target), "new through the link");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(sub), std::filesystem::directory_iterator{}), 1);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 2);
        std::remove(link.c_str());
    }
    // A link whose file is not there yet: the file is made where it points.
    std::remove(target.c_str());
    ASSERT_EQ(symlink("sub/real.dat", link.c_str()), 0);
    DWORD err = 0;
    EXPECT_TRUE(write("made", &err));
    EXPECT_EQ(slurp(target), "made");
    struct stat ls {};
    ASSERT_EQ(lstat(link.c_str(), &ls), 0);
    EXPECT_TRUE(S_ISLNK(ls.st_mode));
    // Chains as the system follows them, 40 links at most: one of 40 writes
    // the file at its end; one longer, in the name or in a folder on its way,
    // is refused with the number that says its name cannot be resolved, as
    // one that never ends is. Only that one leads round a loop (linksLoop).
    std::remove(link.c_str());
    const struct {
        std::string first;   // the chain's first link
        int links;
        std::string to;      // where its last link leads
        std::string named;   // the name written, through the chain
        bool writes, loops;
    } chains[] = {
        {link, 2, "link.dat", link, false, true},
        {dir + "/circle", 1, "circle", dir + "/circle/real.dat", false, true},
        {dir + "/c40", 40, "sub/real.dat", dir + "/c40", true, false},
        {dir + "/c41", 41, "sub/real.dat", dir + "/c41", false, false},
        {dir + "/far", 41, "sub", dir + "/far/real.dat", false, false},
    };
    for (const auto& c : chains) {
        SCOPED_TRACE(c.named.substr(dir.size()));
        ASSERT_TRUE(testtmp::linkChain(c.first, c.links, c.to));
        std::remove(target.c_str());
        path = c.named;
        EXPECT_EQ(write("chained", &err), c.writes);
        EXPECT_EQ(err, c.writes ? 0u : 1921u);
        EXPECT_EQ(slurp(target), c.writes ? "chained" : "");
        EXPECT_EQ(linksLoop(c.named), c.loops);
    }
}

// A file without write permission is refused with error 5 and left as it
// was, its bytes and its mode, also for a user (root) whom the system
// would let write it.
TEST_P(AnyFileSystem, AReadOnlyFileIsRefusedAndKept)
{
    DWORD err = 0;
    ASSERT_TRUE(write("protected", &err));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(write("replacement", &err));
    EXPECT_EQ(err, 5u);
    EXPECT_EQ(slurp(path), "protected");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_TRUE(onlyTarget());
    // A writable file keeps its mode when replaced.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    EXPECT_TRUE(write("replacement", &err));
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(slurp(path), "replacement");
}

// A filter on this process's system calls that refuses the call `nr` alone
// with `error`, as container profiles written before that call refuse it
// (faccessat2, statx); false where none can be installed.
bool refuseCall(long nr, int error)
{
#if defined(__x86_64__)
    constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
    constexpr unsigned kArch = 0;
#endif
    if (kArch == 0)
        return false;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(nr), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// A refusal by its name, as a failure says it.
std::string refusalName(SaveRefusal r)
{
    const char* const kNames[] = {"None",         "ReadOnlyDisk", "FolderUnwritable", "FolderUnsearchable",
                                  "FolderClosed", "FolderAppendOnly", "FileReadOnly", "FileDenied",
                                  "FileImmutable", "FileAppendOnly", "OwnersOnly"};
    return size_t(r) < std::size(kNames) ? kNames[size_t(r)] : "refusal " + std::to_string(int(r));
}

// Runs `work` in a child process of the test and gives what it says ("" all
// went as it should; "skip: " and why, where it could not play), read with
// a bounded wait. A child that does not end is named so and ended; it is
// reaped however it ends. Where `onReady` is given, the child's work calls
// ready() and then waits for what onReady(child) does here; what onReady
// says ("" nothing went wrong) ends the child where it says anything.
using Ready = std::function<void()>;
std::string childSays(const std::function<std::string(const Ready& ready)>& work,
                      const std::function<std::string(pid_t child)>& onReady = nullptr)
{
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return "no pipe to the child";
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(report[0]);
        const std::string said = work([&] { (void)!::write(report[1], "", 1); });
        (void)!::write(report[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(report[1]);
    std::string said;
    bool ended = child > 0 && testpipe::readBounded(report[0], &said, onReady ? 1 : std::string::npos);
    if (ended && onReady && said == std::string(1, '\0')) {
        said = onReady(child);
        ended = said.empty() && testpipe::readBounded(report[0], &said);
    } else if (ended && onReady) {
        ended = testpipe::readBounded(report[0], &said);   // it said why before it was ready
    }
    ::close(report[0]);
    if (child < 0)
        return "no child could be started";
    int status = 0;
    if (!ended)
        ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    if (!ended)
        return said + (said.empty() ? "" : "\n") + "the child had not ended after a bounded wait";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        said += "the child ended with status " + std::to_string(status) + "\n";
    return said;
}

// The superuser, for the rest of this process, without any capability, as
// file modes and marks bind a user; nothing changes for a user. False where
// they could not be dropped.
bool dropCapabilities()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[2] = {};
    return ::getuid() != 0 || ::syscall(SYS_capset, &header, none) == 0;
}

// What the system would refuse a save is judged as it judges the save's own
// calls, also where those checks' own call, faccessat2, is refused (EPERM,
// ENOSYS), as old container profiles do: that refusal is no refusal of the
// save. A folder to write in, and a file of the user's to replace (which is
// replaced), are taken, and the file dialogs open in the folder last chosen
// in one; a folder at mode 555 or 666 and a file at 444 stay
// refused, and so does a folder marked immutable, which binds every user
// (a row that takes root to play). Played in a child under such a filter, as the
// user the tests run as; the superuser without its capabilities, as file
// modes bind a user.
TEST_F(Files, ARefusedAccessCheckIsNoRefusalOfTheSave)
{
    const std::string open = dir + "/open", readOnly = dir + "/ro", unsearchable = dir + "/unsearchable",
                      frozen = dir + "/frozen", kept = open + "/kept", locked = open + "/locked";
    for (const auto& [folder, mode] : {std::pair{open, 0700}, std::pair{readOnly, 0555}, std::pair{unsearchable, 0666},
                                       std::pair{frozen, 0700}}) {
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), mode_t(mode)), 0);
    }
    testtmp::put(kept, "kept");
    testtmp::put(locked, "locked");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const testtmp::ScopedMark immutable(frozen, FS_IMMUTABLE_FL);
    const testtmp::ScopedEnv state("XDG_STATE_HOME", (dir + "/state").c_str());
    rememberDialogFolder(open);
    ASSERT_EQ(dialogStartFolder(), open);
    struct Row {
        std::string folder;
        SaveRefusal refusal;
    };
    std::vector<Row> rows = {{open, SaveRefusal::None},
                             {readOnly, SaveRefusal::FolderUnwritable},
                             {unsearchable, SaveRefusal::FolderUnsearchable}};
    if (immutable.held())
        rows.push_back({frozen, SaveRefusal::FolderUnwritable});
    for (const int error : {EPERM, ENOSYS}) {
        SCOPED_TRACE(error == EPERM ? "faccessat2 refused with EPERM" : "faccessat2 refused with ENOSYS");
        testtmp::put(kept, "kept");
        const std::string said = childSays([&](const Ready&) {
            std::string said;
            if (!dropCapabilities())
                return std::string("skip: the superuser's capabilities could not be dropped");
            if (!refuseCall(__NR_faccessat2, error))
                return std::string("skip: no seccomp filter can be installed here");
            if (::syscall(__NR_faccessat2, AT_FDCWD, open.c_str(), W_OK, AT_EACCESS) != -1 || errno != error)
                return std::string("the filter does not refuse faccessat2\n");
            for (const Row& r : rows)
                if (const SaveRefusal got = folderRefusal(r.folder); got != r.refusal)
                    said += r.folder.substr(dir.size()) + ": " + refusalName(got) + ", not " +
                            refusalName(r.refusal) + "\n";
            if (dialogStartFolder() != open)
                said += "the dialogs open in " + dialogStartFolder() + ", not in the folder last chosen\n";
            if (replaceRefusal(locked) != SaveRefusal::FileReadOnly)
                said += "a file at 444 may be replaced\n";
            int e = -1;
            if (replaceRefusal(kept, &e) != SaveRefusal::None || e != 0)
                said += "the user's own file may not be replaced (errno " + std::to_string(e) + ")\n";
            HANDLE f = CreateFile(kept.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
            DWORD n = 0;
            const bool saved = f != INVALID_HANDLE_VALUE && WriteFile(f, "new", 3, &n, nullptr) && CloseHandle(f);
            if (!saved)
                said += "the save over the user's own file failed with error " + std::to_string(GetLastError()) +
                        "\n";
            return said;
        });
        if (said.rfind("skip: ", 0) == 0) {
            ::chmod(unsearchable.c_str(), 0700);
            GTEST_SKIP() << said.substr(6);
        }
        EXPECT_EQ(said, "");
        if (said.empty()) {
            EXPECT_EQ(slurp(kept), "new") << "the save did not replace the file";
        }
    }
    ::chmod(unsearchable.c_str(), 0700);
    if (::getuid() == 0 && !immutable.held())
        GTEST_SKIP() << "no folder here can be marked immutable: that row did not play";
}

// The names a folder holds.
std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code failed;
    for (const auto& e : std::filesystem::directory_iterator(folder, failed))
        names.insert(e.path().filename().string());
    return names;
}

// A save the system would refuse to put in place, the superuser's too, is
// refused with error 5 before anything is made, and the file and its folder
// are left as they were: over a file marked append-only (which may only
// grow) or immutable, and any name in a folder marked append-only (where a
// name may be made but none taken away: a temporary file made there would
// stay for good). Both ways of writing beside the target: a file without a
// name, and one under a hidden name. Setting the marks takes root.
// The marks are read also where a sandbox's filter refuses statx, with
// EPERM, or with ENOSYS (which glibc answers from stat, without marks), and
// also without /proc: played in a child under such a filter, as the
// superuser without its capabilities, as a user. There a file the user may
// not read cannot be told from an unmarked one, as its marks are read
// through an open: it is not refused before the save, whose rename then
// fails with error 5, leaving the file and its folder as they were.
TEST_F(Files, AMarkedFileOrFolderIsRefusedBeforeAnythingIsMade)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "setting the append-only and immutable marks takes root";
    const std::string plain = dir + "/plain", appending = dir + "/appending";
    ASSERT_EQ(::mkdir(plain.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(appending.c_str(), 0700), 0);
    const std::string kept[] = {plain + "/appended", plain + "/frozen", plain + "/sealed", appending + "/kept"};
    for (const std::string& file : kept)
        testtmp::put(file, "kept");
    ASSERT_EQ(::chmod((plain + "/sealed").c_str(), 0200), 0);
    const testtmp::ScopedMark appended(plain + "/appended", FS_APPEND_FL), frozen(plain + "/frozen", FS_IMMUTABLE_FL),
        sealed(plain + "/sealed", FS_APPEND_FL), folderMark(appending, FS_APPEND_FL);
    if (!appended.held() || !frozen.held() || !sealed.held() || !folderMark.held())
        GTEST_SKIP() << "the file system here keeps no append-only or immutable mark";
    const struct Row {
        std::string path;
        SaveRefusal refusal;
        SaveRefusal statxRefused;   // as a user, where a filter refuses statx
    } rows[] = {
        {plain + "/appended", SaveRefusal::FileAppendOnly, SaveRefusal::FileAppendOnly},
        {plain + "/frozen", SaveRefusal::FileImmutable, SaveRefusal::FileImmutable},
        {plain + "/sealed", SaveRefusal::FileAppendOnly, SaveRefusal::None},   // mode 200: not to be read
        {appending + "/new", SaveRefusal::FolderAppendOnly, SaveRefusal::FolderAppendOnly},
        {appending + "/kept", SaveRefusal::FolderAppendOnly, SaveRefusal::FolderAppendOnly},
    };
    const std::set<std::string> inPlain = namesIn(plain), inAppending = namesIn(appending);
    // Every row, both ways of writing beside the target: what went otherwise
    // than it should, "" nothing.
    const auto play = [&](bool statxRefused) {
        std::string said;
        for (const bool unnamed : {true, false}) {
            TestRefuseUnnamedFiles(!unnamed);
            for (const Row& r : rows) {
                const std::string row = r.path.substr(dir.size()) + (unnamed ? "" : ", under a hidden name") + ": ";
                const SaveRefusal refusal = statxRefused ? r.statxRefused : r.refusal;
                const std::set<std::string> before = namesIn(folderOf(r.path));
                int e = 0;
                const SaveRefusal got = replaceRefusal(r.path, &e);
                if (got != refusal || e != (refusal == SaveRefusal::None ? 0 : EPERM))
                    said += row + "judged " + refusalName(got) + " (errno " + std::to_string(e) + "), not " +
                            refusalName(refusal) + "\n";
                HANDLE f = CreateFile(r.path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr);
                DWORD n = 0;
                const bool saved = f != INVALID_HANDLE_VALUE && WriteFile(f, "new", 3, &n, nullptr) && CloseHandle(f);
                if (f != INVALID_HANDLE_VALUE && refusal != SaveRefusal::None)
                    said += row + "the save made a file before it was refused\n";
                if (saved || GetLastError() != 5)
                    said += row + "the save ended with error " + std::to_string(saved ? 0 : GetLastError()) +
                            ", not 5\n";
                if (namesIn(folderOf(r.path)) != before)
                    said += row + "the save left something beside the file\n";
            }
        }
        TestRefuseUnnamedFiles(false);
        return said;
    };
    const auto filesKept = [&] {
        for (const std::string& file : kept)
            EXPECT_EQ(slurp(file), "kept") << file;
        EXPECT_EQ(namesIn(plain), inPlain);
        EXPECT_EQ(namesIn(appending), inAppending);
    };
    EXPECT_EQ(play(false), "");
    filesKept();
    std::string skipped;
    for (const bool withProc : {true, false}) {
        for (const int error : {EPERM, ENOSYS}) {
            const std::string how = std::string("statx refused with ") + (error == EPERM ? "EPERM" : "ENOSYS") +
                                    (withProc ? "" : ", without /proc");
            SCOPED_TRACE(how);
            const std::string said = childSays([&](const Ready&) {
                if (!withProc && (::unshare(CLONE_NEWNS) != 0 ||
                                  ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                                  ::umount2("/proc", MNT_DETACH) != 0 || ::access("/proc/self", F_OK) == 0))
                    return std::string("skip: /proc could not be taken away here");
                if (!dropCapabilities())
                    return std::string("skip: the superuser's capabilities could not be dropped");
                if (!refuseCall(__NR_statx, error))
                    return std::string("skip: no seccomp filter can be installed here");
                struct statx sx {};
                if (::syscall(__NR_statx, AT_FDCWD, plain.c_str(), 0, STATX_BASIC_STATS, &sx) != -1 || errno != error)
                    return std::string("the filter does not refuse statx\n");
                return play(true);
            });
            if (said.rfind("skip: ", 0) == 0)
                skipped += how + ": " + said.substr(6) + "\n";
            else
                EXPECT_EQ(said, "");
            filesKept();
        }
    }
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

// The superuser in a user namespace of its own has CAP_FOWNER, but the
// system honours it only over a file whose owner and group the namespace
// maps: there another user's file in a folder with the sticky bit is the
// owner's alone to replace, and the save is refused with error 5 before
// anything is made, as it is for a normal user; where the namespace maps
// them, it is replaced. The namespace shows an owner it does not map as the
// overflow id (65534): that counts as unmapped also where a line of the map
// takes it in, as rootless containers map ids 1 on, and it is no owner the
// user is, also where the user's own id is 65534 (nobody, mapped to itself
// as unshare --map-current-user does), so the folder's and the file's owners
// shown so are neither; in the first namespace, which maps every id, nobody's
// own file is nobody's. Played in a child that unshares its user namespace,
// its maps written from here, from inside the shared folder; it takes root
// to make the other user's file.
TEST_F(Files, TheOwnersPowerCountsOnlyOverAnOwnerTheUserNamespaceMaps)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "another user's file takes root to make";
    const std::string shared = dir + "/shared", theirs = shared + "/theirs";
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chown(shared.c_str(), 1234, 1234), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const uid_t nobody = 65534;
    const struct {
        uid_t user;         // the child's user, who unshares
        const char* uids;   // the namespace's maps: "0 0 1" maps root alone, as unshare --map-root-user does;
        const char* gids;   // nullptr: the first namespace, which maps every id
        uid_t owner;        // the file's owner and group
        SaveRefusal refusal;
    } rows[] = {
        {0, "0 0 1", "0 0 1", 4321, SaveRefusal::OwnersOnly},
        {0, "0 0 4294967295", "0 0 1", 4321, SaveRefusal::OwnersOnly},
        {0, "0 0 4294967295", "0 0 4294967295", 4321, SaveRefusal::None},
        {0, "0 0 1\n1 100000 65535", "0 0 1\n1 100000 65535", 4321, SaveRefusal::OwnersOnly},
        {nobody, "65534 65534 1", "65534 65534 1", 4321, SaveRefusal::OwnersOnly},
        {nobody, nullptr, nullptr, nobody, SaveRefusal::None},   // nobody's own file, where nothing overflows
    };
    std::string skipped;
    for (const auto& r : rows) {
        const std::string row = "user " + std::to_string(r.user) + ", owner " + std::to_string(r.owner) +
                                (r.uids ? std::string(", users mapped ") + r.uids + ", groups mapped " + r.gids
                                        : std::string(", the first namespace"));
        SCOPED_TRACE(row);
        testtmp::put(theirs, "theirs");
        ASSERT_EQ(::chown(theirs.c_str(), r.owner, r.owner), 0);
        ASSERT_EQ(::chmod(theirs.c_str(), 0666), 0);
        const std::function<std::string(pid_t)> maps = [&](pid_t child) {
            std::string failed;
            for (const auto& [map, line] : {std::pair{"gid_map", r.gids}, std::pair{"uid_map", r.uids}}) {
                std::ofstream out("/proc/" + std::to_string(child) + "/" + map);
                if (!(out << line << "\n" << std::flush))
                    failed += std::string("its ") + map + " could not be written\n";
            }
            return failed;
        };
        const std::string said = childSays(
            [&](const Ready& ready) {
                // In the shared folder, which the user reaches so whatever
                // the folders above it let the user search.
                if (::chdir(shared.c_str()) != 0)
                    return std::string("the child could not go into the shared folder\n");
                if (r.user != 0) {
                    if (::setgroups(0, nullptr) != 0 || ::setresgid(r.user, r.user, r.user) != 0 ||
                        ::setresuid(r.user, r.user, r.user) != 0)
                        return std::string("the child could not become its user\n");
                    ::prctl(PR_SET_DUMPABLE, 1);   // so that its maps can be written
                    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                }
                if (r.uids && ::unshare(CLONE_NEWUSER) != 0)
                    return "skip: user namespaces are refused here (" + std::string(std::strerror(errno)) + ")";
                if (r.uids)
                    ready();
                for (int tries = 0; testtmp::textOf("/proc/self/uid_map").empty(); ++tries) {
                    if (tries == 3000)
                        return std::string("its user was not mapped after 3000 tries\n");
                    ::usleep(20000);
                }
                std::string said;
                int e = -1;
                if (const SaveRefusal got = replaceRefusal("theirs", &e); got != r.refusal)
                    said += "judged " + refusalName(got) + ", not " + refusalName(r.refusal) + "\n";
                HANDLE f = CreateFile("theirs", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
                DWORD n = 0;
                const bool saved = f != INVALID_HANDLE_VALUE && WriteFile(f, "new", 3, &n, nullptr) && CloseHandle(f);
                const bool replaces = r.refusal == SaveRefusal::None;
                if (saved != replaces || (!saved && GetLastError() != 5))
                    said += saved ? "the save replaced the file\n"
                                  : "the save failed with error " + std::to_string(GetLastError()) + "\n";
                if (f != INVALID_HANDLE_VALUE && !replaces)
                    said += "the save made a file before it was refused\n";
                return said;
            },
            r.uids ? maps : nullptr);
        if (said.rfind("skip: ", 0) == 0) {
            skipped += row + ": " + said.substr(6) + "\n";
            continue;
        }
        EXPECT_EQ(said, "");
        EXPECT_EQ(slurp(theirs), r.refusal == SaveRefusal::None ? "new" : "theirs");
        EXPECT_EQ(namesIn(shared), std::set<std::string>{"theirs"}) << "the save left something beside the file";
    }
    if (!skipped.empty())
        GTEST_SKIP() << skipped;
}

// An existing file is opened only where it is a regular file, and without
// waiting: a pipe no program writes to would hold the open until one did,
// and a pipe, socket or device never ends as a file does. A name that
// turned into one after the caller looked is refused the same way.
// Only a regular file is opened or replaced, whatever the disposition, and
// nothing else a name leads to is changed: a pipe (whose open would wait
// for its other end), a link to one, a socket, a device node (the test's
// own, made where it may be) and /dev/null stay what they were, and a
// folder is refused as before. A name that turns into a pipe between the
// open's look and its open: the very file the look found is opened, and
// where OPEN_ALWAYS found none to open, the pipe is left alone (80, the
// name is taken). All of it with /proc and without, where a file found is
// opened again by its name (a pipe by then is refused); a handle opened
// either way waits on its reads and writes as any file's does.
TEST_F(Files, OnlyARegularFileIsOpenedOrReplacedAndTheOpenNeverWaits)
{
    DWORD err = 0;
    ASSERT_TRUE(write("a file", &err));
    const std::string pipe = dir + "/pipe", link = dir + "/link", socketPath = dir + "/socket",
                      device = dir + "/device";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("pipe", link.c_str()), 0);
    // Bound through the folder's descriptor, so that the socket's path is
    // short however long TMPDIR is (a socket's path holds 108 bytes).
    const int folder = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const std::string shortPath = "/proc/self/fd/" + std::to_string(folder) + "/socket";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    ASSERT_LT(shortPath.size(), sizeof at.sun_path);
    std::memcpy(at.sun_path, shortPath.c_str(), shortPath.size() + 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0) << std::strerror(errno);
    ::close(folder);
    // A device node of the test's own, as /dev/null is: made where the
    // system lets the test (it takes root).
    const bool nodeMade = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    const std::string turning = dir + "/turning", free = dir + "/free";
    struct Case {
        std::string path;
        DWORD access, disposition;
        DWORD error;                 // 0: opened
        bool turnsIntoPipe = false;  // a pipe takes the name between the look and the open
    };
    std::vector<Case> cases = {
        {path, GENERIC_READ, OPEN_EXISTING, 0},
        {path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, 0},
        {path, GENERIC_READ, OPEN_ALWAYS, 0},
        {dir, GENERIC_READ, OPEN_EXISTING, 5},
        {dir, GENERIC_WRITE, CREATE_ALWAYS, 5},
        {"/dev/null", GENERIC_READ, OPEN_EXISTING, 222},
        {turning, GENERIC_READ, OPEN_EXISTING, 0, true},
        {turning, GENERIC_READ, OPEN_ALWAYS, 0, true},
        {free, GENERIC_READ, OPEN_ALWAYS, 80, true},
    };
    for (const std::string& other : {pipe, link, socketPath, device}) {
        if (other == device && !nodeMade)
            continue;
        for (const DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS, TRUNCATE_EXISTING, CREATE_ALWAYS})
            cases.push_back({other, disposition == OPEN_EXISTING ? GENERIC_READ : GENERIC_WRITE, disposition, 222});
        cases.push_back({other, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, 222});
    }
    const auto kind = [](const std::string& p) {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
    };
    for (const bool withoutProc : {false, true}) {
        TestWithoutProc(withoutProc);
        for (const auto& c : cases) {
            const std::string what = c.path + (c.access & GENERIC_WRITE ? " for writing" : "") + ", disposition " +
                                     std::to_string(c.disposition) + (c.turnsIntoPipe ? ", a pipe by the open" : "") +
                                     (withoutProc ? ", without /proc" : "");
            if (c.turnsIntoPipe && c.path == turning) {
                std::ofstream(turning, std::ios::binary) << "a file";
                ASSERT_EQ(slurp(turning), "a file");
            }
            TestOnFileLooked([&](const std::string& looked) {
                if (c.turnsIntoPipe && looked == c.path) {
                    const bool gone = ::unlink(c.path.c_str()) == 0 || errno == ENOENT;
                    EXPECT_TRUE(gone && ::mkfifo(c.path.c_str(), 0600) == 0) << what << ": no pipe took the name";
                }
            });
            const mode_t was = c.turnsIntoPipe ? S_IFIFO : kind(c.path);
            HANDLE f = INVALID_HANDLE_VALUE;
            DWORD error = 0;
            EXPECT_TRUE(testpipe::returnsOnItsOwn(c.turnsIntoPipe ? c.path : pipe, [&] {
                f = CreateFile(c.path.c_str(), c.access, 0, nullptr, c.disposition, 0, nullptr);
                error = GetLastError();
            })) << what << ": the open waited for the pipe's other end";
            TestOnFileLooked(nullptr);
            // Without /proc the file found is opened again by its name,
            // which a pipe has taken by then.
            const DWORD expect = withoutProc && c.turnsIntoPipe && c.error == 0 ? 222 : c.error;
            EXPECT_EQ(f == INVALID_HANDLE_VALUE ? error : 0u, expect) << what;
            EXPECT_EQ(kind(c.path), was) << what << ": what the name leads to was replaced";
            if (c.turnsIntoPipe)
                ::unlink(c.path.c_str());
            if (f == INVALID_HANDLE_VALUE)
                continue;
            EXPECT_EQ(::fcntl(f->fd, F_GETFL) & O_NONBLOCK, 0) << what << ": the handle was left non-blocking";
            char buf[16] = {};
            DWORD got = 0;
            EXPECT_TRUE(ReadFile(f, buf, sizeof buf, &got, nullptr)) << what;
            EXPECT_EQ(std::string(buf, got), "a file") << what;
            EXPECT_TRUE(CloseHandle(f)) << what;
        }
    }
    ::close(listener);
}

// A save whose target turns into something else than a regular file while
// it writes is refused at its end: the pipe stays, and nothing is left.
TEST_P(AnyFileSystem, ASaveWhoseTargetBecameAPipeLeavesIt)
{
    DWORD err = 0;
    ASSERT_TRUE(write("old", &err));
    HANDLE f = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    EXPECT_TRUE(WriteFile(f, "new", 3, &n, nullptr));
    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(CloseHandle(f));
    EXPECT_EQ(GetLastError(), 222u);
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(onlyTarget());
}

// A file another program holds a lease on (as file servers take on the
// files their clients hold) is opened once the holder lets it go, as any
// program's open waits: not refused at once for the wait.
TEST_F(Files, AFileUnderALeaseOpensOnceTheHolderLetsGo)
{
    DWORD err = 0;
    ASSERT_TRUE(write("a file", &err));
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The holder: takes a write lease, says so (or why not), and lets go
        // when the kernel tells it of an open (SIGIO), or after a while.
        sigset_t io;
        sigemptyset(&io);
        sigaddset(&io, SIGIO);
        sigprocmask(SIG_BLOCK, &io, nullptr);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const int taken = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? 0 : errno;
        (void)!::write(ready[1], &taken, sizeof taken);
        if (taken != 0)
            _exit(0);
        const timespec wait{60, 0};
        const int broke = sigtimedwait(&io, nullptr, &wait);
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        _exit(broke == SIGIO ? 0 : 1);
    }
    ::close(ready[1]);
    int taken = -1;
    const bool told = ::read(ready[0], &taken, sizeof taken) == sizeof taken;
    ::close(ready[0]);
    if (!told || taken != 0) {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        GTEST_SKIP() << "no lease could be taken here: " << (told ? std::strerror(taken) : "the holder did not say");
    }
    HANDLE f = CreateFile(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const DWORD error = GetLastError();
    int status = -1;
    ::waitpid(holder, &status, 0);
    ASSERT_NE(f, INVALID_HANDLE_VALUE) << "refused with " << error;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the holder was never asked to let go";
    char buf[16] = {};
    DWORD got = 0;
    EXPECT_TRUE(ReadFile(f, buf, sizeof buf, &got, nullptr));
    EXPECT_EQ(std::string(buf, got), "a file");
    EXPECT_TRUE(CloseHandle(f));
}

TEST(Heap, CountsBlocksUntilFreedOrDestroyed)
{
    HANDLE h = HeapCreate(0, 1024, 0);
    ASSERT_NE(h, nullptr);
    auto* a = static_cast<unsigned char*>(HeapAlloc(h, HEAP_ZERO_MEMORY, 100000));
    void* b = HeapAlloc(h, 0, 16);
    void* c = HeapAlloc(h, 0, 0);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a[99999], 0);
    EXPECT_EQ(HeapAllocationCount(h), 3u);
    EXPECT_TRUE(HeapFree(h, 0, b));
    EXPECT_FALSE(HeapFree(h, 0, b));   // twice is refused, not a crash
    EXPECT_TRUE(HeapFree(h, 0, nullptr));
    EXPECT_EQ(HeapAllocationCount(h), 2u);
    a = static_cast<unsigned char*>(HeapReAlloc(h, HEAP_ZERO_MEMORY, a, 200000));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a[199999], 0);
    EXPECT_EQ(HeapSize(h, 0, a), 200000u);
    EXPECT_EQ(HeapAllocationCount(h), 2u);
    EXPECT_TRUE(HeapDestroy(h));
}

TEST(Heap, AFreedBlockComesBackZeroedAndCountedOnce)
{
    // Freed blocks are kept for the next block of their size: a zeroed block
    // is zero however it was left, a freed one is unknown until handed out
    // again, and whatever is kept is released at HeapDestroy.
    HANDLE h = HeapCreate(0, 1024, 0);
    ASSERT_NE(h, nullptr);
    std::vector<unsigned char*> held;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) {
            auto* p = static_cast<unsigned char*>(HeapAlloc(h, HEAP_ZERO_MEMORY, 24 + (i % 3) * 8));
            ASSERT_NE(p, nullptr);
            for (int k = 0; k < 24 + (i % 3) * 8; ++k)
                ASSERT_EQ(p[k], 0) << round << " " << i << " " << k;
            std::memset(p, 0xA5, 24 + (i % 3) * 8);
            held.push_back(p);
        }
        EXPECT_EQ(HeapAllocationCount(h), 50u);
        for (unsigned char* p : held) {
            EXPECT_TRUE(HeapFree(h, 0, p));
            EXPECT_EQ(HeapSize(h, 0, p), size_t(-1));
            EXPECT_FALSE(HeapFree(h, 0, p));
        }
        held.clear();
        EXPECT_EQ(HeapAllocationCount(h), 0u);
    }
    void* again = HeapAlloc(h, 0, 32);
    EXPECT_EQ(HeapSize(h, 0, again), 32u);
    EXPECT_TRUE(HeapDestroy(h));
}

TEST(Clipboard, ImageRoundTripAndOwnership)
{
    HBITMAP b = CreateBitmapSurface(5, 3);
    Surface* s = GetBitmapSurface(b);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++)
            s->row(y)[x] = RGBpix(x * 50, y * 100, 7 + x + y);
    const Surface expect = *s;
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));   // already open
    EmptyClipboard();
    EXPECT_NE(SetClipboardData(CF_BITMAP, b), nullptr);
    CloseClipboard();
    EXPECT_EQ(GetBitmapSurface(b), nullptr);   // the clipboard took it over
    Surface got;
    ASSERT_TRUE(TestReadClipboardImage(&got));
    EXPECT_EQ(got.width, 5);
    EXPECT_EQ(got.height, 3);
    EXPECT_EQ(got.pixels, expect.pixels);
}

TEST(FileDialogs, ScriptedAnswersAddTheDefaultExtension)
{
    char file[32] = "Default";
    OPENFILENAME ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFilter = "Orva files\0*.orv\0All\0*.*\0";
    ofn.lpstrDefExt = "orv";
    ofn.lpstrTitle = "Save Parameters";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    TestQueueFileDialog("/tmp/oak");
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_STREQ(file, "/tmp/oak.orv");
    const TestFileDialogSeen seen = TestLastFileDialog();
    EXPECT_TRUE(seen.save);
    EXPECT_EQ(seen.proposed, "Default");
    EXPECT_EQ(seen.filter, "Orva files (*.orv);;All (*.*)");
    // a description that already names its pattern shows it once
    ofn.lpstrFilter = "ORVA files (*.orv)\0*.orv\0All\0*.*\0";
    TestQueueFileDialog("/tmp/oak");
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_EQ(TestLastFileDialog().filter, "ORVA files (*.orv);;All (*.*)");

    TestQueueFileDialog(nullptr);
    EXPECT_FALSE(GetOpenFileName(&ofn));                  // cancelled
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_FALSE(GetOpenFileName(&ofn));                  // nothing scripted: cancelled
    TestQueueFileDialog("/tmp/a-name-much-longer-than-the-buffer.orv");
    EXPECT_FALSE(GetSaveFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_STREQ(file, "/tmp/oak.orv");
}

// A scripted answer is judged as the dialog judges a typed name. An open
// gives the file the name names with the default extension, else the one
// it names as typed; a save gives the name with the extension added to a
// last name without a dot. Where the dialog would stay open (a name of no
// file or of no regular file for an open, a folder's name, a name longer
// than the folder's file system takes, a save's name in a folder that is
// not there or under a file) nothing more is scripted for it, and it is
// cancelled.
TEST(FileDialogs, ScriptedAnswersAreJudgedAsTypedNames)
{
    const testtmp::TempFolder root("orva-scripted-names");
    ASSERT_FALSE(root.path().empty());
    const std::string folder = root.path();
    for (const char* name : {"oak", "oak.orv", "ash", "elm.orv"})
        testtmp::put(folder + "/" + name, "a file");
    ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo((folder + "/pipe.orv").c_str(), 0600), 0);
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 8);
    ASSERT_LT(limit, 4096);
    const std::string fits(size_t(limit - 4), 'c'), over(size_t(limit - 3), 'c'), openOver(size_t(limit + 1), 'c');
    const struct {
        bool save;
        std::string answer;
        std::string gives;   // "": cancelled
    } cases[] = {
        {false, "oak", "oak.orv"},
        {false, "oak.orv", "oak.orv"},
        {false, "ash", "ash"},
        {false, "elm", "elm.orv"},
        {false, "yew", ""},
        {false, "pipe", ""},
        {false, "sub", ""},
        {false, openOver, ""},
        {true, "oak", "oak.orv"},
        {true, "yew", "yew.orv"},
        {true, "yew.v2", "yew.v2"},
        {true, "sub", ""},
        {true, fits, fits + ".orv"},
        {true, over, ""},
        {true, "nodir/x", ""},
        {true, "oak/x", ""},
    };
    char file[4096] = "Default";
    OPENFILENAME ofn;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFilter = "Orva files\0*.orv\0\0";
    ofn.lpstrDefExt = "orv";
    for (const auto& c : cases) {
        const std::string what = (c.save ? "save " : "open ") + c.answer.substr(0, 40);
        std::snprintf(file, sizeof file, "Default");
        TestQueueFileDialog((folder + "/" + c.answer).c_str());
        EXPECT_EQ(c.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn), !c.gives.empty()) << what;
        EXPECT_EQ(std::string(file), c.gives.empty() ? "Default" : folder + "/" + c.gives) << what;
        EXPECT_EQ(CommDlgExtendedError(), 0u) << what;
    }
}

TEST(SingleInstance, SecondClaimAsksTheFirstToRaise)
{
    // A second claim in the process that holds the name raises its window
    // at once (across processes, test_single_instance.cpp).
    const std::string name = "orva-test-" + std::to_string(getpid());
    ASSERT_TRUE(ClaimSingleInstance(name.c_str()));
    EXPECT_TRUE(TestHoldsInstance(name.c_str()));
    const int before = TestRaiseRequests();
    EXPECT_FALSE(ClaimSingleInstance(name.c_str()));
    EXPECT_EQ(TestRaiseRequests(), before + 1);
    EXPECT_FALSE(SingleInstanceGaveUp());
}

// The descriptors this process has open.
int openDescriptors()
{
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
        n++;
    return n;
}

// The runtime folders Qt makes as the program starts are taken away again
// (runtime-<user> in the temporary folder; a folder a relative
// XDG_RUNTIME_DIR names, in the working folder), and only those: a folder
// there before stays, whatever is made and removed in it meanwhile (each
// entry changes its ctime), but one that another start of the user's took
// away while this start's Qt looked, and that Qt then made anew; so does
// one that holds anything, and the runtime folder XDG_RUNTIME_DIR names.
// The judgement closes every folder the look held.
TEST(QtRuntimeFolders, OnlyTheFoldersQtMadeAsItStartedAreTakenAway)
{
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    enum Before { Absent, There, WrittenIn, TakenAwayAndMadeAnew, MovedAwayAndMadeAnew };
    const struct {
        const char* what;
        const char* runtime;   // XDG_RUNTIME_DIR: nullptr unset, "@" the absolute path of runtime-<user>
        Before before;
        bool holding;          // a file in it once made
        bool gone;
    } cases[] = {
        {"made by Qt", nullptr, Absent, false, true},
        {"there before", nullptr, There, false, false},
        {"there before, entries made and removed in it meanwhile", nullptr, WrittenIn, false, false},
        {"taken away by another start and made anew", nullptr, TakenAwayAndMadeAnew, false, true},
        {"made anew, holding a file", nullptr, TakenAwayAndMadeAnew, true, false},
        {"moved away and made anew", nullptr, MovedAwayAndMadeAnew, false, true},
        {"named by a relative XDG_RUNTIME_DIR, made by Qt", "rel", Absent, false, true},
        {"named by an absolute XDG_RUNTIME_DIR, made by Qt", "@", Absent, false, false},
    };
    for (const auto& c : cases) {
        const testtmp::TempFolder root("orva-qt-runtime");
        ASSERT_FALSE(root.path().empty());
        const std::string tmp = root.path() + "/tmp", cwd = root.path() + "/cwd";
        ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(cwd.c_str(), 0700), 0);
        const testtmp::ScopedWorkingFolder in(cwd);
        ASSERT_TRUE(in.moved());
        const std::string ownFolder = tmp + "/runtime-" + user->pw_name;
        const bool relative = c.runtime && c.runtime[0] != '@';
        const std::string folder = relative ? cwd + "/" + c.runtime : ownFolder;
        const testtmp::ScopedEnv tmpdir("TMPDIR", tmp.c_str()),
            runtime("XDG_RUNTIME_DIR", !c.runtime ? nullptr : relative ? c.runtime : ownFolder.c_str());
        if (c.before != Absent) {
            ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << c.what;
        }
        struct stat looked {};
        ::stat(folder.c_str(), &looked);
        const int descriptors = openDescriptors();
        const std::vector<FolderBefore> before = qtRuntimeFoldersBefore();
        if (c.before == WrittenIn) {
            // Until the folder's ctime shows it: the clock may be coarse.
            const std::string entry = folder + "/theirs";
            const auto changed = [](const struct stat& st) { return std::pair(st.st_ctim.tv_sec, st.st_ctim.tv_nsec); };
            struct stat st = looked;
            for (int i = 0; i < 1000 && changed(st) == changed(looked); i++) {
                if (i > 0)
                    ::usleep(1000);
                testtmp::put(entry, "in use");
                ASSERT_EQ(::unlink(entry.c_str()), 0) << c.what;
                ASSERT_EQ(::stat(folder.c_str(), &st), 0) << c.what;
            }
            ASSERT_NE(changed(st), changed(looked))
                << c.what << ": the folder's ctime stayed as it was after 1000 entries made and removed";
        }
        if (c.before == TakenAwayAndMadeAnew) {
            ASSERT_EQ(::rmdir(folder.c_str()), 0) << c.what;
        }
        if (c.before == MovedAwayAndMadeAnew) {
            ASSERT_EQ(::rename(folder.c_str(), (root.path() + "/moved").c_str()), 0) << c.what;
        }
        if (c.before == Absent || c.before == TakenAwayAndMadeAnew || c.before == MovedAwayAndMadeAnew) {
            ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << c.what;
        }
        if (c.holding)
            testtmp::put(folder + "/theirs", "in use");
        removeQtRuntimeFolders(before);
        struct stat st {};
        EXPECT_EQ(::stat(folder.c_str(), &st) != 0, c.gone) << c.what;
        EXPECT_EQ(openDescriptors(), descriptors) << c.what << ": a folder held is left open";
    }
}

// Another start of the user's takes the folder there before away while
// this start's Qt looks, and Qt makes it anew: where the file system would
// give the new folder the old one's inode number (ext4 does, at once), it
// is still not taken for the folder that was there.
TEST(QtRuntimeFolders, AFolderMadeAnewIsTakenAwayWhereItCouldHaveTheOldInodeNumber)
{
    const passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    const testtmp::TempFolder tmp("orva-qt-runtime");
    ASSERT_FALSE(tmp.path().empty());
    const testtmp::ScopedEnv tmpdir("TMPDIR", tmp.path().c_str()), runtime("XDG_RUNTIME_DIR", nullptr);
    const std::string folder = tmp.path() + "/runtime-" + user->pw_name;
    const auto makeAnew = [&](ino_t* inode) {
        struct stat st {};
        const bool made = ::mkdir(folder.c_str(), 0700) == 0 && ::stat(folder.c_str(), &st) == 0;
        *inode = st.st_ino;
        return made;
    };
    // Made anew until it has the number it had: the file system reuses a
    // number just freed.
    constexpr int kTries = 200;
    ino_t old = 0, made = 0;
    ASSERT_TRUE(makeAnew(&made));
    for (int tries = 0; made != old && tries < kTries; tries++) {
        old = made;
        ASSERT_EQ(::rmdir(folder.c_str()), 0);
        ASSERT_TRUE(makeAnew(&made));
    }
    if (made != old)
        GTEST_SKIP() << "the file system under TMPDIR gave a folder made anew the inode number of the one just "
                        "removed in none of "
                     << kTries << " tries: here a folder judged by its inode number alone is judged right";

    const std::vector<FolderBefore> before = qtRuntimeFoldersBefore();
    for (int tries = 0; tries < kTries; tries++) {
        ASSERT_EQ(::rmdir(folder.c_str()), 0);
        ASSERT_TRUE(makeAnew(&made));
        if (made == old)
            break;
    }
    removeQtRuntimeFolders(before);
    struct stat st {};
    EXPECT_NE(::stat(folder.c_str(), &st), 0)
        << "the folder made anew (inode " << made << ", the old one's " << old << ") was kept";
}

// A claim is held in the runtime folder's session, else in the temporary
// folder's, however long their paths; it makes nothing in either.
TEST(SingleInstance, AClaimMakesNothingInItsFolder)
{
    const testtmp::TempFolder root("orva-instance");
    ASSERT_FALSE(root.path().empty());
    const std::string deep = root.path() + "/" + std::string(120, 'x');
    ASSERT_EQ(::mkdir(deep.c_str(), 0700), 0);
    const std::string pid = std::to_string(getpid());
    struct Case {
        const char* what;
        const char* runtime;   // XDG_RUNTIME_DIR, nullptr: unset
        const char* tmp;       // TMPDIR
    };
    const Case cases[] = {
        {"runtime folder", root.path().c_str(), root.path().c_str()},
        {"temporary folder", nullptr, root.path().c_str()},
        {"deep runtime folder", deep.c_str(), root.path().c_str()},
        {"deep temporary folder", nullptr, deep.c_str()},
    };
    int i = 0;
    for (const Case& c : cases) {
        const testtmp::ScopedEnv tmp("TMPDIR", c.tmp), runtime("XDG_RUNTIME_DIR", c.runtime);
        const std::string name = "orva-" + std::to_string(i++) + "-" + pid;
        EXPECT_TRUE(ClaimSingleInstance(name.c_str())) << c.what;
        EXPECT_TRUE(TestHoldsInstance(name.c_str())) << c.what << ": the claim runs unguarded";
        std::string made;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root.path()))
            if (e.path() != deep)
                made += " " + e.path().string();
        EXPECT_EQ(made, "") << c.what << ": the claim made these";
    }
}

// A claim is keyed by the session folder itself, not by how its path is
// spelled, and by the user: two users who share a temporary folder (no
// runtime folder) never meet under one name.
TEST(SingleInstance, AClaimIsTheFolderAndTheUsersWhateverThePathsSpelling)
{
    const testtmp::TempFolder root("orva-instance");
    ASSERT_FALSE(root.path().empty());
    const std::string folder = root.path() + "/session", other = root.path() + "/other", link = root.path() + "/link";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(other.c_str(), 0755), 0);
    ASSERT_EQ(::symlink("session", link.c_str()), 0);
    const testtmp::ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    const auto claimIn = [](const std::string& tmp) {
        const testtmp::ScopedEnv env("TMPDIR", tmp.c_str());
        return TestInstanceAddress("Orva");
    };
    const std::string plain = claimIn(folder);
    ASSERT_FALSE(plain.empty());
    for (const std::string& spelling : {folder + "/", link, link + "/", root.path() + "//session/."})
        EXPECT_EQ(claimIn(spelling), plain) << spelling;
    EXPECT_NE(claimIn(other), plain) << "another folder is another session";

    if (::getuid() != 0)
        return;   // acting as another user takes root
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // the other user's own id; the test's folders (which may lie in a
        // folder private to the test's user) stay reachable as before
        const std::string theirs = ::setresuid(65534, 0, 0) == 0 ? claimIn(folder) : "";
        (void)!::write(pipe[1], theirs.data(), theirs.size());
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string theirs;
    char buf[256];
    for (ssize_t n; (n = ::read(pipe[0], buf, sizeof buf)) > 0;)
        theirs.append(buf, size_t(n));
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    ASSERT_FALSE(theirs.empty()) << "the other user found no claim";
    EXPECT_NE(theirs, plain) << "two users in one temporary folder claim under one name";
}

// A socket on an abstract name, bound and listening (listen) or connected;
// -1 when that fails.
int abstractSocket(const std::string& name, bool listen)
{
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (name.empty() || name.size() + 1 > sizeof a.sun_path)
        return -1;
    std::memcpy(a.sun_path + 1, name.data(), name.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool ok = listen ? ::bind(fd, reinterpret_cast<const sockaddr*>(&a), length) == 0 && ::listen(fd, 4) == 0
                           : ::connect(fd, reinterpret_cast<const sockaddr*>(&a), length) == 0;
    if (!ok)
        ::close(fd);
    return ok ? fd : -1;
}

// Any user may bind or connect to a name in the abstract namespace. A start
// whose name another user listens under answers under another instead of
// asking it, and a holder raises nothing for another user's request.
TEST(SingleInstance, AnotherUserIsNeitherAskedNorAnswered)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "acting as another user takes root";
    TestResetPlatform();
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "InstanceTop";
    RegisterClass(&wc);
    HWND top = CreateWindow("InstanceTop", "Instance", WS_SYSMENU, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(top, nullptr);
    ShowWindow(top, SW_SHOW);
    const std::string pid = std::to_string(getpid()), taken = "orva-taken-" + pid, held = "orva-held-" + pid;
    ASSERT_TRUE(ClaimSingleInstance(held.c_str()));
    const std::string takenAt = TestInstanceAddress(taken.c_str()), heldAt = TestInstanceAddress(held.c_str());

    // The other user listens under `taken`, asks the holder of `held` and
    // reports what became of its request: 'n' closed unanswered, 'a' answered.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(report[0]);
        const bool ready = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        const int listening = ready ? abstractSocket(takenAt, true) : -1;
        const int asking = listening >= 0 ? abstractSocket(heldAt, false) : -1;
        (void)!::write(report[1], asking >= 0 ? "r" : "x", 1);
        char buf[16];
        const ssize_t n = asking >= 0 ? ::recv(asking, buf, sizeof buf, 0) : -1;
        (void)!::write(report[1], n > 0 ? "a" : n == 0 ? "n" : "e", 1);
        ::_exit(0);
    }
    ::close(report[1]);
    char ready = 0;
    ASSERT_EQ(::read(report[0], &ready, 1), 1);
    ASSERT_EQ(ready, 'r') << "the other user could not listen and ask";

    EXPECT_TRUE(ClaimSingleInstance(taken.c_str())) << "a start whose name another user holds must run";
    EXPECT_TRUE(TestHoldsInstance(taken.c_str())) << "it answers under the next name";
    EXPECT_FALSE(SingleInstanceGaveUp());

    const int raised = TestRaiseRequests();
    char got = 0;
    pollfd p{report[0], POLLIN, 0};
    for (int tries = 0; tries < 3000 && got == 0; tries++) {
        MSG m;
        PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);   // the holder takes requests as it pumps
        if (::poll(&p, 1, 20) == 1 && ::read(report[0], &got, 1) != 1)
            break;
    }
    EXPECT_EQ(got, 'n') << "the other user's request (0: none taken after 3000 tries, a: answered)";
    EXPECT_EQ(TestRaiseRequests(), raised) << "the holder raised its window for another user";
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(report[0]);
    TestResetPlatform();
}

TEST(ResourceFormats, StringTable)
{
    const auto t = parseStringTable("# texts\n101 OK\n102\tCancel  \n223 \"A \\\"x\\\"\"\n"
                                    "bad line\n124 \n230 \"  padded\"\r\n");
    EXPECT_EQ(t.size(), 5u);
    EXPECT_EQ(t.at(101), "OK");
    EXPECT_EQ(t.at(102), "Cancel  ");
    EXPECT_EQ(t.at(223), "A \"x\"");
    EXPECT_EQ(t.at(124), "");
    EXPECT_EQ(t.at(230), "  padded");
}

TEST(ResourceFormats, MenuTreeFlagsAndErrors)
{
    const char* text =
        "MENU Other\n  ITEM \"x\" 1\nEND\n"
        "MENU Orva WIN95\n"
        "  POPUP \"&Special\"\n"
        "    ITEM \"Auto &Draw\" 401 GRAYED CHECKED\n"
        "    POPUP \"&Background\"\n"
        "      ITEM \"White\" 405\n"
        "      ITEM \"Black\" 406 GRAYED\n"
        "    END\n"
        "  END\n"
        "END\n";
    for (const char* name : {"Orva", "WIN95"}) {
        HMENU m = parseMenuText(text, name);
        ASSERT_NE(m, nullptr) << name;
        ASSERT_EQ(GetMenuItemCount(m), 1);
        HMENU special = GetSubMenu(m, 0);
        ASSERT_EQ(GetMenuItemCount(special), 2);
        EXPECT_EQ(GetMenuState(m, 401, MF_BYCOMMAND), MF_GRAYED | MF_CHECKED);
        EXPECT_EQ(GetMenuState(m, 406, MF_BYCOMMAND), MF_GRAYED);
        EXPECT_EQ(GetMenuState(special, 1, MF_BYPOSITION), MF_POPUP | (2u << 8));
        EXPECT_EQ(GetMenuState(m, 1, MF_BYCOMMAND), kMenuFail);   // other menu's item
        DestroyMenu(m);
    }
    EXPECT_EQ(parseMenuText(text, "Missing"), nullptr);
    EXPECT_EQ(parseMenuText("MENU M\n ITEM \"x\" notanumber\nEND\n", "M"), nullptr);
    EXPECT_EQ(parseMenuText("MENU M\n POPUP \"x\"\n", "M"), nullptr);   // unterminated
}

TEST(ResourceFormats, AcceleratorsAndHotSpots)
{
    const auto a = parseAcceleratorText(
        "ACCELERATORS Other\n \"x\" 9\nEND\nACCELERATORS Orva\n \"?\" 501 ALT\n \"/\" 501 ALT\n"
        " 0x70 502 VIRTKEY CONTROL\nEND\n",
        "Orva");
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].key, '?');
    EXPECT_EQ(a[0].fVirt, FALT);
    EXPECT_EQ(a[1].key, '/');
    EXPECT_EQ(a[2].key, 0x70);
    EXPECT_EQ(a[2].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_TRUE(parseAcceleratorText("ACCELERATORS A\n\"x\" 1\nEND\n", "B").empty());

    const auto h = parseHotSpots("cursAE 15 16\n# c\nCSaw 2 30\nbroken 1\n");
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h.at("cursAE").x, 15);
    EXPECT_EQ(h.at("CSaw").y, 30);
}

} // namespace

namespace {

// The files under resources/ are compiled in and found by name.
TEST(EmbeddedResources, StringsMenusAcceleratorsAndCursorsLoad)
{
    HINSTANCE h = GetModuleHandle(nullptr);
    char buf[10];
    EXPECT_EQ(LoadString(h, 101, buf, sizeof buf), 2);
    EXPECT_STREQ(buf, "OK");
    EXPECT_EQ(LoadString(h, 9999, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    char small[3];
    LoadString(h, 102, small, sizeof small);   // truncated, terminated
    EXPECT_STREQ(small, "Ca");

    HMENU m = LoadMenu(h, "Orva");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(GetMenuState(m, 501, MF_BYCOMMAND) & MF_GRAYED, 0u);
    DestroyMenu(m);
    EXPECT_NE(LoadAccelerators(h, "Orva"), nullptr);

    HCURSOR c = LoadCursor(h, "CSaw");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(LoadCursor(h, "CSaw"), c);   // shared
    EXPECT_EQ(TestCursorName(c), "CSaw");
    EXPECT_EQ(LoadCursor(h, "NoSuchCursor"), nullptr);
    EXPECT_EQ(LoadBitmap(h, "NoSuchBitmap"), nullptr);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(GetResourceBytes("strings.txt", &bytes));
    EXPECT_FALSE(bytes.empty());
}

} // namespace
