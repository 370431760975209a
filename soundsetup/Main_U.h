#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The settings tool's only window: a master switch and the three ways the
// quiz program can sound its signals; below them, when the quiz reads aloud.
class TFrmSetupBeep : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSetupBeep(QWidget* parent = nullptr);

    QGroupBox* GB1;
    QCheckBox* CheckBox_AllowSound;
    QRadioButton* RadioButton_Beep;
    QRadioButton* RadioButton_Audio;
    QRadioButton* RadioButton_BeepWinAPI;
    QPushButton* Button_OK;
    QPushButton* Button_Cancel;
    // Reading aloud (ReadAloud 0, 1, 2), one radio button for each.
    QGroupBox* GB_ReadAloud;
    QRadioButton* RadioButton_ReadOff;
    QRadioButton* RadioButton_ReadOnRequest;
    QRadioButton* RadioButton_ReadEveryTask;

    // The dialog's height with the reading-aloud group below the sound
    // signals' controls.
    static constexpr int Height = 201 + 100;
    // Wide enough for the window managers to show the whole title; the
    // controls, laid out for 281 pixels, stand in the middle.
    static constexpr int Width = 401;
    static constexpr int Indent = (Width - 281) / 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void Button_OKClick();
    void Button_CancelClick();
    void CheckBox_AllowSoundClick();
    QRadioButton* ReadAloudButton(int mode) const;

    int readAloud_ = 1;
};
