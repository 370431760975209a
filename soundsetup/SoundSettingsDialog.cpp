/*
 * Shows the sound and reading-aloud settings in a fixed-size dialog and stores them on OK. The
 * constructor lays out and connects the controls and calls buildDialog last, as it needs them all
 * to exist: it loads the store, disables what is locked and checks the buttons. From then on the
 * controls hold the user's choice; buttonOkClick copies it to settings_ and on to the store, while
 * Cancel drops it. Tab, Enter and Escape are handled here instead of by QDialog's defaults.
 */
#include "soundsetup/SoundSettingsDialog.h"

#include "soundsetup/SetupSettings.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace dorvela {

namespace {

// "MS Sans Serif" at 11 pixels; Liberation Sans stands in where it is missing,
// close enough in width for the captions to fit their controls.
QFont dialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(11);
    return font;
}

// Setting the weight marks it as chosen even when it is not bold, so a control given this font
// does not take the bold of its group box.
QFont withWeight(QFont font, bool bold)
{
    font.setBold(bold);
    return font;
}

// Sets a radio button as a plain property would: checking one unchecks its
// siblings, unchecking leaves the group with none checked.
void setChecked(QRadioButton* radio, bool checked)
{
    if (checked || !radio->isChecked()) {
        radio->setChecked(checked);
        return;
    }
    // Qt ignores a request to uncheck the checked button of an auto-exclusive group, so
    // exclusivity is lifted for that one call.
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

} // namespace

