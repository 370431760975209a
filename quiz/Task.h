#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace dorvela {

// One task of a ticket as the store read it from its row of the ticket file:
// every text trimmed of its blanks and cut to what a screen can show, a
// missing or empty value read as empty text, a missing or non-numeric right
// answer as 0.
struct Task {
    QString question{};               // QText
    QString picture{};                // Graph: the name of the question's picture
    std::array<QString, 5> variants{}; // VarText_1 to VarText_5: the variants' lines; with a
                                       // picture of variants, the name of the picture shown for each
    QString variantPicture{};         // VarGraph: the name of the picture of five variants; empty
                                      // for a task with text variants
    int64_t rightAnswer = 0;          // RightAnswer as stored; a ticket scores its low byte
    QString explanation{};            // Explanation: shown with the feedback; the column is optional
    std::array<QString, 5> variantDescriptions{}; // VarDescr_1 to VarDescr_5: what each picture
                                                  // variant shows, said by a screen reader; optional

    bool hasPictureVariants() const { return !variantPicture.isEmpty(); }
    // Text of variant v (1 to 5); empty for any other v.
    QString variant(int v) const { return v >= 1 && v <= 5 ? variants[size_t(v - 1)] : QString(); }
};

} // namespace dorvela
