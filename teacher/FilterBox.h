#pragma once

#include <QComboBox>

namespace dorvela {

// A drop-down list that narrows what the results view shows ("все" or one
// computer, pupil or ticket). A screen reader meets it by its accessible name
// and hears its current line as its value and text: Qt's own combo box on
// Linux gives its current line as its name, so three filters standing on
// "все" all sounded alike.
class FilterBox : public QComboBox {
    Q_OBJECT
public:
    explicit FilterBox(const QString& name, QWidget* parent = nullptr);
};

} // namespace dorvela
