// One input is one picture file as the loader reads it from disk. The same
// bytes are also decoded directly as a PNG and as a bitmap, so that the
// decoders are reached without the scrambling in the way.
#include "toolkit/BitmapDecoder.h"
#include "toolkit/PngDecoder.h"
#include "toolkit/ScrambledPicture.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));

    TPicture picture;
    const bool loaded = LoadScrambledPictureData(picture, file, QStringLiteral("FORM.A/FUZZ.BPF"), PictureFormat::PictureKey);
    if (loaded != picture.HasGraphic())
        std::abort();
    if (picture.Image.Pixels.size() != size_t(picture.Image.Width) * size_t(picture.Image.Height))
        std::abort();

    TRgbaImage image;
    std::string error;
    DecodePng({data, size}, image, error);
    DecodeBitmap({data, size}, image, error);
    return 0;
}
