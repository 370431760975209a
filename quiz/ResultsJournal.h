#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

// The file that marks a folder as a results folder. A folder chosen in the
// settings takes records only while it holds one, so an unmounted share's
// empty mount point is never written to; `dorvela-results init` makes it.
inline constexpr char JournalFolderMarker[] = ".dorvela-results";

// Where the journal goes: the folder, whether the program may create it,
// the file of this computer in it, and the local spool that keeps records
// while the folder cannot take them.
struct TJournalPlace {
    QString Folder;
    bool CreateFolder = false; // the default folder is made; a chosen one must exist
    QString FileName;          // "<computer>.jsonl"
    QString Spool;             // full path of the spool file
    QString Computer;          // the name written in each record

    QString FilePath() const { return Folder + u'/' + FileName; }
};

// The place from the settings ResultsFolder and ComputerName (absent or
// empty: the defaults), the user's data folder (XDG_DATA_HOME or
// ~/.local/share) and the system's host name. The default folder is
// <data>/Velmora/Dorvela/results; the spool is <data>/Velmora/Dorvela/spool.jsonl.
TJournalPlace JournalPlaceOf(const std::optional<QString>& folderSetting,
                             const std::optional<QString>& computerSetting, const QString& dataHome,
                             const QString& hostName);

// The user account the program runs under (its login name).
QString CurrentAccountName();

// A computer name as a file name: separators, characters an SMB share
// refuses (: * ? " < > |), control characters and a leading dot become "_";
// an empty name is "computer".
QString JournalFileNameOf(const QString& computer);

// Appends whole lines (each ending in a newline) to the file with one write
// in append mode and syncs it to the disk. A file whose last line was cut
// short gets a newline first, so the new lines stay whole. False, with the
// reason in why, when anything fails; what was there before is never
// touched.
bool AppendWholeLines(const QString& path, QByteArrayView lines, QString& why);

// The journal's file work, done in the calling thread: a record goes to the
// folder, after whatever the spool holds; a record the folder cannot take
// goes to the spool. Every failure leaves one line in the dorvela.results log.
class TJournalWriter {
public:
    explicit TJournalWriter(TJournalPlace place);

    // Moves the spool's records into the folder; true when the spool is
    // empty afterwards (or was).
    bool DeliverSpool();
    // Appends the line to the folder's file; false when it is not there.
    bool WriteToFolder(QByteArrayView line);
    // Keeps the line in the spool; false when even that fails (the record
    // is lost).
    bool WriteToSpool(QByteArrayView line);
    // The folder, else the spool.
    void Write(QByteArrayView line);

    const TJournalPlace& Place() const { return place_; }

private:
    bool FolderReady(QString& why) const;

    TJournalPlace place_;
};

// The program's journal: records are handed over at once and written by a
// worker thread, so a slow or hung folder (a dropped network share) never
// holds up a screen. At start the worker delivers what the spool holds.
class TResultsJournal {
public:
    explicit TResultsJournal(TJournalPlace place);
    // Gives the worker up to StopWait to finish; records it has not written
    // by then are kept in the spool, and the worker is left to end with the
    // program.
    ~TResultsJournal();
    TResultsJournal(const TResultsJournal&) = delete;
    TResultsJournal& operator=(const TResultsJournal&) = delete;

    static constexpr std::chrono::milliseconds StopWait{2000};

    // Queues one record line (TicketRecordLine); returns at once.
    void Record(QByteArray line);
    // Waits until every queued line has been handled; false after limit.
    bool WaitIdle(std::chrono::milliseconds limit);

private:
    struct TShared;
    static void Work(std::shared_ptr<TShared> shared);

    std::shared_ptr<TShared> shared_;
    std::thread worker_;
};
