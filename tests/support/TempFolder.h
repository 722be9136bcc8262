// Temporary folders and environment for tests: a private folder of the
// test's own under $TMPDIR (else /tmp), removed with what is in it, a small
// file's bytes read and written whole, a chain of links, and environment
// variables and the working folder set for a scope and restored after it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace testtmp {

// A file's bytes ("" when it cannot be read).
inline std::string textOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the file hold exactly text.
inline void put(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// `first` made the first of `links` symbolic links in a chain, each
// leading to the next (first~2, first~3, ..., beside it), the last to `to`;
// false when one cannot be made.
inline bool linkChain(const std::string& first, int links, const std::string& to)
{
    const std::string name = std::filesystem::path(first).filename().string();
    for (int i = links; i >= 1; --i) {
        const std::string link = i == 1 ? first : first + "~" + std::to_string(i);
        const std::string next = i == links ? to : name + "~" + std::to_string(i + 1);
        if (::symlink(next.c_str(), link.c_str()) != 0)
            return false;
    }
    return true;
}

// The name template base/stem-XXXXXX for mkstemp or mkdtemp; base is
// $TMPDIR (else /tmp) unless one is given.
inline std::string tempTemplate(const char* stem, const char* base = nullptr)
{
    if (!base)
        base = std::getenv("TMPDIR");
    return std::string(base && *base ? base : "/tmp") + "/" + stem + "-XXXXXX";
}

// A new folder (mode 0700) made from tempTemplate(stem, base); empty when it
// cannot be made.
inline std::string makeTempFolder(const char* stem, const char* base = nullptr)
{
    std::string path = tempTemplate(stem, base);
    return ::mkdtemp(path.data()) ? path : std::string();
}

// makeTempFolder for a scope: removed with everything in it at its end.
class TempFolder {
public:
    explicit TempFolder(const char* stem, const char* base = nullptr) : path_(makeTempFolder(stem, base)) {}
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// An environment variable set to value (unset: nullptr) until the end of
// the scope, then as it was.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (had_)
            ::setenv(name_.c_str(), old_.c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_, old_;
    bool had_ = false;
};

// The process's working folder moved to path until the end of the scope,
// then back, however the scope ends; moved() says whether it was moved.
class ScopedWorkingFolder {
public:
    explicit ScopedWorkingFolder(const std::string& path)
    {
        std::error_code e;
        old_ = std::filesystem::current_path(e);
        if (!e)
            std::filesystem::current_path(path, e);
        moved_ = !e;
    }
    ~ScopedWorkingFolder()
    {
        std::error_code ignored;
        if (moved_)
            std::filesystem::current_path(old_, ignored);
    }
    ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
    ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;
    bool moved() const { return moved_; }

private:
    std::filesystem::path old_;
    bool moved_ = false;
};

}  // namespace testtmp
