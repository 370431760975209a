#pragma once

#include <QStringList>

#include <array>
#include <cstdint>

namespace dorvela {

// When the quiz reads aloud (the ReadAloud setting).
enum class ReadAloud : uint8_t {
    Off = 0,       // never: no speaker button, the key does nothing
    OnRequest = 1, // the speaker button and the key
    EveryTask = 2, // also each task as it is shown
};
ReadAloud readAloudMode(int setting);

// The key that reads aloud on the ticket and results screens.
uint16_t readAloudKey();

// What is said for a task, part by part: the question, then each text
// variant after its number as a word ("Один. ..."), or, for a picture of
// variants, that the variants are pictures. Texts are trimmed; empty ones
// are left out.
QStringList taskSpeech(const QString& question, const std::array<QString, 5>& variants, bool pictureVariants);

// What is said on the results screen: the right and wrong answers and the
// time spent.
QStringList resultsSpeech(int right, int wrong, int32_t seconds);

} // namespace dorvela