SoundSettingsDialog::SoundSettingsDialog(Settings& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , store_(settings)
{
    setWindowTitle(tr("Настройка звуковых сигналов"));
    setFont(dialogFont());
    setFixedSize(Width, Height);

    const QFont normal = withWeight(font(), false);
    const QFont bold = withWeight(font(), true);
    // The group box's caption is bold and link-coloured; its controls keep the
    // dialog's own font and text colour.
    QPalette plain = palette();
    // Setting the role to the colour it already has makes it explicit; otherwise the controls
    // would inherit the link colour from the group box.
    plain.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    QPalette link = palette();
    link.setColor(QPalette::WindowText, palette().color(QPalette::Link));

    soundGroup = new QGroupBox(tr(" Звуковые сигналы программы "), this);
    soundGroup->setGeometry(Indent + 19, 15, 241, 129);
    soundGroup->setFont(bold);
    soundGroup->setPalette(link);

    const auto place = [&](QAbstractButton* control, int left, int top, int width) {
        control->setGeometry(left, top, width, 17);
        control->setFont(normal);
        control->setPalette(plain);
        control->installEventFilter(this);
    };
    checkBoxAllowSound = new QCheckBox(tr("Разрешить звуковые сигналы"), soundGroup);
    place(checkBoxAllowSound, 24, 24, 185);
    radioButtonBeep = new QRadioButton(tr("через системный динамик"), soundGroup);
    place(radioButtonBeep, 40, 48, 161);
    radioButtonAudio = new QRadioButton(tr("через аудио систему"), soundGroup);
    place(radioButtonAudio, 40, 70, 137);
    radioButtonBeepWinApi = new QRadioButton(tr("звуки WinAPI (NT-платформа)"), soundGroup);
    place(radioButtonBeepWinApi, 40, 92, 175);
    checkBoxAllowSound->setChecked(true);
    radioButtonBeep->setChecked(true);

    buttonOk = new QPushButton(tr("OK"), this);
    buttonOk->setGeometry(Indent + 90, 160, 81, 25);
    buttonOk->setFont(bold);
    buttonCancel = new QPushButton(tr("Отмена"), this);
    buttonCancel->setGeometry(Indent + 178, 160, 81, 25);
    buttonCancel->setFont(bold);

    // Below the sound signals' controls, in the same style.
    readAloudGroup = new QGroupBox(tr(" Чтение вслух "), this);
    readAloudGroup->setGeometry(Indent + 19, 201, 241, 86);
    readAloudGroup->setFont(bold);
    readAloudGroup->setPalette(link);
    // Radio buttons exclude only siblings under the same parent, so this choice is independent of
    // the sound route above.
    radioButtonReadOff = new QRadioButton(tr("не читать"), readAloudGroup);
    place(radioButtonReadOff, 24, 20, 185);
    radioButtonReadOnRequest = new QRadioButton(tr("по кнопке и клавише F2"), readAloudGroup);
    place(radioButtonReadOnRequest, 24, 41, 185);
    radioButtonReadEveryTask = new QRadioButton(tr("каждое задание сразу"), readAloudGroup);
    place(radioButtonReadEveryTask, 24, 62, 185);

    // The same order, top to bottom as drawn, for what follows the focus
    // chain itself.
    setTabOrder(radioButtonBeepWinApi, buttonOk);
    setTabOrder(buttonOk, buttonCancel);
    setTabOrder(buttonCancel, radioButtonReadOff);
    setTabOrder(radioButtonReadOff, radioButtonReadOnRequest);
    setTabOrder(radioButtonReadOnRequest, radioButtonReadEveryTask);

    connect(checkBoxAllowSound, &QCheckBox::toggled, this, &SoundSettingsDialog::checkBoxAllowSoundClick);
    connect(buttonOk, &QPushButton::clicked, this, &SoundSettingsDialog::buttonOkClick);
    connect(buttonCancel, &QPushButton::clicked, this, &SoundSettingsDialog::buttonCancelClick);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    buildDialog();
}

// Qt passes Tab and Backtab from a focused child up to this window. A radio group counts as one of
// the five stops, and the focus goes to the nearest enabled stop in the direction asked for,
// wrapping at the ends.
bool SoundSettingsDialog::focusNextPrevChild(bool next)
{
    const QList<QList<QAbstractButton*>> stops{
        {checkBoxAllowSound},
        {radioButtonBeep, radioButtonAudio, radioButtonBeepWinApi},
        {buttonOk},
        {buttonCancel},
        {radioButtonReadOff, radioButtonReadOnRequest, radioButtonReadEveryTask},
    };
    // A group's stop is its checked button, or its first when none is.
    const auto stopOf = [](const QList<QAbstractButton*>& group) -> QAbstractButton* {
        // The buttons of a group are enabled and disabled together, so the first speaks for all.
        if (!group.first()->isEnabled())
            return nullptr;
        for (QAbstractButton* button : group) {
            if (button->isChecked())
                return button;
        }
        return group.first();
    };
    const qsizetype count = stops.size();
    qsizetype at = -1;
    for (qsizetype i = 0; i < count && at < 0; ++i) {
        for (QAbstractButton* button : stops.at(i)) {
            if (button->hasFocus())
                at = i;
        }
    }
    // With no stop focused, the search starts so that its first step enters the ring at an end:
    // forward from 4 lands on 0, backward from 0 lands on 4.
    if (at < 0)
        at = next ? count - 1 : 0;
    for (qsizetype step = 1; step <= count; ++step) {
        // Adding count before the second remainder keeps the index from being negative: one back
        // from 0 gives -1, then 4. The last step, equal to count, returns to the starting stop, so
        // a lone enabled one keeps the focus.
        const qsizetype i = ((at + (next ? step : -step)) % count + count) % count;
        if (QAbstractButton* stop = stopOf(stops.at(i))) {
            stop->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void SoundSettingsDialog::buildDialog()
{
    loadSetupSettings(store_, settings_);
    // What the administrator fixed for every account shows, greyed, and is
    // never stored from here.
    const bool soundLocked = store_.isLocked(QStringLiteral("Beep_On"));
    // The three values describe one choice, so a lock on one of them fixes the whole group. This
    // must be set before checkBoxAllowSoundClick runs below, which would otherwise enable the
    // radio buttons again.
    routeLocked_ = store_.isLocked(QStringLiteral("Beep_From_SysSpeaker"))
                   || store_.isLocked(QStringLiteral("Beep_From_Auduo"))
                   || store_.isLocked(QStringLiteral("Sound_From_WinAPI"));
    const bool readAloudLocked = store_.isLocked(QStringLiteral("ReadAloud"));
    const QString locked = tr("Задано администратором для всех учеников");
    const auto lock = [&locked](QAbstractButton* control) {
        control->setEnabled(false);
        control->setToolTip(locked);
        control->setAccessibleDescription(locked);
    };
    if (soundLocked)
        lock(checkBoxAllowSound);
    if (routeLocked_) {
        for (QAbstractButton* radio : {radioButtonBeep, radioButtonAudio, radioButtonBeepWinApi})
            lock(radio);
    }
    if (readAloudLocked) {
        for (QAbstractButton* radio : {radioButtonReadOff, radioButtonReadOnRequest, radioButtonReadEveryTask})
            lock(radio);
    }
    checkBoxAllowSound->setChecked(settings_.beepOn);
    // Applied in turn, so the last true value wins: stored 1, 1, 0 ends with radioButtonAudio
    // checked. With 0, 0, 0 no button stays checked, not even the one the constructor checked.
    setChecked(radioButtonBeep, settings_.beepFromSysSpeaker);
    setChecked(radioButtonAudio, settings_.beepFromAuduo);
    setChecked(radioButtonBeepWinApi, settings_.soundFromWinApi);
    // Called directly because toggled is not emitted when the box already had the stored state, as
    // with Beep_On true.
    checkBoxAllowSoundClick();
    readAloud_ = store_.readAloud();
    readAloudButton(readAloud_)->setChecked(true);
}

QRadioButton* SoundSettingsDialog::readAloudButton(int mode) const
{
    return mode == 0 ? radioButtonReadOff : mode == 2 ? radioButtonReadEveryTask : radioButtonReadOnRequest;
}

// Changes only whether the route buttons can be used. Their checks stay, so the chosen route
// survives switching the sound off and is still saved by buttonOkClick.
void SoundSettingsDialog::checkBoxAllowSoundClick()
{
    const bool on = checkBoxAllowSound->isChecked() && !routeLocked_;
    radioButtonBeep->setEnabled(on);
    radioButtonAudio->setEnabled(on);
    radioButtonBeepWinApi->setEnabled(on);
}

void SoundSettingsDialog::buttonOkClick()
{
    settings_.beepOn = checkBoxAllowSound->isChecked();
    settings_.beepFromSysSpeaker = radioButtonBeep->isChecked();
    settings_.beepFromAuduo = radioButtonAudio->isChecked();
    settings_.soundFromWinApi = radioButtonBeepWinApi->isChecked();
    saveSetupSettings(store_, settings_);
    // Written only when changed, so that a file without it keeps without it.
    for (int mode = 0; mode <= 2; ++mode) {
        // readAloud_ still holds the mode loaded by buildDialog: with 1 loaded and
        // radioButtonReadEveryTask checked, only mode 2 passes and is stored.
        if (readAloudButton(mode)->isChecked() && mode != readAloud_)
            store_.setReadAloud(mode);
    }
    close();
}

void SoundSettingsDialog::buttonCancelClick()
{
    close();
}

// Enter on the check box or a radio button confirms the dialog.
bool SoundSettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The click runs buttonOkClick; returning true keeps the key from the control and from
            // QDialog, which would otherwise handle Enter itself.
            buttonOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Neither button is the dialog's cancel button, so Escape does nothing.
void SoundSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject the dialog on Escape; accepting the event here ends its handling.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace dorvela
