// A second start raises the running program under a real window system (the
// X11 backend under Xvfb, with no window manager to keep dialogs above their
// owners): with its Save Parameters dialog open, the dialog comes up with
// the main window and keeps the focus, instead of staying hidden under it.
// The main window names the desktop entry the program wrote. The stacking,
// the focus and the window's names are read from the X server by a
// connection of the test's own (testx11::Server).
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProgram.h"
#include "support/TempFolder.h"
#include "support/XConnection.h"

namespace {

using testchild::noted;
using testchild::Program;
using testchild::waitUntil;

constexpr int kAnswered = 3;   // instance_program: another program answered its claim

// The X server as the test sees it: top-level windows by title, bottom to
// top, and the window with the input focus.
class XServer : public testx11::Server {
public:
    // From now on the server reports every change of a top-level window's
    // place in the stack.
    void watchStacking()
    {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
    }
    // Whether the server has reported a change to the window titled title
    // since watchStacking.
    bool restacked(const std::string& title)
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY)
                changed_.push_back(reinterpret_cast<xcb_configure_notify_event_t*>(e)->window);
            std::free(e);
        }
        for (xcb_window_t w : changed_)
            if (titleOf(w).rfind(title, 0) == 0)
                return true;
        return false;
    }
    // The position from the bottom of the stack of the first top-level
    // window whose title begins with title; -1 when there is none shown.
    int place(const std::string& title)
    {
        const std::vector<xcb_window_t> tops = stack();
        for (size_t i = 0; i < tops.size(); i++)
            if (shown(tops[i]) && titleOf(tops[i]).rfind(title, 0) == 0)
                return int(i);
        return -1;
    }
    // The parts of the WM_CLASS of the first top-level window shown whose
    // title begins with title (its instance and class, by which desktops
    // find a window's desktop entry); none where there is no such window.
    std::vector<std::string> classOf(const std::string& title)
    {
        for (xcb_window_t w : stack()) {
            if (!shown(w) || titleOf(w).rfind(title, 0) != 0)
                continue;
            std::vector<std::string> parts;
            const std::string value = property(w, XCB_ATOM_WM_CLASS);
            for (size_t at = 0, end = 0; at < value.size(); at = end + 1) {
                end = std::min(value.find('\0', at), value.size());
                parts.push_back(value.substr(at, end - at));
            }
            return parts;
        }
        return {};
    }
    // The title of the top-level window that holds the input focus.
    std::string focusTitle()
    {
        std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> f(
            xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr), &std::free);
        if (!f)
            return {};
        for (xcb_window_t w = f->focus; w != XCB_NONE && w != root_;) {
            std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> t(
                xcb_query_tree_reply(c_, xcb_query_tree(c_, w), nullptr), &std::free);
            if (!t)
                return {};
            if (t->parent == root_)
                return titleOf(w);
            w = t->parent;
        }
        return {};
    }

private:
    std::vector<xcb_window_t> stack()
    {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> t(
            xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr), &std::free);
        if (!t)
            return {};
        const xcb_window_t* w = xcb_query_tree_children(t.get());
        return std::vector<xcb_window_t>(w, w + xcb_query_tree_children_length(t.get()));
    }
    bool shown(xcb_window_t w)
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> a(
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr), &std::free);
        return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    std::string titleOf(xcb_window_t w) { return property(w, XCB_ATOM_WM_NAME); }
    std::string property(xcb_window_t w, xcb_atom_t name)
    {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> p(
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr),
            &std::free);
        if (!p)
            return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(p.get())),
                           size_t(xcb_get_property_value_length(p.get())));
    }
    std::vector<xcb_window_t> changed_;
};

TEST(X11InstanceRaise, TheOpenDialogComesUpWithItsWindowAndKeepsTheFocus)
{
    XServer x;
    ASSERT_TRUE(x.ok()) << "no X server (DISPLAY=" << (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") << ")";
    const testtmp::TempFolder dir("orva-raise");
    ASSERT_FALSE(dir.path().empty());
    const std::string home = dir.path() + "/home", data = dir.path() + "/data";
    ::mkdir(home.c_str(), 0700);
    const testtmp::ScopedEnv homeEnv("HOME", home.c_str()), dataEnv("XDG_DATA_HOME", data.c_str()),
        stateEnv("XDG_STATE_HOME", (dir.path() + "/state").c_str()), qpa("QT_QPA_PLATFORM", "xcb");
    const std::string notes = dir.path() + "/running.notes";

    Program running({ORVA_INSTANCE_EXE, "dialog", notes});
    ASSERT_TRUE(waitUntil([&] { return x.place("Save Parameters") >= 0 || running.exitCode() >= 0; }))
        << "the Save Parameters dialog did not open after " << testchild::kTries << " tries";
    ASSERT_LT(running.exitCode(), 0) << "the running program ended";
    ASSERT_GE(x.place("Orva Studio"), 0);
    const std::vector<std::string> names = x.classOf("Orva Studio");
    EXPECT_EQ(names.size(), 2u) << "the window's WM_CLASS is not an instance and a class";
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::exists(data + "/applications/" + name + ".desktop"))
            << "the window's WM_CLASS names \"" << name << "\", but the program wrote no desktop entry of that name";
    ASSERT_GT(x.place("Save Parameters"), x.place("Orva Studio")) << "the dialog opened below its window";

    x.watchStacking();
    Program start({ORVA_INSTANCE_EXE, "quit", dir.path() + "/start.notes"});
    ASSERT_TRUE(waitUntil([&] { return start.exitCode() >= 0; })) << "the second start did not end";
    EXPECT_EQ(start.exitCode(), kAnswered) << "the second start was not answered";
    ASSERT_TRUE(waitUntil([&] { return noted(notes, "raised"); })) << "the running program raised nothing";
    // Once the server has raised the main window, the dialog must be above
    // it again (it is raised right after).
    const bool dialogOnTop = waitUntil(
        [&] { return x.restacked("Orva Studio") && x.place("Save Parameters") > x.place("Orva Studio"); }, 250);
    EXPECT_TRUE(x.restacked("Orva Studio")) << "the server never raised the main window";
    EXPECT_TRUE(dialogOnTop) << "the raise put the main window above its open dialog, which is hidden under it";
    EXPECT_EQ(x.focusTitle().rfind("Save Parameters", 0), 0u)
        << "the focus is in \"" << x.focusTitle() << "\", not in the open dialog";
}

}  // namespace
