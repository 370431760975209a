#pragma once

#include "toolkit/YesNoPanelRule.h"

#include <QKeyCombination>
#include <QObject>

class QWidget;

namespace dorvela {

class PictureView;

class YesNoList;

// A yes/no question of a screen: the panel picture with the "Да" / "Нет"
// list centred on it, both hidden until the question opens. The screen loads
// and places the picture, then lays the list out on it (layOut); keys reach
// it through actionFor and apply, and the screen itself answers "Да" and
// Enter on the closed panel.
class YesNoPanel : public QObject {
    Q_OBJECT
public:
    // Creates the picture, then the list above it, on page.
    YesNoPanel(QWidget* page, const QString& pictureName, const QString& listName, const QString& question);

    PictureView* picture() const { return picture_; }
    YesNoList* list() const { return list_; }

    // The list in the program's font at the tier's size, centred on the picture.
    void layOut(double scale);

    bool isOpen() const;
    // Open on "Да", or closed with the cursor where it was.
    void setOpen(bool open);

    // What key does to the panel as it is now; spaceIsEnter: Space answers too.
    YesNoPanelAction actionFor(QKeyCombination key, bool spaceIsEnter) const;
    // Carries out an action that concerns the panel alone (opening, closing,
    // the cursor, "Нет"); the others are the screen's.
    void apply(YesNoPanelAction action);

signals:
    // A double click in the list: the answer on the cursor's line.
    void answered();

private:
    PictureView* picture_;
    YesNoList* list_;
};

} // namespace dorvela
