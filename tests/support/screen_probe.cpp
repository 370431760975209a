// What the X screen shows, read straight from the server for the end-to-end
// scripts, which poll it many times a test: a few milliseconds a look where
// a screenshot through ImageMagick costs a tenth of a second or more.
//
//   screen_probe size                          prints "WIDTH HEIGHT"
//   screen_probe pixel X Y                     prints "#RRGGBB"
//   screen_probe count [X Y W H] COLOUR ...    prints how many pixels have
//                                              each colour exactly, in the
//                                              region or on the whole screen
//
// Colours are "#RRGGBB". Exit code 2 on bad arguments or no display.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Region {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

bool parseInt(const char* text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 32767)
        return false;
    value = int(v);
    return true;
}

bool parseColour(const char* text, uint32_t& rgb)
{
    if (text[0] != '#' || std::strlen(text) != 7)
        return false;
    char* end = nullptr;
    rgb = uint32_t(std::strtoul(text + 1, &end, 16));
    return *end == '\0';
}

int usage()
{
    std::fprintf(stderr, "usage: screen_probe size | pixel X Y | count [X Y W H] #RRGGBB ...\n");
    return 2;
}

struct Connection {
    xcb_connection_t* c = nullptr;
    const xcb_screen_t* screen = nullptr;
    ~Connection() { xcb_disconnect(c); }
};

// The region's pixels as 0xRRGGBB, row by row; empty on a failure. The
// screen of the test servers is 24 bits deep, 32 bits a pixel.
std::vector<uint32_t> pixelsOf(const Connection& conn, const Region& r)
{
    std::vector<uint32_t> pixels;
    // A reply is limited in size: large regions are read in bands of rows.
    const int bandRows = std::max(1, (4 << 20) / std::max(1, r.width * 4));
    pixels.reserve(size_t(r.width) * size_t(r.height));
    for (int y = r.y; y < r.y + r.height; y += bandRows) {
        const int rows = std::min(bandRows, r.y + r.height - y);
        xcb_get_image_cookie_t cookie = xcb_get_image(conn.c, XCB_IMAGE_FORMAT_Z_PIXMAP, conn.screen->root, int16_t(r.x),
                                                      int16_t(y), uint16_t(r.width), uint16_t(rows), ~0u);
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(conn.c, cookie, nullptr), &std::free);
        if (!reply || xcb_get_image_data_length(reply.get()) < r.width * rows * 4)
            return {};
        const uint8_t* data = xcb_get_image_data(reply.get());
        for (int i = 0; i < r.width * rows; ++i) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, data + 4 * i, 4);
            pixels.push_back(pixel & 0xFFFFFFu);
        }
    }
    return pixels;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    Connection conn;
    conn.c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn.c)) {
        std::fprintf(stderr, "screen_probe: cannot open the display\n");
        return 2;
    }
    conn.screen = xcb_setup_roots_iterator(xcb_get_setup(conn.c)).data;
    const Region screen{0, 0, conn.screen->width_in_pixels, conn.screen->height_in_pixels};
    const std::string command = argv[1];

    if (command == "size" && argc == 2) {
        std::printf("%d %d\n", screen.width, screen.height);
        return 0;
    }
    if (command == "pixel" && argc == 4) {
        Region r{0, 0, 1, 1};
        if (!parseInt(argv[2], r.x) || !parseInt(argv[3], r.y))
            return usage();
        const std::vector<uint32_t> pixels = pixelsOf(conn, r);
        if (pixels.empty()) {
            std::fprintf(stderr, "screen_probe: no pixel at %d,%d\n", r.x, r.y);
            return 1;
        }
        std::printf("#%06X\n", pixels.front());
        return 0;
    }
    if (command == "count" && argc >= 3) {
        Region r = screen;
        int first = 2;
        if (argc >= 7 && argv[2][0] != '#') {
            if (!parseInt(argv[2], r.x) || !parseInt(argv[3], r.y) || !parseInt(argv[4], r.width) ||
                !parseInt(argv[5], r.height))
                return usage();
            first = 6;
        }
        std::vector<uint32_t> colours;
        for (int i = first; i < argc; ++i) {
            uint32_t rgb = 0;
            if (!parseColour(argv[i], rgb))
                return usage();
            colours.push_back(rgb);
        }
        if (colours.empty())
            return usage();
        const std::vector<uint32_t> pixels = pixelsOf(conn, r);
        if (pixels.empty()) {
            std::fprintf(stderr, "screen_probe: cannot read %dx%d+%d+%d\n", r.width, r.height, r.x, r.y);
            return 1;
        }
        std::vector<long> counts(colours.size(), 0);
        for (uint32_t p : pixels)
            for (size_t i = 0; i < colours.size(); ++i)
                counts[i] += p == colours[i];
        for (size_t i = 0; i < counts.size(); ++i)
            std::printf(i + 1 < counts.size() ? "%ld " : "%ld\n", counts[i]);
        return 0;
    }
    return usage();
}
