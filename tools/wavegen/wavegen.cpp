// Makes the sound recordings and the cursor-shadow pictures of the quiz
// program: five RIFF WAVE files (PCM, mono, 22050 samples a second, 8 bits)
// and six small RGBA PNG images, written into the folder given as the only
// argument.
//
// The recordings are heard by children many times a day, so every note has a
// soft attack and release, the mix is scaled well below full range, and the
// timbres are sines with a few gentle overtones.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int rate = 22050;
constexpr double pi = 3.14159265358979323846;

using Track = std::vector<double>;

struct note {
    double start;          // seconds
    double length;         // seconds, release included
    double frequency;      // hertz at the start
    double glide;          // relative change of pitch over the note (-0.03: 3 % down)
    double attack;         // seconds
    double release;        // seconds
    double decay;          // amplitude time constant of the body in seconds; 0 for none
    double level;
    std::vector<double> overtones; // amplitudes of harmonics 2, 3, ...
    double vibrato = 0;    // relative depth at 5 Hz
};

// Raised-cosine ramp from 0 to 1 over t in [0, 1].
double smooth(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(pi * t);
}

void add(Track& track, const note& n)
{
    const size_t first = size_t(std::lround(n.start * rate));
    const size_t count = size_t(std::lround(n.length * rate));
    double phase = 0;
    for (size_t i = 0; i < count && first + i < track.size(); ++i) {
        const double t = double(i) / rate;
        double envelope = smooth(t / n.attack) * smooth((n.length - t) / n.release);
        if (n.decay > 0)
            envelope *= std::exp(-std::max(0.0, t - n.attack) / n.decay);
        const double pitch = n.frequency * (1 + n.glide * (t / n.length)) * (1 + n.vibrato * std::sin(2 * pi * 5 * t));
        phase += 2 * pi * pitch / rate;
        double sample = std::sin(phase);
        for (size_t h = 0; h < n.overtones.size(); ++h) {
            // Overtones above a comfortable range are left out.
            if (pitch * double(h + 2) < 6000)
                sample += n.overtones[h] * std::sin(double(h + 2) * phase);
        }
        track[first + i] += n.level * envelope * sample;
    }
}

// Scales the track to the given peak (of full range) and writes it as an
// 8-bit unsigned PCM RIFF WAVE file.
bool writeWave(const std::string& path, const Track& track, double peak)
{
    double loudest = 0;
    for (const double s : track)
        loudest = std::max(loudest, std::abs(s));
    const double gain = loudest > 0 ? peak * 127.0 / loudest : 0;

    std::vector<uint8_t> data(track.size());
    for (size_t i = 0; i < track.size(); ++i)
        data[i] = uint8_t(std::clamp<long>(128 + std::lround(track[i] * gain), 1, 255));

    const auto le32 = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    const auto le16 = [](std::string& out, uint16_t v) {
        out.push_back(char(v & 0xFF));
        out.push_back(char(v >> 8));
    };
    const uint32_t dataSize = uint32_t(data.size());
    const uint32_t pad = dataSize & 1;
    std::string file = "RIFF";
    le32(file, 4 + 8 + 16 + 8 + dataSize + pad);
    file += "WAVEfmt ";
    le32(file, 16);
    le16(file, 1);    // PCM
    le16(file, 1);    // mono
    le32(file, rate); // samples a second
    le32(file, rate); // bytes a second
    le16(file, 1);    // bytes a frame
    le16(file, 8);    // bits a sample
    file += "data";
    le32(file, dataSize);
    file.append(reinterpret_cast<const char*>(data.data()), data.size());
    if (pad)
        file.push_back(char(0x80));

    std::ofstream out(path, std::ios::binary);
    out.write(file.data(), std::streamsize(file.size()));
    return bool(out);
}

Track silence(double seconds)
{
    return Track(size_t(std::lround(seconds * rate)), 0.0);
}

// Two soft mallet notes; rising for open, falling for close.
Track chime(double first, double second)
{
    Track t = silence(0.4);
    const std::vector<double> mallet = {0.25, 0.06};
    add(t, {0.00, 0.20, first, 0, 0.006, 0.06, 0.09, 1.0, mallet});
    add(t, {0.11, 0.29, second, 0, 0.006, 0.10, 0.10, 1.0, mallet});
    return t;
}

