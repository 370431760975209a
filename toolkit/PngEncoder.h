#pragma once

#include "toolkit/RgbaImage.h"

#include <QByteArray>

#include <string>

namespace dorvela {

// Writes a decoded picture as a PNG file in memory: with alpha when the
// picture had it, RGB otherwise. The program itself writes no pictures; the
// bpf tool and the tests do.
bool encodePng(const RgbaImage& image, QByteArray& png, std::string& error);

} // namespace dorvela
