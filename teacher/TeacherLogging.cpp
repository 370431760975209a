/*
 * Defines the lcTeacher category; messages below info are off by default.
 */
#include "teacher/TeacherLogging.h"

namespace dorvela {

Q_LOGGING_CATEGORY(lcTeacher, "dorvela.teacher", QtInfoMsg)

} // namespace dorvela
