#pragma once

#include "results/ResultsStatistics.h"

#include <QDialog>

namespace dorvela {

class TaskCatalog;

// One task of the chart: its picture, question and variants, the right one
// marked, and how often each variant was chosen wrongly.
class TaskDialog : public QDialog {
    Q_OBJECT
public:
    TaskDialog(const TaskStatistics& statistics, TaskCatalog& catalog, QWidget* parent = nullptr);
};

} // namespace dorvela
