#pragma once

#include <cstdint>

namespace dorvela {

// The outcome of one task.
struct TaskAnswer {
    bool answered = false; // an answer was applied
    uint8_t chosen = 0;    // the applied variant, 1 to 5
    uint8_t right = 0;     // RightAnswer of the task's row, low byte
    bool correct = false;  // Right equalled the applied variant
};

// The outcome of a ticket, read by the results screen when the ticket ends.
struct TicketResult {
    TaskAnswer answers[10]; // task n is Answers[n - 1]; see Task()
    int32_t timeSpent = 0;   // seconds at the last applied answer; 900 on time-out
    uint8_t rightCount = 0;
    uint8_t wrongCount = 0;

    // Entry of task n, n from 1 to 10.
    TaskAnswer& task(int n) { return answers[n - 1]; }
    const TaskAnswer& task(int n) const { return answers[n - 1]; }
};

} // namespace dorvela
