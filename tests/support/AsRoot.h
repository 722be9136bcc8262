// What a test does with the superuser's powers: file modes that bind it as
// they bind a normal user, for a scope; the immutable mark; and a tmpfs of
// the test's own.
#pragma once

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testtmp {

// The superuser, as a normal user, for a scope: the capabilities that pass
// over file modes, the sticky bit's among them, leave the effective set
// (they stay permitted, and come back at the end). Nothing changes for a
// normal user.
class ModesHoldForTheSuperuser {
public:
    ModesHoldForTheSuperuser()
    {
        if (::getuid() != 0 || ::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~ModesHoldForTheSuperuser()
    {
        if (lowered_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    ModesHoldForTheSuperuser(const ModesHoldForTheSuperuser&) = delete;
    ModesHoldForTheSuperuser& operator=(const ModesHoldForTheSuperuser&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool lowered_ = false;
};

// Marks `path` immutable, or takes the mark away (root only); false where
// the system refuses, as file systems without the mark do.
inline bool markImmutable(const std::string& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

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
