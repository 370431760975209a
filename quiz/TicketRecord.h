#pragma once

#include "quiz/TicketResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// How a ticket ended: all ten answered and continued, the clock ran out,
// left with Escape, left with the third F10 (which stands for Escape), or
// cut short by the program's end (a logout, a termination signal, a lost
// display).
enum class TTicketEnd { Finished, TimeOut, Escape, F10, Interrupted };

// The name of an end in the journal ("finished", "timeout", "escape",
// "f10", "interrupted"), and back; nothing for a name that is none of them.
QString TicketEndName(TTicketEnd end);
std::optional<TTicketEnd> TicketEndOfName(QStringView name);

// One task in the journal: the chosen and the right variant, both 0 when the
// task was not answered (the right variant is read only with the answer).
struct TRecordedAnswer {
    uint8_t Chosen = 0;
    uint8_t Right = 0;
    bool Answered() const { return Chosen != 0; }
    bool Wrong() const { return Answered() && Chosen != Right; }
    bool operator==(const TRecordedAnswer&) const = default;
};

// Where and by whom a ticket was played.
struct TRecordPlace {
    QString Computer;
    QString Account;
    QString TicketFile;
};

// The journal's record of one ticket.
struct TTicketRecord {
    QString Id;     // unique; a record delivered twice is counted once
    QDateTime Time; // when it ended, with the computer's UTC offset
    QString Computer;
    QString Account;
    QString TicketFile;
    TTicketEnd End = TTicketEnd::Finished;
    std::array<TRecordedAnswer, 10> Tasks{};
    int Right = 0;
    int Wrong = 0;
    int Seconds = 0; // time the ticket ran, 0 to 900

    bool operator==(const TTicketRecord&) const = default;
};

// The record of a ticket that ended as told after seconds on the clock.
TTicketRecord TicketRecordOf(const TTicketResult& result, TTicketEnd end, int32_t seconds,
                             const TRecordPlace& place, const QDateTime& time, const QString& id);

// The record as one line of the journal: a compact JSON object in UTF-8
// ending in a newline, for example
//   {"v":1,"id":"…","time":"2026-03-02T10:15:00+03:00","computer":"class-1",
//    "account":"pupil","ticket":"Tickets.dbs","end":"finished","right":7,
//    "wrong":3,"seconds":412,"tasks":[[2,2],[1,3],[0,0],…]}
// where each task is [chosen, right]. A line cut short is never valid JSON.
QByteArray TicketRecordLine(const TTicketRecord& record);

// Reads one line (without its newline); nothing, with the reason in why,
// when it is not a whole record of this version.
std::optional<TTicketRecord> ParseTicketRecordLine(QByteArrayView line, QString* why = nullptr);
