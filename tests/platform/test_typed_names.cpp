// How a file dialog takes a typed name (judgeTypedName), judged without the
// dialog: what each name a user may type in a folder comes to, for a save
// and for an open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/TypedNameJudgement.h"
#include "support/AsRoot.h"
#include "support/TempFolder.h"

namespace {

std::string kindName(NameVerdict::Kind k)
{
    const char* const kNames[] = {"File",       "Folder",  "NotFound",      "NotRegular", "TooManyLinks",
                                  "NoFolder",   "NotAFolder", "Refused",    "Unreplaceable", "TooLong"};
    return size_t(k) < std::size(kNames) ? kNames[size_t(k)] : "kind " + std::to_string(int(k));
}

// Each row: a name typed in a folder that holds files (oak.orv, oak, ash), a
// folder (sub), a folder named with the extension (cone.orv), a link to a
// folder, a pipe, a link to itself, a file without any write permission and
// a link to it, links that lead nowhere (into a folder that is there, and
// into one that is not), a folder that may not be written in (ro, 555) and
// one that may not be searched (closed, 600, holding x.orv); what the dialog
// does with it: the file it gives, the folder it goes into, or why it stays,
// naming what (a file's link by where it leads, a folder by where it leads).
// Folder modes bind the superuser too while the table plays.
TEST(TypedNames, EachNameTypedInTheShownFolderComesToItsJudgement)
{
    const testtmp::TempFolder made("orva-typed-names");
    ASSERT_FALSE(made.path().empty());
    char* real = ::realpath(made.path().c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string in = real;
    std::free(real);
    for (const char* file : {"oak.orv", "oak", "ash", "locked.orv"})
        testtmp::put(in + "/" + file, "a file");
    ASSERT_EQ(::chmod((in + "/locked.orv").c_str(), 0444), 0);
    for (const char* folder : {"sub", "cone.orv", "ro", "closed"})
        ASSERT_EQ(::mkdir((in + "/" + folder).c_str(), 0700), 0);
    testtmp::put(in + "/closed/x.orv", "a file");
    ASSERT_EQ(::mkfifo((in + "/pipe.orv").c_str(), 0600), 0);
    const struct {
        const char* link;
        const char* to;
    } links[] = {{"subl", "sub"},          {"loop.orv", "loop.orv"},          {"ref.orv", "locked.orv"},
                 {"ghost.orv", "sub/ghost.orv"}, {"astray.orv", "astray/lost.orv"}};
    for (const auto& l : links)
        ASSERT_EQ(::symlink(l.to, (in + "/" + l.link).c_str()), 0) << l.link;
    // The folder that may not be searched is made searchable again however
    // the test ends, so that it can be removed.
    struct Reopened {
        std::string folder;
        ~Reopened() { ::chmod(folder.c_str(), 0700); }
    } const reopened{in + "/closed"};
    ASSERT_EQ(::chmod((in + "/ro").c_str(), 0555), 0);
    ASSERT_EQ(::chmod((in + "/closed").c_str(), 0600), 0);
    const long limit = ::pathconf(in.c_str(), _PC_NAME_MAX);
    ASSERT_GT(limit, 8);
    ASSERT_LT(limit, PATH_MAX);
    const std::string longest(size_t(limit - 4), 'c'), over(size_t(limit - 3), 'c');

    using K = NameVerdict::Kind;
    using R = SaveRefusal;
    const struct {
        bool save;
        std::string typed;
        K kind;
        std::string names;   // under the folder; "" for the folder itself
        R refusal = R::None;
    } rows[] = {
        // A save's new name gets the extension where its last name has no dot.
        {true, "yew", K::File, "yew.orv"},
        {true, "yew.v2", K::File, "yew.v2"},
        {true, longest, K::File, longest + ".orv"},
        // An existing file: the replace question comes after.
        {true, "oak", K::File, "oak.orv"},
        // A link that leads nowhere, into a folder that is there: the link's
        // name is given, and the save writes where it leads.
        {true, "ghost", K::File, "ghost.orv"},
        {true, "sub", K::Folder, "sub"},
        {true, "sub/", K::Folder, "sub/"},
        {true, "subl", K::Folder, "subl"},
        {true, "cone", K::Folder, "cone.orv"},
        {true, "new/", K::NoFolder, "new"},
        {true, "nodir/x", K::NoFolder, "nodir"},
        {true, "astray", K::NoFolder, "astray"},
        {true, "oak.orv/x", K::NotAFolder, "oak.orv"},
        {true, "pipe", K::NotRegular, "pipe.orv"},
        {true, "loop", K::TooManyLinks, "loop.orv"},
        {true, "ro/x", K::Refused, "ro", R::FolderUnwritable},
        {true, "closed/x", K::Refused, "closed", R::FolderUnsearchable},
        {true, "locked", K::Unreplaceable, "locked.orv", R::FileReadOnly},
        {true, "ref", K::Unreplaceable, "locked.orv", R::FileReadOnly},
        {true, over, K::TooLong, over + ".orv"},
        // An open gives the file with the extension, else the one as typed.
        {false, "oak", K::File, "oak.orv"},
        {false, "oak.orv", K::File, "oak.orv"},
        {false, "ash", K::File, "ash"},
        {false, "yew", K::NotFound, "yew"},
        {false, "new/", K::NotFound, "new/"},
        {false, "sub", K::Folder, "sub"},
        {false, "cone", K::Folder, "cone.orv"},
        {false, "pipe", K::NotRegular, "pipe.orv"},
        {false, "loop", K::TooManyLinks, "loop.orv"},
        {false, "closed/x", K::Refused, "closed", R::FolderUnsearchable},
    };
    const testtmp::ModesHoldForTheSuperuser asAUser;
    ASSERT_NE(::faccessat(AT_FDCWD, (in + "/ro").c_str(), W_OK, AT_EACCESS), 0)
        << "a folder at mode 555 may be written in here";
    for (const auto& r : rows) {
        SCOPED_TRACE((r.save ? "save " : "open ") + r.typed.substr(0, 40));
        const NameVerdict got = judgeTypedName(QString::fromStdString(in + "/" + r.typed), QStringLiteral("orv"), r.save);
        EXPECT_EQ(kindName(got.kind), kindName(r.kind));
        EXPECT_EQ(got.path.toStdString(), r.names.empty() ? in : in + "/" + r.names);
        EXPECT_EQ(int(got.refusal), int(r.refusal));
        EXPECT_EQ(got.limit, r.kind == K::TooLong ? limit : 0);
    }
}

} // namespace
