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
    QString history;           // the folder of what was delivered (DeliveredHistory)
    QString computer;          // the name written in each record
    QString account;           // the account written in each record

    QString filePath() const { return folder + u'/' + fileName; }
    QString markerPath() const { return folder + u'/' + QLatin1String(JournalFolderMarker); }
};

// The place from the settings ResultsFolder and ComputerName (absent or
// empty: the defaults), the account, the user's data folder (XDG_DATA_HOME
// or ~/.local/share) and the system's host name. The default folder is
// <data>/Velmora/Dorvela/results; the spool is <data>/Velmora/Dorvela/spool.jsonl,
// the history of what was delivered <data>/Velmora/Dorvela/history.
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

// Whether the journal file's name is one the account's quiz writes
// ("<account as journalFileNameOf cleans it>@..."); nothing when the name
// tells no account (no "@" in it).
std::optional<bool> journalFileIsOfAccount(const QString& fileName, const QString& account);

// The mode of a journal file whatever the umask: only its account writes
// it, everyone reads it.
inline constexpr unsigned JournalFileMode = 0644;

// Appends whole lines (each ending in a newline) to the file with one write
// in append mode and syncs it to the disk. A file whose last line was cut
// short gets a newline first, so the new lines stay whole. The file is made,
// and kept, with the mode JournalFileMode; only a regular file of this
// account with a single name that no one else can write is written: a link,
// a pipe, a file planted by someone else at the name, or one whose mode
// cannot be made JournalFileMode is refused without blocking. False, with
// the reason in why, when anything fails; what was there before is never
// touched.
bool appendWholeLines(const QString& path, QByteArrayView lines, QString& why);

// The name a journal file is set aside under when the quiz finds it cut or
// changed: "<file>.damaged-<UTC time>". Readers skip such files and name them.
inline constexpr char DamagedJournalInfix[] = ".damaged-";

// The journal's file work, done in the calling thread. A record is kept in
// the spool first (synced), then delivered to the folder and taken out of
// the spool, so that no way of ending the program loses it. The folder
// counts only with its marker file. Every failure leaves one line in the
// dorvela.results log. Spool work of several threads and processes is
// serialised; delivering to the folder runs beside it, one delivery to a
// file at a time.
//
// Each record delivered carries the link to the one before it in the file
// (see FirstRecordLink) and is added to the account's DeliveredHistory.
// Before a delivery the file is compared with that history: a file whose
// records the history holds are not all there, in their order, as they were
// delivered (cut, changed, a record put in among them) is set aside under
// DamagedJournalInfix and made anew from the history, and the log says so.
// A record of the spool that the file holds already is not delivered again.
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
    // empty afterwards (or was). An empty spool has the file checked.
    bool deliverSpool();
    // Delivers lines straight to the folder's file, for a record the spool
    // could not take; false when the folder cannot take them either.
    bool writeToFolder(QByteArrayView lines);
    // Keeps the line, then delivers the spool.
    void write(QByteArrayView line);

    const JournalPlace& place() const { return place_; }

private:
    bool folderReady(QString& why) const;
    // Brings the file in line with the history, then appends what of the
    // lines it lacks, linked; false with the reason in why. Kept tells
    // whether the history took them.
    bool deliverLines(QByteArrayView lines, QString& why, bool& kept);
    bool mendFile(const QList<QByteArrayView>& records, QList<QByteArray>& kept, QString& why);
    // With nothing to deliver, compares the file with the history all the
    // same: a file cut or changed is restored at the program's start.
    void checkFile();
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
    // How the worker delivers the spool: by default through the journal's
    // writer in the worker itself; the quiz runs each delivery in a process
    // of its own (deliveryProcess).
    using Deliver = std::function<bool(JournalWriter& writer)>;

    explicit ResultsJournal(JournalPlace place, JournalWriter::Append append = appendWholeLines,
                            Deliver deliver = {});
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

// A delivery run in a process of its own: the program at executable is
// started with the arguments of runJournalDelivery, and the worker waits for
// it. A share that hangs inside the kernel (a frozen server) then holds up
// that process only: this program still ends at once, and the records stay
// in the spool until that process delivers them or a later one does. The
// process inherits no file but the standard ones.
ResultsJournal::Deliver deliveryProcess(const QString& executable);

// In a program that deliveryProcess starts, before anything else: when the
// arguments ask for a delivery ("--deliver-journal" and the place), the
// spool is delivered and the exit status returned (0: the spool is empty,
// 1: records wait); nothing otherwise.
std::optional<int> runJournalDelivery(int argc, char** argv);

} // namespace dorvela
