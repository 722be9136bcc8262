// What a test does with the superuser's powers: some of them lowered for a
// scope, file modes that bind it as they bind a normal user among them; the
// immutable and append-only marks; and a tmpfs of the test's own.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

namespace testtmp {

// The superuser without some of its capabilities, for a scope: they leave
// the effective set (they stay permitted, and come back at the end).
// Nothing changes for a normal user.
class CapabilitiesLowered {
public:
    explicit CapabilitiesLowered(uint32_t capabilities)
    {
        if (::getuid() != 0 || ::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~capabilities;
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~CapabilitiesLowered()
    {
        if (lowered_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    CapabilitiesLowered(const CapabilitiesLowered&) = delete;
    CapabilitiesLowered& operator=(const CapabilitiesLowered&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool lowered_ = false;
};

// The superuser, as a normal user, for a scope: the capabilities that pass
// over file modes, the sticky bit's among them, are lowered.
class ModesHoldForTheSuperuser : public CapabilitiesLowered {
public:
    ModesHoldForTheSuperuser()
        : CapabilitiesLowered((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER))
    {
    }
};

// Sets or takes away marks (FS_IMMUTABLE_FL, FS_APPEND_FL) on `path` (root
// only); false where the system refuses, as file systems without the mark
// do.
inline bool markFile(const std::string& path, int marks, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | marks : flags & ~marks;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Marks `path` immutable, or takes the mark away (root only).
inline bool markImmutable(const std::string& path, bool on)
{
    return markFile(path, FS_IMMUTABLE_FL, on);
}

// A mark on `path` for a scope (root only), taken away again however the
// scope is left, so that what the test made there can be removed; held()
// says whether the system took it (a normal user and file systems without
// the mark leave it off).
class ScopedMark {
public:
    ScopedMark(std::string path, int mark) : path_(std::move(path)), mark_(mark)
    {
        held_ = ::getuid() == 0 && markFile(path_, mark_, true);
    }
    ~ScopedMark()
    {
        if (held_)
            markFile(path_, mark_, false);
    }
    ScopedMark(const ScopedMark&) = delete;
    ScopedMark& operator=(const ScopedMark&) = delete;
    bool held() const { return held_; }

private:
    std::string path_;
    int mark_;
    bool held_ = false;
};

// A tmpfs of `bytes` at `at`, made for the test (root only): false where
// mounting is refused, and then no folder is left at `at` (a test that
// skips leaves its temporary folder empty).
inline bool mountRoom(const std::string& at, size_t bytes)
{
    ::mkdir(at.c_str(), 0755);
    const std::string size = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", at.c_str(), "tmpfs", 0, size.c_str()) == 0)
        return true;
    ::rmdir(at.c_str());
    return false;
}

inline void unmountRoom(const std::string& at)
{
    ::umount2(at.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(at, ignored);
}

}  // namespace testtmp
