// A desktop's hotkey as a magnifier registers it: a passive grab of a key
// with Super and Alt on the root window, each press counted on stdout
// ("press 1", "press 2", ...). Or, with "grabbed", whether another client
// holds the keyboard: prints "grabbed" when it does, "free" when not.
//   hotkey_counter count KEYCODE
//   hotkey_counter grabbed
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: hotkey_counter count KEYCODE | grabbed\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "hotkey_counter: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (std::strcmp(argv[1], "grabbed") == 0) {
        std::unique_ptr<xcb_grab_keyboard_reply_t, decltype(&std::free)> r(
            xcb_grab_keyboard_reply(c,
                                    xcb_grab_keyboard(c, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                      XCB_GRAB_MODE_ASYNC),
                                    nullptr),
            &std::free);
        const bool other = !r || r->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
        xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
        xcb_flush(c);
        std::printf("%s\n", other ? "grabbed" : "free");
        xcb_disconnect(c);
        return 0;
    }
    if (std::strcmp(argv[1], "count") != 0 || argc < 3)
        return 2;
    const auto key = xcb_keycode_t(std::atoi(argv[2]));
    const uint16_t chord = XCB_MOD_MASK_4 | XCB_MOD_MASK_1;
    // With and without Num Lock (Mod2) and Caps Lock, as desktops grab.
    for (int extra : {0, int(XCB_MOD_MASK_2), int(XCB_MOD_MASK_LOCK), int(XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK)}) {
        xcb_void_cookie_t ck = xcb_grab_key_checked(c, 1, root, uint16_t(chord | extra), key, XCB_GRAB_MODE_ASYNC,
                                                    XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* e = xcb_request_check(c, ck)) {
            std::fprintf(stderr, "hotkey_counter: the key could not be registered (error %d)\n", e->error_code);
            std::free(e);
            return 1;
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);
    int presses = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if ((event->response_type & 0x7f) == XCB_KEY_PRESS) {
            std::printf("press %d\n", ++presses);
            std::fflush(stdout);
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}
