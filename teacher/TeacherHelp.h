#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QMainWindow;
QT_END_NAMESPACE

namespace dorvela {

// The Help menu of the teacher's program: the teachers' guide (built into
// the program and installed beside the package's documentation), shown in a
// window of its own, and F1 for it.
void addHelpMenu(QMainWindow& window);

} // namespace dorvela
