/*
 * Holds back Qt's messages and the process's standard error while the application object is being
 * made, so that a missing display can be answered with one translated line. The constructor
 * installs handle and points descriptor 2 at a temporary file; handle then queues messages, or
 * writes the line and ends the process. displayFound, which the destructor also calls, undoes both
 * and replays what was held. The state is at file level, so only one object may be in use at a
 * time.
 */
#include "toolkit/NoDisplayAnswer.h"

#include "toolkit/Translations.h"

#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace dorvela {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// One program, one answer: the handler Qt calls has no room for an object.
const char* programName = "";
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>* heldMessages = nullptr;
// Libraries below Qt (Xlib's authorisation message) write to the standard
// error themselves: it goes to a file meanwhile, and the real one is kept.
int realStderr = -1;
std::FILE* capturedStderr = nullptr;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // Qt's words when no platform plugin could connect.
        if (text.contains(QLatin1String("no Qt platform plugin could be initialized"))) {
            const QByteArray line =
                (NoDisplayAnswer::message(programName, QLocale::system()) + u'\n').toLocal8Bit();
            // Without a redirection realStderr is -1 and descriptor 2 is still the real one.
            const int fd = realStderr >= 0 ? realStderr : STDERR_FILENO;
            if (::write(fd, line.constData(), size_t(line.size())) < 0) {
                // Nowhere left to say it.
            }
            // Returning from a fatal message would let Qt abort; _Exit also skips exit handlers,
            // so the held output stays unshown.
            std::_Exit(NoDisplayAnswer::ExitCode);
        }
    } else if (heldMessages) {
        heldMessages->append({type, QByteArray(context.category), text});
        return;
    }
    previousHandler(type, context, text);
}

} // namespace

NoDisplayAnswer::NoDisplayAnswer(const char* program)
{
    programName = program;
    heldMessages = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(handle);
    // Text buffered so far must reach the real standard error before the descriptor changes.
    std::fflush(stderr);
    capturedStderr = std::tmpfile();
    realStderr = capturedStderr ? ::dup(STDERR_FILENO) : -1;
    if (realStderr >= 0)
        ::dup2(::fileno(capturedStderr), STDERR_FILENO);
}

NoDisplayAnswer::~NoDisplayAnswer()
{
    displayFound();
}

void NoDisplayAnswer::displayFound()
{
    if (!active_)
        return;
    // Cleared first, so the destructor's later call does nothing.
    active_ = false;
    qInstallMessageHandler(previousHandler);
    if (realStderr >= 0) {
        std::fflush(stderr);
        ::dup2(realStderr, STDERR_FILENO);
        ::close(realStderr);
        realStderr = -1;
        // Descriptor 2 shared this file's offset, which writing left at the end.
        std::rewind(capturedStderr);
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, capturedStderr)) > 0)
            std::fwrite(buffer, 1, n, stderr);
    }
    if (capturedStderr) {
        std::fclose(capturedStderr);
        capturedStderr = nullptr;
    }
    QList<HeldMessage>* held = heldMessages;
    heldMessages = nullptr;
    for (const HeldMessage& m : *held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        previousHandler(m.type, context, m.text);
    }
    delete held;
}

QString NoDisplayAnswer::message(const char* program, const QLocale& locale)
{
    // No application object yet: the translator is asked itself.
    QTranslator translator;
    loadTranslation(translator, locale, QStringLiteral("dorvela-toolkit"), QStringLiteral(":/i18n"));
    static const char* const text = QT_TRANSLATE_NOOP(
        "NoDisplayAnswer",
        "%1: no graphical session was found (no X11 or Wayland display to connect to); start the program on a "
        "desktop.");
    QString line = translator.translate("NoDisplayAnswer", text);
    // No catalogue entry gives an empty string; the English source text then stands in.
    if (line.isEmpty())
        line = QString::fromLatin1(text);
    return line.arg(QString::fromLocal8Bit(program));
}

} // namespace dorvela
