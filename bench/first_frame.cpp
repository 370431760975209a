// Time from process start to the first frame a program paints: starts the
// program and polls single pixels of the X screen (the framebuffer of an X
// server without a compositor) until each of them shows its expected colour.
//
//   bench_first_frame X,Y,RRGGBB [X,Y,RRGGBB ...] -- PROGRAM [ARG ...]
//
// Prints the milliseconds from just before the program was started to the
// first poll that saw every pixel as expected, then ends the program
// (SIGTERM) and waits for it. Exit code 1 when the frame did not come within
// 30 s or the program ended first.
#include <xcb/xcb.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>


namespace {

struct Probe {
    int16_t x = 0;
    int16_t y = 0;
    uint32_t rgb = 0;
};

bool parseProbe(const char* text, Probe& probe)
{
    int x = 0, y = 0;
    unsigned rgb = 0;
    if (std::sscanf(text, "%d,%d,%x", &x, &y, &rgb) != 3)
        return false;
    probe = {int16_t(x), int16_t(y), rgb & 0xFFFFFFu};
    return true;
}

// The colour at (x, y) of the root window as 0xRRGGBB; none on a failure.
bool pixelAt(xcb_connection_t* c, xcb_window_t root, const Probe& p, uint32_t& rgb)
{
    xcb_get_image_cookie_t cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, p.x, p.y, 1, 1, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr);
    if (!reply)
        return false;
    const uint8_t* data = xcb_get_image_data(reply);
    const int length = xcb_get_image_data_length(reply);
    bool ok = length >= 4;
    if (ok) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, data, 4);
        rgb = pixel & 0xFFFFFFu;
    }
    std::free(reply);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<Probe> probes;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        Probe p;
        if (!parseProbe(argv[i], p)) {
            std::fprintf(stderr, "bad probe %s (want X,Y,RRGGBB)\n", argv[i]);
            return 2;
        }
        probes.push_back(p);
    }
    if (probes.empty() || i + 1 >= argc) {
        std::fprintf(stderr, "usage: %s X,Y,RRGGBB [...] -- PROGRAM [ARG ...]\n", argv[0]);
        return 2;
    }
    char** command = argv + i + 1;

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(command[0], command);
        std::perror("exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }

    int result = 1;
    while (Clock::now() - start < std::chrono::seconds(30)) {
        bool all = true;
        for (const Probe& p : probes) {
            uint32_t rgb = 0;
            if (!pixelAt(c, root, p, rgb) || rgb != p.rgb) {
                all = false;
                break;
            }
        }
        if (all) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::printf("%.1f\n", ms);
            result = 0;
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "the program ended before its frame\n");
            xcb_disconnect(c);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (result != 0)
        std::fprintf(stderr, "no frame within 30 s\n");
    kill(pid, SIGTERM);
    int status = 0;
    for (int n = 0; n < 300 && waitpid(pid, &status, WNOHANG) == 0; ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    xcb_disconnect(c);
    return result;
}
