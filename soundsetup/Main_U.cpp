/*
 * Lets the user choose how signals sound and when the quiz reads aloud, and stores the choice on
 * OK. The constructor builds and connects the controls and ends in FormCreate, which fills them
 * from the stored values. The sound values live in variables outside the class, which
 * Button_OKClick sets from the controls before it calls SaveSoundSettings. The read-aloud mode
 * goes its own way: readAloud_ remembers what was loaded, and only a different choice is written.
 */
#include "soundsetup/Main_U.h"

#include "soundsetup/SetupSettings.h"
#include "sound/SoundSettingsStore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

// "MS Sans Serif" at 11 pixels; Liberation Sans stands in where it is missing,
// close enough in width for the captions to fit their controls.
QFont DialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(11);
    return font;
}

QFont WithWeight(QFont font, bool bold)
{
    font.setBold(bold);
    return font;
}

// Sets a radio button as a plain property would: checking one unchecks its
// siblings, unchecking leaves the group with none checked.
void SetChecked(QRadioButton* radio, bool checked)
{
    if (checked || !radio->isChecked()) {
        radio->setChecked(checked);
        return;
    }
    // Qt keeps the checked button of an exclusive group checked when told to uncheck it, so the
    // exclusivity is lifted for that one call.
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

} // namespace

TFrmSetupBeep::TFrmSetupBeep(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Настройка звуковых сигналов"));
    setFont(DialogFont());
    setFixedSize(Width, Height);

    const QFont normal = WithWeight(font(), false);
    const QFont bold = WithWeight(font(), true);
    // The group box's caption is bold and link-coloured; its controls keep the
    // dialog's own font and text colour.
    QPalette plain = palette();
    // Setting the role, even to the colour it already has, marks it as the control's own;
    // otherwise the group box's link colour would be inherited.
    plain.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    QPalette link = palette();
    link.setColor(QPalette::WindowText, palette().color(QPalette::Link));

    GB1 = new QGroupBox(QStringLiteral(" Звуковые сигналы программы "), this);
    GB1->setGeometry(Indent + 19, 15, 241, 129);
    GB1->setFont(bold);
    GB1->setPalette(link);

    // Positions count from the group box, the control's parent, so Indent is not added here. The
    // event filter is what makes Enter confirm from these controls.
    const auto place = [&](QAbstractButton* control, int left, int top, int width) {
        control->setGeometry(left, top, width, 17);
        control->setFont(normal);
        control->setPalette(plain);
        control->installEventFilter(this);
    };
    CheckBox_AllowSound = new QCheckBox(QStringLiteral("Разрешить звуковые сигналы"), GB1);
    place(CheckBox_AllowSound, 24, 24, 185);
    RadioButton_Beep = new QRadioButton(QStringLiteral("через системный динамик"), GB1);
    place(RadioButton_Beep, 40, 48, 161);
    RadioButton_Audio = new QRadioButton(QStringLiteral("через аудио систему"), GB1);
    place(RadioButton_Audio, 40, 70, 137);
    RadioButton_BeepWinAPI = new QRadioButton(QStringLiteral("звуки WinAPI (NT-платформа)"), GB1);
    place(RadioButton_BeepWinAPI, 40, 92, 175);
    CheckBox_AllowSound->setChecked(true);
    RadioButton_Beep->setChecked(true);

    Button_OK = new QPushButton(QStringLiteral("OK"), this);
    Button_OK->setGeometry(Indent + 90, 160, 81, 25);
    Button_OK->setFont(bold);
    Button_Cancel = new QPushButton(QStringLiteral("Отмена"), this);
    Button_Cancel->setGeometry(Indent + 178, 160, 81, 25);
    Button_Cancel->setFont(bold);

    // Below the sound signals' controls, in the same style.
    GB_ReadAloud = new QGroupBox(QStringLiteral(" Чтение вслух "), this);
    GB_ReadAloud->setGeometry(Indent + 19, 201, 241, 86);
    GB_ReadAloud->setFont(bold);
    GB_ReadAloud->setPalette(link);
    // Radio buttons exclude each other only among children of one parent, so this group's choice
    // is independent of the one above.
    RadioButton_ReadOff = new QRadioButton(QStringLiteral("не читать"), GB_ReadAloud);
    place(RadioButton_ReadOff, 24, 20, 185);
    RadioButton_ReadOnRequest = new QRadioButton(QStringLiteral("по кнопке и клавише F2"), GB_ReadAloud);
    place(RadioButton_ReadOnRequest, 24, 41, 185);
    RadioButton_ReadEveryTask = new QRadioButton(QStringLiteral("каждое задание сразу"), GB_ReadAloud);
    place(RadioButton_ReadEveryTask, 24, 62, 185);

    // The toggled signal also fires when code changes the box, so FormCreate can set off this
    // handler too.
    connect(CheckBox_AllowSound, &QCheckBox::toggled, this, &TFrmSetupBeep::CheckBox_AllowSoundClick);
    connect(Button_OK, &QPushButton::clicked, this, &TFrmSetupBeep::Button_OKClick);
    connect(Button_Cancel, &QPushButton::clicked, this, &TFrmSetupBeep::Button_CancelClick);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    // Comes last because it reads and sets controls that must already exist.
    FormCreate();
}

