#pragma once

#include <QLoggingCategory>

namespace dorvela {

// dorvela.teacher: what the teacher's program loaded and what its charts
// show, one line a chart ("chart=tasks ..."); debug lines are off unless
// QT_LOGGING_RULES turns them on.
Q_DECLARE_LOGGING_CATEGORY(lcTeacher)

} // namespace dorvela
