#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

#include <sys/types.h>

namespace dorvela {

// The settings file, kept as its lines so that a write changes only the
// lines of the values written and leaves every other byte as it was:
// comments, blank lines, values of other programs, other sections, line ends.
//
// The file is INI text in UTF-8. The values are the "key=value" lines of the
// [General] section (and of lines before any section header). A line is
// damaged when it is neither blank, a comment (";" or "#" first), a section
// header "[name]" nor a "key=value" line with a key; a damaged line is
// skipped, and a header without its "]" still opens the section it names.
// Of a key written twice, the last line counts.
//
// A key written "Key[$i]=value", or any key of a section whose header is
// followed by "[$i]" ("[General][$i]"), is locked: in a system-wide file,
// the value holds whatever a user's own file says (the immutable entries of
// KDE's configuration files).
class SettingsFile {
public:
    enum class State {
        Missing,    // no file: nothing stored, a save creates it
        Read,       // read; see damagedLines
        Unreadable, // there, but it cannot be read (or is no regular file)
        TooLarge,   // larger than MaxSize: not read
        Linked,     // a symbolic link, where links are refused: not read
    };

    enum class Links {
        Followed, // a link at the path is read as the file it names
        Refused,  // a link at the path is not read (State::Linked)
    };

    // No settings file of these programs comes near this; a larger one is
    // damage or a trap, and is neither read into memory nor written.
    static constexpr qint64 MaxSize = 1024 * 1024;

    // Reads the file at path: a regular file of at most MaxSize bytes.
    static SettingsFile load(const QString& path, Links links = Links::Followed);
    // The given file content, as if read from path.
    static SettingsFile parse(const QString& path, const QByteArray& content);

    State status() const { return state_; }
    const QString& path() const { return path_; }
    // Line numbers, from 1, of the lines that are not understood.
    const QList<int>& damagedLines() const { return damaged_; }

    // The value of key in [General], or nothing when absent. An unquoted
    // value is the text after "=" without its surrounding spaces, commas and
    // semicolons included. A value in double quotes is the text between them
    // exactly, edge spaces included, with \" for a quote and \\ for a
    // backslash; any other backslash stays as written.
    std::optional<QString> text(QStringView key) const;
    // Whether key is in [General] as a locked entry.
    bool locked(QStringView key) const;

    // Sets key in [General] to a number. Lines of that key get the new value
    // (spacing around "=" and a "; comment" after the value stay); a key
    // without a line gets one after the last value of [General], and a file
    // without [General] gets the section at its end.
    void setNumber(QStringView key, int value);
    // Sets key in [General] to a text as setNumber does, the whole value
    // replaced; quoted when text() would otherwise not give it back (edge
    // blanks, a leading quote). False, and nothing changed, for a text with
    // a line break or another control character.
    bool setText(QStringView key, const QString& value);

    // The file content as it would be saved.
    QByteArray content() const;
    // Whether setNumber or setText changed anything since the file was read.
    bool changed() const { return content() != original_; }

    // The system calls a save makes; a null one is the system's own. Tests
    // put in calls that fail the way a full disk or a broken share does.
    struct SystemCalls {
        ssize_t (*write)(int fd, const void* data, size_t size) = nullptr;
        int (*fsync)(int fd) = nullptr;
        int (*close)(int fd) = nullptr;
        int (*rename)(const char* from, const char* to) = nullptr;
    };

    // Replaces the file as a whole: the content goes to a new file beside
    // it, which is renamed over it only once every byte is written and on
    // the disk, so that a reader (or a crash, or a full disk) sees the old
    // file or the new one, never a part. A short write is written on; a
    // write, flush or close that fails leaves the old file as it was and the
    // new one removed. The new file keeps the old one's mode and, where the
    // program may give them, its owner and group; a first file gets the
    // umask's mode. A link at the path is written through: the file it
    // names is replaced, as a user who keeps the file elsewhere expects.
    // Makes the folder when it is missing. On failure returns false and
    // says why in *error (no file names but the path's).
    bool save(QString* error) const;
    bool save(QString* error, const SystemCalls& calls) const;

private:
    enum class Kind { Blank, Comment, Header, Entry, Damaged };
    struct Line {
        QByteArray text; // without its line end
        QByteArray end;  // "\n", "\r\n", "\r" or nothing (the last line)
        Kind lineKind = Kind::Blank;
        bool inGeneral = false; // an entry of [General], or a header opening it
        QByteArray key;         // of an entry, without a "[$i]" after it
        bool locked = false;    // of an entry: "[$i]" after its key, or in a locked section
        qsizetype valueAt = 0;  // of an entry: where the text after "=" begins
    };

    // Sets key to the encoded value; keepComment: a "; comment" after an
    // unquoted old value stays.
    void setValue(QStringView key, const QByteArray& value, bool keepComment);
    static Line parseLine(QByteArray text, QByteArray end, bool& inGeneral, bool& sectionLocked);
    QByteArray newLineEnd() const;

    QString path_;
    State state_ = State::Missing;
    QByteArray original_;
    QByteArray bom_; // a UTF-8 byte-order mark before the first line
    QList<Line> lines_;
    QList<int> damaged_;
};

} // namespace dorvela
