#pragma once

#include "quiz/TicketResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace dorvela {

// How a ticket ended: all ten answered and continued, the clock ran out,
// left with Escape, left with the third F10 (which stands for Escape), or
// cut short by the program's end (a logout, a termination signal, a lost
// display).
enum class TicketEnd { Finished, TimeOut, Escape, F10, Interrupted };

// The name of an end in the journal ("finished", "timeout", "escape",
// "f10", "interrupted"), and back; nothing for a name that is none of them.
QString ticketEndName(TicketEnd end);
std::optional<TicketEnd> ticketEndOfName(QStringView name);

// One task in the journal: the chosen and the right variant, both 0 when the
// task was not answered (the right variant is read only with the answer).
struct RecordedAnswer {
    uint8_t chosen = 0;
    uint8_t right = 0;
    bool answered() const { return chosen != 0; }
    bool wrong() const { return answered() && chosen != right; }
    bool operator==(const RecordedAnswer&) const = default;
};

// Where and by whom a ticket was played.
struct RecordPlace {
    QString computer;
    QString account;
    QString ticketFile;
};

// The journal's record of one ticket.
struct TicketRecord {
    QString id;     // unique; a record delivered twice is counted once
    QDateTime time; // when it ended, with the computer's UTC offset
    QString computer;
    QString account;
    QString ticketFile;
    TicketEnd end = TicketEnd::Finished;
    std::array<RecordedAnswer, 10> tasks{};
    int right = 0;
    int wrong = 0;
    int seconds = 0; // time the ticket ran, 0 to 900

    bool operator==(const TicketRecord&) const = default;
};

// The record of a ticket that ended as told after seconds on the clock.
TicketRecord ticketRecordOf(const TicketResult& result, TicketEnd end, int32_t seconds,
                             const RecordPlace& place, const QDateTime& time, const QString& id);

// The record as one line of the journal: a compact JSON object in UTF-8
// ending in a newline, for example
//   {"v":1,"id":"…","time":"2026-03-02T10:15:00+03:00","computer":"class-1",
//    "account":"pupil","ticket":"Tickets.dbs","end":"finished","right":7,
//    "wrong":3,"seconds":412,"tasks":[[2,2],[1,3],[0,0],…]}
// where each task is [chosen, right]. A line cut short is never valid JSON.
QByteArray ticketRecordLine(const TicketRecord& record);

// Reads one line (without its newline); nothing, with the reason in why,
// when it is not a whole record of this version. Link, when given, is set
// to the line's link to the record before it ("prev"), empty when the line
// has none.
std::optional<TicketRecord> parseTicketRecordLine(QByteArrayView line, QString* why = nullptr,
                                                  QByteArray* link = nullptr);

// The records of one account's journal file form a chain: each line
// delivered to the file carries, as "prev", the SHA-256 (lowercase hex) of
// the bytes of the record line before it in the file (without its
// newline), or "first" when it is the file's first record. A line cut,
// changed, moved, taken out or put in by anyone but the quiz breaks the
// chain at the record after it. Lines written before records were chained
// have no link.
inline constexpr char FirstRecordLink[] = "first";

// The link that points at a record line (without its newline).
QByteArray recordLineLink(QByteArrayView line);

// A link as the journal holds it: "first" or 64 lowercase hex digits.
bool isRecordLink(QByteArrayView link);

// The record line (with or without its newline) with its link set to link,
// ending in a newline; an empty null array when it is not a JSON object.
QByteArray linkedRecordLine(QByteArrayView line, QByteArrayView link);

} // namespace dorvela
