#pragma once

#include "ResultsStatistics.h"

#include <QDialog>
#include <QImage>

namespace dorvela {

class TaskCatalog;

// One task of the chart: its picture, question and variants, the right one
// marked, and how often each variant was chosen wrongly.
class TaskDialog : public QDialog {
    Q_OBJECT
public:
    TaskDialog(const TaskStatistics& statistics, TaskCatalog& catalog, QWidget* parent = nullptr);
};

// The picture file of that path decoded as an image; a null image when it
// cannot be read.
QImage taskPictureImage(const QString& path);

} // namespace dorvela
