#pragma once

#include <cstdint>

// The outcome of one task.
struct TTaskAnswer {
    bool Answered = false; // an answer was applied
    uint8_t Chosen = 0;    // the applied variant, 1 to 5
    uint8_t Right = 0;     // RightAnswer of the task's row, low byte
    bool Correct = false;  // Right equalled the applied variant
};

// The outcome of a ticket, read by the results screen when the ticket ends.
struct TTicketResult {
    TTaskAnswer Answers[10]; // task n is Answers[n - 1]; see Task()
    int32_t TimeSpent = 0;   // seconds at the last applied answer; 900 on time-out
    uint8_t RightCount = 0;
    uint8_t WrongCount = 0;

    // Entry of task n, n from 1 to 10.
    TTaskAnswer& Task(int n) { return Answers[n - 1]; }
    const TTaskAnswer& Task(int n) const { return Answers[n - 1]; }
};

// The program's one ticket outcome: cleared when a ticket starts, written by
// the ticket state, read by the results screen.
extern TTicketResult TicketResult;