void TFrmSetupBeep::FormCreate()
{
    LoadSoundSettings();
    CheckBox_AllowSound->setChecked(Beep_On);
    // If several of the three values are true, the last one set wins: speaker and audio both true
    // leave audio checked. If none is true, no button stays checked.
    SetChecked(RadioButton_Beep, Beep_From_SysSpeaker);
    SetChecked(RadioButton_Audio, Beep_From_Auduo);
    SetChecked(RadioButton_BeepWinAPI, Sound_From_WinAPI);
    // Called by hand because toggled is silent when the loaded value equals the box's present
    // state.
    CheckBox_AllowSoundClick();
    readAloud_ = ReadReadAloudSetting();
    ReadAloudButton(readAloud_)->setChecked(true);
}

QRadioButton* TFrmSetupBeep::ReadAloudButton(int mode) const
{
    // Any mode other than 0 and 2 falls to the on-request button, so the result is never null once
    // the controls exist.
    return mode == 0 ? RadioButton_ReadOff : mode == 2 ? RadioButton_ReadEveryTask : RadioButton_ReadOnRequest;
}

// Disabling leaves the radio buttons' checked state alone, so the chosen way is kept, and stored
// by OK, even with the signals off.
void TFrmSetupBeep::CheckBox_AllowSoundClick()
{
    const bool on = CheckBox_AllowSound->isChecked();
    RadioButton_Beep->setEnabled(on);
    RadioButton_Audio->setEnabled(on);
    RadioButton_BeepWinAPI->setEnabled(on);
}

void TFrmSetupBeep::Button_OKClick()
{
    Beep_On = CheckBox_AllowSound->isChecked();
    Beep_From_SysSpeaker = RadioButton_Beep->isChecked();
    Beep_From_Auduo = RadioButton_Audio->isChecked();
    Sound_From_WinAPI = RadioButton_BeepWinAPI->isChecked();
    SaveSoundSettings();
    // Written only when changed, so that a file without it keeps without it.
    for (int mode = 0; mode <= 2; ++mode) {
        // With 1 loaded and the last button chosen, modes 0 and 1 fail the first test and 2 is
        // written once.
        if (ReadAloudButton(mode)->isChecked() && mode != readAloud_)
            WriteReadAloudSetting(mode);
    }
    close();
}

void TFrmSetupBeep::Button_CancelClick()
{
    close();
}

// Enter on the check box or a radio button confirms the dialog.
bool TFrmSetupBeep::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Goes through the button's clicked signal, so Enter takes the same path as the mouse.
            // Returning true then keeps the key from the control.
            Button_OK->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Neither button is the dialog's cancel button, so Escape does nothing.
void TFrmSetupBeep::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handler would reject the dialog on Escape, so the key is taken here and not
    // passed on.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
