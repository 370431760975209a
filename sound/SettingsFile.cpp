/*
 * Keeps a settings file in memory as a list of lines, each with its own text and line ending, so
 * that a changed number leaves the rest of the file byte for byte as it was. Loading checks the
 * file and reads a bounded amount, then parsing sorts the lines into kinds and marks which belong
 * to [General]. Lookups and changes work on the entries of that section alone. Saving joins the
 * byte order mark and the lines again and replaces the file as a whole.
 */
#include "sound/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The value text after "=": unquoted, the text without its surrounding
// spaces; in double quotes, the text between them with \" and \\ undone.
QString DecodeValue(const QByteArray& raw)
{
    const QByteArray v = raw.trimmed();
    if (v.startsWith('"')) {
        QByteArray text;
        qsizetype i = 1;
        while (i < v.size() && v.at(i) != '"') {
            // A backslash before any other character stays: "C:\new" gives C:\new, while "a\"b"
            // gives a"b.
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

} // namespace

TSettingsFile TSettingsFile::Load(const QString& path)
{
    TSettingsFile file;
    file.path_ = path;
    const QFileInfo info(path);
    if (!info.exists())
        return file;
    // Set ahead of the checks so that each early return below reports a failure; a successful read
    // takes its state from the new object Parse builds.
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
    // A read that fails part way can still return bytes; taken for the whole file, they would cut
    // off the rest at the next save.
    if (data.error() != QFileDevice::NoError)
        return file;
    // The extra byte asked for tells a file of exactly MaxSize, which is accepted, from a longer
    // one.
    if (content.size() > MaxSize) {
        file.state_ = State::TooLarge;
        return file;
    }
    return Parse(path, content);
}

TSettingsFile TSettingsFile::Parse(const QString& path, const QByteArray& content)
{
    TSettingsFile file;
    file.path_ = path;
    file.state_ = State::Read;
    file.original_ = content;
    static const QByteArray bom("\xEF\xBB\xBF");
    qsizetype at = 0;
    // Left in place, the mark would be part of the first line, and a [General] header there would
    // not be recognised.
    if (content.startsWith(bom)) {
        file.bom_ = bom;
        at = bom.size();
    }
    // Lines before any section header belong to [General].
    bool inGeneral = true;
    while (at < content.size()) {
        qsizetype end = at;
        while (end < content.size() && content.at(end) != '\n' && content.at(end) != '\r')
            ++end;
        qsizetype next = end;
        // "\r\n" is one ending, a lone "\r" or "\n" another: in "a=1\r\nb=2" the first line ends
        // at 3 and the next starts at 5. A last line without an ending keeps an empty End.
        if (next < content.size())
            next += content.at(next) == '\r' && next + 1 < content.size() && content.at(next + 1) == '\n' ? 2 : 1;
        file.lines_.append(ParseLine(content.mid(at, end - at), content.mid(end, next - end), inGeneral));
        if (file.lines_.constLast().LineKind == Kind::Damaged)
            file.damaged_.append(int(file.lines_.size()));
        at = next;
    }
    return file;
}

// Sorts one line by its trimmed text but stores it untrimmed. inGeneral carries the current
// section from call to call, so lines must be passed in file order.
TSettingsFile::Line TSettingsFile::ParseLine(QByteArray text, QByteArray end, bool& inGeneral)
{
    Line line;
    line.Text = std::move(text);
    line.End = std::move(end);
    const QByteArray t = line.Text.trimmed();
    if (t.isEmpty())
        return line;
    if (t.startsWith(';') || t.startsWith('#')) {
        line.LineKind = Kind::Comment;
        return line;
    }
    if (t.startsWith('[')) {
        const qsizetype close = t.indexOf(']');
        // An unclosed header still switches the section, so the entries after it are not counted
        // to the section before.
        const QByteArray name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        inGeneral = name.compare("General", Qt::CaseInsensitive) == 0;
        line.LineKind = close < 0 ? Kind::Damaged : Kind::Header;
        line.InGeneral = inGeneral;
        return line;
    }
    // Searched in the untrimmed text because ValueAt is an index into it: " Beep_On = 1" gives the
    // key Beep_On and ValueAt 10.
    const qsizetype equals = line.Text.indexOf('=');
    const QByteArray key = equals < 0 ? QByteArray() : line.Text.left(equals).trimmed();
    if (key.isEmpty()) {
        line.LineKind = Kind::Damaged;
        return line;
    }
    line.LineKind = Kind::Entry;
    line.InGeneral = inGeneral;
    line.Key = key;
    line.ValueAt = equals + 1;
    return line;
}

// Searches backwards, so the last of several entries with the same key wins. Keys are compared
// with case, and a "; comment" after an unquoted value is part of the result.
std::optional<QString> TSettingsFile::Text(QStringView key) const
{
    const QByteArray name = key.toUtf8();
    for (qsizetype i = lines_.size() - 1; i >= 0; --i) {
        const Line& line = lines_.at(i);
        if (line.LineKind == Kind::Entry && line.InGeneral && line.Key == name)
            return DecodeValue(line.Text.mid(line.ValueAt));
    }
    return std::nullopt;
}

// Rewrites every [General] entry of that key, duplicates included; when there is none, adds one.
void TSettingsFile::SetNumber(QStringView key, int value)
{
    const QByteArray name = key.toUtf8();
    const QByteArray number = QByteArray::number(value);
    bool found = false;
    for (Line& line : lines_) {
        if (line.LineKind != Kind::Entry || !line.InGeneral || line.Key != name)
            continue;
        found = true;
        const QByteArray after = line.Text.mid(line.ValueAt);
        qsizetype lead = 0;
        while (lead < after.size() && IsBlank(after.at(lead)))
            ++lead;
        // A "; comment" after an unquoted value stays, with its spacing.
        QByteArray comment;
        // In a quoted value a semicolon may be content, so the whole rest of the line is replaced.
        // Otherwise " 0  ; x" set to 1 becomes " 1  ; x".
        const qsizetype semicolon = lead < after.size() && after.at(lead) == '"' ? -1 : after.indexOf(';', lead);
        if (semicolon >= 0) {
            qsizetype from = semicolon;
            // Stopping at lead keeps the blanks of an empty value from being written twice.
            while (from > lead && IsBlank(after.at(from - 1)))
                --from;
            comment = after.mid(from);
        }
        line.Text = line.Text.left(line.ValueAt) + after.left(lead) + number + comment;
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
        // Tests the text, not the kind, so that an unclosed header counts as a section start here
        // too.
        if (line.Text.trimmed().startsWith('[')) {
            implicit = false;
            if (line.InGeneral)
                sectionEnd = i + 1;
        } else if (line.LineKind == Kind::Entry && line.InGeneral) {
            (implicit ? implicitEnd : sectionEnd) = i + 1;
        }
    }
    // For the lines [General], a=1, a blank one and [Other] this is 2: the new entry goes ahead of
    // the blank line.
    const qsizetype insertAt = sectionEnd >= 0 ? sectionEnd : implicitEnd;

    Line entry;
    entry.Text = name + '=' + number;
    entry.End = NewLineEnd();
    entry.LineKind = Kind::Entry;
    entry.InGeneral = true;
    entry.Key = name;
    entry.ValueAt = name.size() + 1;
    if (insertAt < 0) {
        if (!lines_.isEmpty()) {
            if (lines_.constLast().End.isEmpty())
                lines_.last().End = NewLineEnd();
            if (lines_.constLast().LineKind != Kind::Blank) {
                Line blank;
                blank.End = NewLineEnd();
                lines_.append(blank);
            }
        }
        Line header;
        header.Text = "[General]";
        header.End = NewLineEnd();
        header.LineKind = Kind::Header;
        header.InGeneral = true;
        lines_.append(header);
        lines_.append(entry);
        return;
    }
    // Without an ending on the line before, the new entry would run on from its text, as in
    // "a=1b=2".
    if (lines_.at(insertAt - 1).End.isEmpty())
        lines_[insertAt - 1].End = NewLineEnd();
    lines_.insert(insertAt, entry);
}

// Takes the first ending found, so lines added to a "\r\n" file match it.
QByteArray TSettingsFile::NewLineEnd() const
{
    for (const Line& line : lines_) {
        if (!line.End.isEmpty())
            return line.End;
    }
    return "\n";
}

QByteArray TSettingsFile::Content() const
{
    QByteArray content = bom_;
    for (const Line& line : lines_)
        content += line.Text + line.End;
    return content;
}

// Needs a non-null error, which is set on failure. The state is not looked at: an object whose
// load failed has no lines, and saving it would empty the file.
bool TSettingsFile::Save(QString* error) const
{
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("the folder %1 cannot be made").arg(folder);
        return false;
    }
    QSaveFile file(path_);
    // The old file stays until commit() succeeds, so a failed write leaves it whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(Content()) < 0 || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
