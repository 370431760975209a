// One input is one picture file as the loader reads it from disk. The same
// bytes are also decoded directly as a PNG and as a bitmap, so that the
// decoders are reached without the scrambling in the way.
#include "toolkit/BitmapDecoder.h"
#include "toolkit/PngDecoder.h"
#include "toolkit/ScrambledPicture.h"

#include <cstdint>
#include <cstdlib>

using namespace dorvela;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));

    Picture picture;
    const bool loaded = loadScrambledPictureData(picture, file, QStringLiteral("FORM.A/FUZZ.BPF"), PictureFormat::PictureKey);
    if (loaded != picture.hasGraphic())
        std::abort();
    if (picture.image.pixels.size() != size_t(picture.image.width) * size_t(picture.image.height))
        std::abort();

    RgbaImage image;
    std::string error;
    decodePng({data, size}, image, error);
    decodeBitmap({data, size}, image, error);
    return 0;
}
