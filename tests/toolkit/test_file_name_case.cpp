#include "toolkit/FileNameCase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

TEST(FileNameCase, TheExactNameFirstThenTheFirstMatchIgnoringCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    for (const char* name : {"Q01.BPF", "q01.BPF", "M03.bpf", "Вопрос.BPF", "b.BPF", "B.BPF"}) {
        QFile file(folder + QString::fromUtf8(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("SUB.BPF")));

    const struct { const char* asked; const char* found; } cases[] = {
        {"Q01.BPF", "Q01.BPF"},       // exact, although another matches ignoring case
        {"q01.BPF", "q01.BPF"},
        {"Q01.bpf", "Q01.BPF"},       // the first in name order
        {"m03.BPF", "M03.bpf"},
        {"ВОПРОС.BPF", "Вопрос.BPF"}, // Cyrillic letters fold too
        {"bB.BPF", "bB.BPF"},         // nothing matches: the name as given
        {"sub.bpf", "sub.bpf"},       // a folder is no picture file
        {"Q0.BPF", "Q0.BPF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileInFolderIgnoringCase(folder, QString::fromUtf8(c.asked)), folder + QString::fromUtf8(c.found))
            << c.asked;
    }
}

} // namespace
