// A connection of a test's own to the X server the program runs on
// (DISPLAY), and the notes it sends the program (see TestLastNote): the
// server delivers events in the order they arise, so once the program has
// seen a note sent after something the server did, its backend has taken
// what that brought too. Server alone asks nothing of the platform layer:
// a test that runs the program in a process of its own takes that.
#pragma once
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "platform/PlatformTest.h"

namespace testx11 {

class Server {
public:
    Server()
    {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_) == 0)
            root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~Server() { xcb_disconnect(c_); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    bool ok() const { return root_ != 0; }
    xcb_connection_t* c() const { return c_; }
    xcb_window_t root() const { return root_; }

    // The key code the server's keyboard map gives the key symbol, in any
    // of its columns; 0 for none.
    xcb_keycode_t keycode(xcb_keysym_t keysym) const
    {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
            xcb_get_keyboard_mapping_reply(c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, uint8_t(count)),
                                           nullptr),
            &std::free);
        if (!map)
            return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        for (int k = 0; k < count; ++k)
            for (int s = 0; s < map->keysyms_per_keycode; ++s)
                if (syms[k * map->keysyms_per_keycode + s] == keysym)
                    return xcb_keycode_t(first + k);
        return 0;
    }

protected:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
};

// The connection of a test that runs the program in its own process.
class Connection : public Server {
public:
    Connection()
    {
        TestLastNote();   // the program reads notes from now on
    }

    // A note to the program's window w, after everything so far.
    void note(xcb_window_t w)
    {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.data.data32[0] = 0x4f525641u;
        e.data.data32[1] = uint32_t(++notes_);
        xcb_send_event(c_, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(c_);
    }
    bool noteSeen() const { return TestLastNote() >= notes_; }

private:
    unsigned long notes_ = 0;
};

}  // namespace testx11
