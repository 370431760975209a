#pragma once

#include "settings/SoundSettings.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace dorvela {

class Settings;

// The settings tool's only window: a master switch and the three ways the
// quiz program can sound its signals; below them, when the quiz reads aloud.
// It reads and stores them in settings.
class SoundSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SoundSettingsDialog(Settings& settings, QWidget* parent = nullptr);

    QGroupBox* soundGroup;
    QCheckBox* checkBoxAllowSound;
    QRadioButton* radioButtonBeep;
    QRadioButton* radioButtonAudio;
    QRadioButton* radioButtonBeepWinApi;
    QPushButton* buttonOk;
    QPushButton* buttonCancel;
    // Reading aloud (ReadAloud 0, 1, 2), one radio button for each.
    QGroupBox* readAloudGroup;
    QRadioButton* radioButtonReadOff;
    QRadioButton* radioButtonReadOnRequest;
    QRadioButton* radioButtonReadEveryTask;

    // The dialog's height with the reading-aloud group below the sound
    // signals' controls.
    static constexpr int Height = 201 + 100;
    // Wide enough for the window managers to show the whole title; the
    // controls, laid out for 281 pixels, stand in the middle.
    static constexpr int Width = 401;
    static constexpr int Indent = (Width - 281) / 2;

    // The sound settings as read when the dialog opened, or as stored by Ok.
    const SoundSettings& settings() const { return settings_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab go from control to control as on the platform the
    // dialog comes from: a group of radio buttons is one stop, landing on
    // its checked button (the arrows move within it), in the order they are
    // drawn: the sound signals, OK and Отмена, then the reading-aloud group
    // below them.
    bool focusNextPrevChild(bool next) override;

private:
    void buildDialog();
    void buttonOkClick();
    void buttonCancelClick();
    void checkBoxAllowSoundClick();
    QRadioButton* readAloudButton(int mode) const;

    Settings& store_;
    SoundSettings settings_;
    int readAloud_ = 1;
    // The route is set in a system-wide settings file, locked: its buttons
    // show it, greyed, and it is never stored from here.
    bool routeLocked_ = false;
};

} // namespace dorvela
