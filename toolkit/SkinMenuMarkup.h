#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// Colour markup in the lines of a keyboard menu list: the text of the first
// "[...]" group names the colour of the line under the cursor, that of the
// second group the colour of the line otherwise, e.g. "[clYellow][clWhite]Да".

// The line names colours: it holds both a "[" and a "]".
bool HasMarkup(const QString& line);

// The line without its "[...]" groups; an unclosed "[" stays.
QString StripMarkup(const QString& line);

// The text of group n (1 or 2) of the line; empty when it has no such group.
QString MarkupGroup(const QString& line, int n);

// A colour written as a colour name ("clRed", any case) or as a number
// (decimal, "$" or "0x" hexadecimal; 0x00BBGGRR as the colour properties
// store it), as 0xRRGGBB; nothing for anything else.
std::optional<uint32_t> ColourFromText(const QString& text);
