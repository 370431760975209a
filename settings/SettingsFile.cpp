#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvela {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The value text after "=": unquoted, the text without its surrounding
// spaces; in double quotes, the text between them with \" and \\ undone.
QString decodeValue(const QByteArray& raw)
{
    const QByteArray v = raw.trimmed();
    if (v.startsWith('"')) {
        QByteArray text;
        qsizetype i = 1;
        while (i < v.size() && v.at(i) != '"') {
            if (v.at(i) == '\\' && i + 1 < v.size() && (v.at(i + 1) == '"' || v.at(i + 1) == '\\'))
                ++i;
            text += v.at(i);
            ++i;
        }
        // Only a closing quote that ends the value makes it a quoted one; an
        // unclosed quote or text after it is taken as written.
        if (i == v.size() - 1)
            return QString::fromUtf8(text);
    }
    return QString::fromUtf8(v);
}

// The marker of a locked entry or section after its name.
const QByteArray kLocked("[$i]");

// Reads a regular file of at most limit bytes without following a link at
// its name: O_NOFOLLOW refuses the link at the moment of opening, so a link
// put in the file's place after a check cannot be followed either.
enum class Read { Done, Linked, Unreadable, TooLarge };
Read readUnlinked(const QString& path, qint64 limit, QByteArray* content)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? Read::Linked : Read::Unreadable;
    struct stat st {};
    Read result = Read::Done;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = Read::Unreadable;
    } else if (st.st_size > limit) {
        result = Read::TooLarge;
    } else {
        content->resize(limit + 1);
        qsizetype got = 0;
        while (got < content->size()) {
            const ssize_t n = ::read(fd, content->data() + got, size_t(content->size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result = Read::Unreadable;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        content->resize(got);
        if (result == Read::Done && got > limit)
            result = Read::TooLarge;
    }
    ::close(fd);
    return result;
}

} // namespace

SettingsFile SettingsFile::load(const QString& path, Links links)
{
    SettingsFile file;
    file.path_ = path;
    if (links == Links::Refused) {
        QByteArray content;
        switch (readUnlinked(path, MaxSize, &content)) {
        case Read::Done:
            return parse(path, content);
        case Read::Linked:
            file.state_ = State::Linked;
            return file;
        case Read::TooLarge:
            file.state_ = State::TooLarge;
            return file;
        case Read::Unreadable:
            if (QFileInfo::exists(path))
                file.state_ = State::Unreadable;
            return file;
        }
    }
    const QFileInfo info(path);
    if (!info.exists())
        return file;
    file.state_ = State::Unreadable;
    // A pipe or a device at the name would block or never end.
    if (!info.isFile())
        return file;
    if (info.size() > MaxSize) {
        file.state_ = State::TooLarge;
        return file;
    }
    QFile data(path);
    if (!data.open(QIODevice::ReadOnly))
        return file;
    // Read no more than the bound even if the file grew since.
    const QByteArray content = data.read(MaxSize + 1);
    if (data.error() != QFileDevice::NoError)
        return file;
    if (content.size() > MaxSize) {
        file.state_ = State::TooLarge;
        return file;
    }
    return parse(path, content);
}

SettingsFile SettingsFile::parse(const QString& path, const QByteArray& content)
{
    SettingsFile file;
    file.path_ = path;
    file.state_ = State::Read;
    file.original_ = content;
    static const QByteArray bom("\xEF\xBB\xBF");
    qsizetype at = 0;
    if (content.startsWith(bom)) {
        file.bom_ = bom;
        at = bom.size();
    }
    // Lines before any section header belong to [General].
    bool inGeneral = true;
    bool sectionLocked = false;
    while (at < content.size()) {
        qsizetype end = at;
        while (end < content.size() && content.at(end) != '\n' && content.at(end) != '\r')
            ++end;
        qsizetype next = end;
        if (next < content.size())
            next += content.at(next) == '\r' && next + 1 < content.size() && content.at(next + 1) == '\n' ? 2 : 1;
        file.lines_.append(parseLine(content.mid(at, end - at), content.mid(end, next - end), inGeneral, sectionLocked));
        if (file.lines_.constLast().lineKind == Kind::Damaged)
            file.damaged_.append(int(file.lines_.size()));
        at = next;
    }
    return file;
}

SettingsFile::Line SettingsFile::parseLine(QByteArray text, QByteArray end, bool& inGeneral, bool& sectionLocked)
{
    Line line;
    line.text = std::move(text);
    line.end = std::move(end);
    const QByteArray t = line.text.trimmed();
    if (t.isEmpty())
        return line;
    if (t.startsWith(';') || t.startsWith('#')) {
        line.lineKind = Kind::Comment;
        return line;
    }
    if (t.startsWith('[')) {
        const qsizetype close = t.indexOf(']');
        const QByteArray name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        inGeneral = name.compare("General", Qt::CaseInsensitive) == 0;
        sectionLocked = close >= 0 && t.mid(close + 1).trimmed() == kLocked;
        line.lineKind = close < 0 ? Kind::Damaged : Kind::Header;
        line.inGeneral = inGeneral;
        return line;
    }
    const qsizetype equals = line.text.indexOf('=');
    QByteArray key = equals < 0 ? QByteArray() : line.text.left(equals).trimmed();
    line.locked = sectionLocked;
    if (key.endsWith(kLocked)) {
        key.chop(kLocked.size());
        key = key.trimmed();
        line.locked = true;
    }
    if (key.isEmpty()) {
        line.lineKind = Kind::Damaged;
        return line;
    }
    line.lineKind = Kind::Entry;
    line.inGeneral = inGeneral;
    line.key = key;
    line.valueAt = equals + 1;
    return line;
}

std::optional<QString> SettingsFile::text(QStringView key) const
{
    const QByteArray name = key.toUtf8();
    for (qsizetype i = lines_.size() - 1; i >= 0; --i) {
        const Line& line = lines_.at(i);
        if (line.lineKind == Kind::Entry && line.inGeneral && line.key == name)
            return decodeValue(line.text.mid(line.valueAt));
    }
    return std::nullopt;
}

bool SettingsFile::locked(QStringView key) const
{
    const QByteArray name = key.toUtf8();
    return std::any_of(lines_.cbegin(), lines_.cend(), [&name](const Line& line) {
        return line.lineKind == Kind::Entry && line.inGeneral && line.locked && line.key == name;
    });
}

void SettingsFile::setNumber(QStringView key, int value)
{
    setValue(key, QByteArray::number(value), true);
}

bool SettingsFile::setText(QStringView key, const QString& value)
{
    // A value is one line: a line break would start another entry.
    if (std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return false;
    const QByteArray text = value.toUtf8();
    const bool quoted = text.startsWith('"') || (!text.isEmpty() && (isBlank(text.front()) || isBlank(text.back())));
    if (!quoted) {
        setValue(key, text, false);
        return true;
    }
    QByteArray escaped = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    setValue(key, escaped + '"', false);
    return true;
}

void SettingsFile::setValue(QStringView key, const QByteArray& encoded, bool keepComment)
{
    const QByteArray name = key.toUtf8();
    bool found = false;
    for (Line& line : lines_) {
        if (line.lineKind != Kind::Entry || !line.inGeneral || line.key != name)
            continue;
        found = true;
        const QByteArray after = line.text.mid(line.valueAt);
        qsizetype lead = 0;
        while (lead < after.size() && isBlank(after.at(lead)))
            ++lead;
        // A "; comment" after an unquoted value stays, with its spacing.
        QByteArray comment;
        const qsizetype semicolon =
            !keepComment || (lead < after.size() && after.at(lead) == '"') ? -1 : after.indexOf(';', lead);
        if (semicolon >= 0) {
            qsizetype from = semicolon;
            while (from > lead && isBlank(after.at(from - 1)))
                --from;
            comment = after.mid(from);
        }
        line.text = line.text.left(line.valueAt) + after.left(lead) + encoded + comment;
    }
    if (found)
        return;

    // Where [General] ends: after the last value (or the header) of its last
    // section; without a [General] header, after the values before any
    // header; else nowhere yet.
    qsizetype sectionEnd = -1;
    qsizetype implicitEnd = -1;
    bool implicit = true;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_.at(i);
        if (line.text.trimmed().startsWith('[')) {
            implicit = false;
            if (line.inGeneral)
                sectionEnd = i + 1;
        } else if (line.lineKind == Kind::Entry && line.inGeneral) {
            (implicit ? implicitEnd : sectionEnd) = i + 1;
        }
    }
    const qsizetype insertAt = sectionEnd >= 0 ? sectionEnd : implicitEnd;

    Line entry;
    entry.text = name + '=' + encoded;
    entry.end = newLineEnd();
    entry.lineKind = Kind::Entry;
    entry.inGeneral = true;
    entry.key = name;
    entry.valueAt = name.size() + 1;
    if (insertAt < 0) {
        if (!lines_.isEmpty()) {
            if (lines_.constLast().end.isEmpty())
                lines_.last().end = newLineEnd();
            if (lines_.constLast().lineKind != Kind::Blank) {
                Line blank;
                blank.end = newLineEnd();
                lines_.append(blank);
            }
        }
        Line header;
        header.text = "[General]";
        header.end = newLineEnd();
        header.lineKind = Kind::Header;
        header.inGeneral = true;
        lines_.append(header);
        lines_.append(entry);
        return;
    }
    if (lines_.at(insertAt - 1).end.isEmpty())
        lines_[insertAt - 1].end = newLineEnd();
    lines_.insert(insertAt, entry);
}

QByteArray SettingsFile::newLineEnd() const
{
    for (const Line& line : lines_) {
        if (!line.end.isEmpty())
            return line.end;
    }
    return "\n";
}

QByteArray SettingsFile::content() const
{
    QByteArray content = bom_;
    for (const Line& line : lines_)
        content += line.text + line.end;
    return content;
}

namespace {

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a save replaces: the end of the chain of links at path (what
// they name need not exist yet); path itself when it is no link, or the
// chain does not end.
QString fileBehindLinks(const QString& path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 40 && file.isSymLink(); ++depth) {
        const QString target = file.symLinkTarget();
        if (target.isEmpty())
            return path;
        file.setFile(target);
    }
    return file.isSymLink() ? path : file.filePath();
}

// Writes all of data, a short write written on from where it stopped. A
// write that takes nothing counts as a full disk.
bool writeAll(int fd, const QByteArray& data, const SettingsFile::SystemCalls& calls, qsizetype* written)
{
    *written = 0;
    while (*written < data.size()) {
        const ssize_t n = calls.write(fd, data.constData() + *written, size_t(data.size() - *written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        *written += n;
    }
    return true;
}

// Makes the new file beside the one it replaces, under a name of its own
// that no link can stand at (O_EXCL): readable by none but this account
// until it has the old one's mode, or for a first file the mode the umask
// gives. -1 with errno set when it cannot be made.
int openNewFile(const QByteArray& targetName, bool replacing, QByteArray* newName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        *newName = targetName + ".new-" + QByteArray::number(QRandomGenerator::global()->generate() % 0x1000000, 16);
        const int fd =
            ::open(newName->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Gives the new file the old one's mode, and its owner and group where this
// account may (root may; an account that may not makes the file its own, as
// any rename over it would). False, errno set, when the mode cannot be set.
bool takeModeAndOwner(int fd, const struct stat& old)
{
    struct stat made {};
    if (::fstat(fd, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid)
        && ::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, uid_t(-1), old.st_gid) != 0) {
        // Neither is this account's to give.
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

} // namespace

bool SettingsFile::save(QString* error) const
{
    return save(error, SystemCalls{});
}

bool SettingsFile::save(QString* error, const SystemCalls& given) const
{
    SystemCalls calls = given;
    if (!calls.write)
        calls.write = ::write;
    if (!calls.fsync)
        calls.fsync = ::fsync;
    if (!calls.close)
        calls.close = ::close;
    if (!calls.rename)
        calls.rename = ::rename;

    const QString target = fileBehindLinks(path_);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return false;
    }
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    bool replacing = false;
    if (::lstat(targetName.constData(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            *error = QStringLiteral("it is no regular file");
            return false;
        }
        replacing = true;
    } else if (errno != ENOENT) {
        *error = errnoText(errno);
        return false;
    }

    QByteArray newName;
    int fd = openNewFile(targetName, replacing, &newName);
    if (fd < 0) {
        *error = QStringLiteral("a new file cannot be made beside it: %1").arg(errnoText(errno));
        return false;
    }
    const QByteArray content = this->content();
    auto fail = [&](const QString& why) {
        *error = why;
        if (fd >= 0)
            calls.close(fd);
        ::unlink(newName.constData());
        return false;
    };
    if (replacing && !takeModeAndOwner(fd, old)) {
        const int why = errno;
        return fail(QStringLiteral("the new file cannot have the old one's mode: %1").arg(errnoText(why)));
    }
    qsizetype written = 0;
    if (!writeAll(fd, content, calls, &written)) {
        const int why = errno;
        return fail(QStringLiteral("%1 (%2 of %3 bytes written to the new file)")
                        .arg(errnoText(why))
                        .arg(written)
                        .arg(content.size()));
    }
    if (calls.fsync(fd) != 0) {
        const int why = errno;
        return fail(QStringLiteral("the new file cannot be flushed to the disk: %1").arg(errnoText(why)));
    }
    struct stat done {};
    if (::fstat(fd, &done) != 0 || done.st_size != content.size())
        return fail(QStringLiteral("the new file holds %1 of %2 bytes").arg(qint64(done.st_size)).arg(content.size()));
    const int closed = calls.close(fd);
    fd = -1;
    if (closed != 0) {
        const int why = errno;
        return fail(QStringLiteral("the new file cannot be closed: %1").arg(errnoText(why)));
    }
    if (calls.rename(newName.constData(), targetName.constData()) != 0) {
        const int why = errno;
        return fail(QStringLiteral("the new file cannot be renamed over it: %1").arg(errnoText(why)));
    }
    // The rename itself on the disk; the file is whole either way.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace dorvela