// A friendly horn: two short calls and a longer, higher one.
Track horn()
{
    Track t = silence(3.0);
    const std::vector<double> brass = {0.55, 0.35, 0.2, 0.1, 0.05};
    add(t, {0.00, 0.50, 392.0, 0, 0.04, 0.08, 0, 1.0, brass});
    add(t, {1.00, 0.50, 392.0, 0, 0.04, 0.08, 0, 1.0, brass});
    add(t, {2.00, 0.95, 523.25, 0, 0.05, 0.25, 0, 1.0, brass, 0.004});
    // A soft octave below gives the horn body.
    add(t, {0.00, 0.50, 196.0, 0, 0.04, 0.08, 0, 0.35, {}});
    add(t, {1.00, 0.50, 196.0, 0, 0.04, 0.08, 0, 0.35, {}});
    add(t, {2.00, 0.95, 261.63, 0, 0.05, 0.25, 0, 0.35, {}});
    return t;
}

// A short bright fanfare: a rising major arpeggio ending on a held note.
Track fanfare()
{
    Track t = silence(0.7);
    const std::vector<double> bright = {0.35, 0.18, 0.08};
    add(t, {0.00, 0.13, 523.25, 0, 0.008, 0.04, 0, 0.8, bright});
    add(t, {0.09, 0.13, 659.25, 0, 0.008, 0.04, 0, 0.8, bright});
    add(t, {0.18, 0.13, 783.99, 0, 0.008, 0.04, 0, 0.8, bright});
    add(t, {0.27, 0.42, 1046.5, 0, 0.010, 0.18, 0.35, 1.0, bright, 0.003});
    add(t, {0.27, 0.42, 523.25, 0, 0.010, 0.18, 0.35, 0.4, {0.2}});
    return t;
}

// A gentle falling "try again": three soft notes going down, the last one
// sinking a little as it fades.
Track tryAgain()
{
    Track t = silence(2.44);
    const std::vector<double> soft = {0.15, 0.04};
    add(t, {0.00, 0.55, 659.25, 0, 0.03, 0.15, 0.8, 1.0, soft});
    add(t, {0.60, 0.55, 523.25, 0, 0.03, 0.15, 0.8, 1.0, soft});
    add(t, {1.20, 1.22, 440.0, -0.03, 0.03, 0.6, 1.2, 1.0, soft});
    return t;
}

// A shadow strip piece: black, fading downwards, and towards the outer edge
// for the end pieces (edge -1: fades to the left, 1: to the right, 0: none).
bool writeShadow(const std::string& path, int size, int edge)
{
    std::vector<uint8_t> rgba(size_t(size * size * 4), 0);
    for (int y = 0; y < size; ++y) {
        const double vertical = std::pow(1.0 - double(y) / size, 1.6);
        for (int x = 0; x < size; ++x) {
            double horizontal = 1;
            if (edge < 0)
                horizontal = double(x + 1) / size;
            else if (edge > 0)
                horizontal = double(size - x) / size;
            rgba[size_t((y * size + x) * 4 + 3)] = uint8_t(std::lround(120 * vertical * horizontal));
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(size);
    image.height = png_uint_32(size);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: wavegen <output folder>\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = writeWave(dir + "BEEP_OPEN.wav", chime(783.99, 1046.5), 0.55)
              && writeWave(dir + "BEEP_CLOSE.wav", chime(1046.5, 783.99), 0.55)
              && writeWave(dir + "HORN.wav", horn(), 0.6)
              && writeWave(dir + "WIN.wav", fanfare(), 0.6)
              && writeWave(dir + "LOSE.wav", tryAgain(), 0.5);
    struct Shadow {
        const char* name;
        int size, edge;
    };
    const Shadow shadows[] = {{"LOW_L", 4, -1}, {"LOW_M", 4, 0}, {"LOW_R", 4, 1},
                              {"HIGH_L", 6, -1}, {"HIGH_M", 6, 0}, {"HIGH_R", 6, 1}};
    for (const Shadow& s : shadows)
        ok = ok && writeShadow(dir + s.name + ".png", s.size, s.edge);
    if (!ok) {
        std::fprintf(stderr, "wavegen: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
