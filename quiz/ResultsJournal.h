#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace dorvela {

// The file that marks a folder as a results folder. A folder chosen in the
// settings takes records only while it holds one, so an unmounted share's
// empty mount point is never written to; `dorvela-results init` makes it.
inline constexpr char JournalFolderMarker[] = ".dorvela-results";

// Where the journal goes: the folder, whether the program may create it,
// this computer's and account's file in it, and the local spool where every
// record is kept first.
struct JournalPlace {
    QString folder;
    bool createFolder = false; // the default folder is made, with its marker; a chosen one must exist
    QString fileName;          // "<account>@<computer>.jsonl"
    QString spool;             // full path of the spool file
    QString computer;          // the name written in each record
    QString account;           // the account written in each record

    QString filePath() const { return folder + u'/' + fileName; }
    QString markerPath() const { return folder + u'/' + QLatin1String(JournalFolderMarker); }
};

// The place from the settings ResultsFolder and ComputerName (absent or
// empty: the defaults), the account, the user's data folder (XDG_DATA_HOME
// or ~/.local/share) and the system's host name. The default folder is
// <data>/Velmora/Dorvela/results; the spool is <data>/Velmora/Dorvela/spool.jsonl.
JournalPlace journalPlaceOf(const std::optional<QString>& folderSetting,
                             const std::optional<QString>& computerSetting, const QString& account,
                             const QString& dataHome, const QString& hostName);

// The user account the program runs under (its login name).
QString currentAccountName();

// The journal file of an account on a computer, "<account>@<computer>.jsonl".
// Separators, "@", characters an SMB share refuses (: * ? " < > |), control
// characters and a leading dot become "_"; an empty part is "computer" or
// "account". A name that cleaning changed, or that would pass 255 bytes
// (shortened then), ends in "~" and a short hash of the names as given, so
// that two names never share a file and every name fits.
QString journalFileNameOf(const QString& computer, const QString& account);

// Appends whole lines (each ending in a newline) to the file with one write
// in append mode and syncs it to the disk. A file whose last line was cut
// short gets a newline first, so the new lines stay whole. The file is made
// with the mode the umask leaves; only a regular file of this account with a
// single name is written: a link, a pipe or a file planted by someone else
// at the name is refused without blocking. False, with the reason in why,
// when anything fails; what was there before is never touched.
bool appendWholeLines(const QString& path, QByteArrayView lines, QString& why);

// The journal's file work, done in the calling thread. A record is kept in
// the spool first (synced), then delivered to the folder and taken out of
// the spool, so that no way of ending the program loses it. The folder
// counts only with its marker file. Every failure leaves one line in the
// dorvela.results log. Spool work of several threads and processes is
// serialised; delivering to the folder runs beside it.
class JournalWriter {
public:
    // How lines reach the folder's file (appendWholeLines; tests put a
    // hanging or failing one in its place).
    using Append = std::function<bool(const QString& path, QByteArrayView lines, QString& why)>;

    explicit JournalWriter(JournalPlace place, Append append = appendWholeLines);
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Keeps the line in the spool; false when even that fails.
    bool keep(QByteArrayView line);
    // Moves the spool's records into the folder; true when the spool is
    // empty afterwards (or was).
    bool deliverSpool();
    // Appends lines straight to the folder's file, for a record the spool
    // could not take; false when the folder cannot take them either.
    bool writeToFolder(QByteArrayView lines);
    // Keeps the line, then delivers the spool.
    void write(QByteArrayView line);

    const JournalPlace& place() const { return place_; }

private:
    bool folderReady(QString& why) const;
    // Takes the first delivered bytes out of the spool.
    bool dropFromSpool(const QByteArray& delivered);

    JournalPlace place_;
    Append append_;
    std::mutex spoolMutex_;
};

// The program's journal: a record is in the spool when Record returns, and
// a worker thread delivers it, so a slow or hung folder (a dropped network
// share) never holds up a screen. At start the worker delivers what the
// spool holds.
class ResultsJournal {
public:
    explicit ResultsJournal(JournalPlace place, JournalWriter::Append append = appendWholeLines);
    // Gives the worker up to StopWait to finish; what it has not delivered
    // by then stays in the spool for the next start, and the worker is left
    // to end with the program.
    ~ResultsJournal();
    ResultsJournal(const ResultsJournal&) = delete;
    ResultsJournal& operator=(const ResultsJournal&) = delete;

    static constexpr std::chrono::milliseconds StopWait{2000};

    // Keeps one record line (TicketRecordLine) in the spool and has the
    // worker deliver it; returns without waiting for the folder.
    void record(const QByteArray& line);
    // Waits until everything recorded has been handled; false after limit.
    bool waitIdle(std::chrono::milliseconds limit);

private:
    struct Shared;
    static void work(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

} // namespace dorvela
