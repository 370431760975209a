/*
 * Drives SoundSettingsDialog through its public widgets and compares two results: what the widgets
 * show and what the settings file holds afterwards. The usual path is to write an ini text into a
 * SettingsFolder, build the dialog on its settings, show it, click or press keys, and read the
 * file back with stored(). The file has to be prepared before the dialog is built, because the
 * widgets already carry their state when the constructor returns. Table rows each get a fresh
 * folder, so one row's writes can't reach the next.
 */
#include "soundsetup/SoundSettingsDialog.h"

#include "settings/SettingsFolder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace dorvela;

namespace {

// What the dialog shows: the check box, the three radio buttons, and whether
// the radio buttons are enabled.
struct Shown {
    // The order matters: shownBy and the expected values fill these by position, so {true, false,
    // true, false, true} reads as sound on, audio route, radio buttons enabled.
    bool on, speaker, audio, winApi, enabled;
    bool operator==(const Shown&) const = default;
};

// Works on a dialog that was never shown. The enabled flag is taken from the speaker button alone,
// which stands for its two neighbours.
Shown shownBy(const SoundSettingsDialog& d)
{
    return {d.checkBoxAllowSound->isChecked(), d.radioButtonBeep->isChecked(), d.radioButtonAudio->isChecked(),
            d.radioButtonBeepWinApi->isChecked(), d.radioButtonBeep->isEnabled()};
}

// Builds the whole expected content of the file, not a subset: a further key such as ReadAloud
// makes the comparison fail. That is how tests using it also prove that nothing else was stored.
// The third key is spelled as the file has it.
Stored values(const char* on, const char* speaker, const char* audio, const char* winApi)
{
    return {{"Beep_On", on}, {"Beep_From_SysSpeaker", speaker}, {"Beep_From_Auduo", audio}, {"Sound_From_WinAPI", winApi}};
}

TEST(SetupDialog, FirstRunShowsSpeakerAndHasAlreadyWrittenDefaults)
{
    SettingsFolder folder;
    SoundSettingsDialog dialog(folder.settings());
    EXPECT_EQ(shownBy(dialog), (Shown{true, true, false, false, true}));
    // Neither show() nor OK has happened yet, so the four defaults got into the file while the
    // dialog was being set up. ReadAloud is not among them.
    EXPECT_EQ(folder.stored(), values("1", "1", "0", "0"));
}

TEST(SetupDialog, LayoutAndCaptions)
{
    SettingsFolder folder;
    SoundSettingsDialog dialog(folder.settings());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Настройка звуковых сигналов"));
    // The client area of the sound controls, widened on both sides so that
    // the title fits, and below it the reading-aloud group.
    EXPECT_EQ(dialog.size(), QSize(SoundSettingsDialog::Width, SoundSettingsDialog::Height));
    EXPECT_GE(SoundSettingsDialog::Width, 360);
    // The sound controls keep their places within a block 281 wide, centred in the dialog. With a
    // Width of 360, x would be 39 (integer division), putting the group at 58 and OK at 129.
    const int x = (SoundSettingsDialog::Width - 281) / 2;
    EXPECT_GE(dialog.readAloudGroup->y(), dialog.buttonOk->geometry().bottom());
    // QRect::bottom() is the last row inside the rectangle, so this limit leaves at least 7 free
    // rows under the group.
    EXPECT_LE(dialog.readAloudGroup->geometry().bottom(), SoundSettingsDialog::Height - 8);
    // Equal minimum and maximum sizes mean the user can't resize the dialog, which the fixed
    // coordinates below rely on.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    struct Control {
        QWidget* widget;
        QWidget* parent;
        QRect geometry;
        QString caption;
        bool bold;
    };
    const Control controls[] = {
        {dialog.soundGroup, &dialog, {x + 19, 15, 241, 129}, " Звуковые сигналы программы ", true},
        {dialog.checkBoxAllowSound, dialog.soundGroup, {24, 24, 185, 17}, "Разрешить звуковые сигналы", false},
        {dialog.radioButtonBeep, dialog.soundGroup, {40, 48, 161, 17}, "через системный динамик", false},
        {dialog.radioButtonAudio, dialog.soundGroup, {40, 70, 137, 17}, "через аудио систему", false},
        {dialog.radioButtonBeepWinApi, dialog.soundGroup, {40, 92, 175, 17}, "звуки WinAPI (NT-платформа)", false},
        {dialog.buttonOk, &dialog, {x + 90, 160, 81, 25}, "OK", true},
        {dialog.buttonCancel, &dialog, {x + 178, 160, 81, 25}, "Отмена", true},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.caption.toStdString());
        // The parent is checked along with the geometry because positions are relative to it: the
        // check box at (24, 24) in the group is at (x + 43, 39) in the dialog.
        EXPECT_EQ(c.widget->parentWidget(), c.parent);
        EXPECT_EQ(c.widget->geometry(), c.geometry);
        EXPECT_EQ(c.widget->font().bold(), c.bold);
        // pixelSize() gives -1 for a font set in points, so this also demands a size set in
        // pixels.
        EXPECT_EQ(c.widget->font().pixelSize(), 11);
        // A group box has a title and is no QAbstractButton, so just one of the two casts succeeds
        // for a control in the table.
        const auto* box = qobject_cast<QGroupBox*>(c.widget);
        const auto* button = qobject_cast<QAbstractButton*>(c.widget);
        EXPECT_EQ(box ? box->title() : button->text(), c.caption);
    }
    // The group's title takes the link colour, while the check box inside it must still have the
    // dialog's ordinary text colour rather than its parent's.
    EXPECT_EQ(dialog.soundGroup->palette().color(QPalette::WindowText), dialog.palette().color(QPalette::Link));
    EXPECT_EQ(dialog.checkBoxAllowSound->palette().color(QPalette::WindowText),
              dialog.palette().color(QPalette::WindowText));
}

// One row: the file before the dialog opens, what the dialog then shows, and the file after OK
// with no change made. The name becomes part of the test's name, where gtest accepts only letters,
// digits and underscores.
struct StoredCase {
    const char* name;
    QByteArray ini;
    Shown shown;
    Stored afterOk;
};

class SetupDialogStored : public ::testing::TestWithParam<StoredCase> {};

TEST_P(SetupDialogStored, ShowsAndConfirms)
{
    const StoredCase& c = GetParam();
    SettingsFolder folder;
    folder.write(c.ini);
    SoundSettingsDialog dialog(folder.settings());
    // Without show() the later check that OK closed the dialog would pass for nothing, since a
    // dialog never shown isn't visible either.
    dialog.show();
    EXPECT_EQ(shownBy(dialog), c.shown);
    dialog.buttonOk->click();
    EXPECT_FALSE(dialog.isVisible());
    // OK stores what is shown, so contradictory input comes out with one route: speaker 1 and
    // WinAPI 1 go in, and 0, 0, 1 come out for the three routes.
    EXPECT_EQ(folder.stored(), c.afterOk);
}

// A missing switch counts as on. Among several true routes the later one wins, in the order
// speaker, audio, WinAPI. Three explicit zeros stay without a route instead of falling back to the
// speaker. An unreadable switch discards the readable routes too: Beep_On=x with audio chosen
// shows the speaker default.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupDialogStored,
    ::testing::Values(
        StoredCase{"LastTrueRouteWins", "[General]\nBeep_From_SysSpeaker=1\nSound_From_WinAPI=1\n",
                   {true, false, false, true, true}, values("1", "0", "0", "1")},
        StoredCase{"SpeakerAndAudioShowAudio", "[General]\nBeep_From_SysSpeaker=1\nBeep_From_Auduo=1\n",
                   {true, false, true, false, true}, values("1", "0", "1", "0")},
        StoredCase{"NoRouteShowsNoneChecked",
                   "[General]\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=0\nSound_From_WinAPI=0\n",
                   {true, false, false, false, true}, values("1", "0", "0", "0")},
        StoredCase{"SwitchedOffDisablesRadios", "[General]\nBeep_On=0\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=1\n",
                   {false, false, true, false, false}, values("0", "0", "1", "0")},
        StoredCase{"DamagedSwitchGivesAllDefaults", "[General]\nBeep_On=x\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=1\n",
                   {true, true, false, false, true}, values("1", "1", "0", "0")}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SetupDialog, UncheckingGreysRadiosButOkStoresThem)
{
    SettingsFolder folder;
    SoundSettingsDialog dialog(folder.settings());
    dialog.show();
    // The route is picked while the sound is on, because click() does nothing on a disabled
    // button.
    dialog.radioButtonAudio->click();
    dialog.checkBoxAllowSound->click();
    EXPECT_EQ(shownBy(dialog), (Shown{false, false, true, false, false}));
    dialog.checkBoxAllowSound->click();
    EXPECT_EQ(shownBy(dialog), (Shown{true, false, true, false, true}));
    // The third click leaves the switch off, so OK has to store 0 for the switch and still 1 for
    // the greyed audio route.
    dialog.checkBoxAllowSound->click();
    dialog.buttonOk->click();
    EXPECT_EQ(folder.stored(), values("0", "0", "1", "0"));
}

TEST(SetupDialog, EnterOnAnyGroupControlActsAsOk)
{
    for (int i = 0; i < 4; ++i) {
        SettingsFolder folder;
        SoundSettingsDialog dialog(folder.settings());
        dialog.show();
        // WinAPI differs from the speaker default, so the stored values below prove that the key
        // confirmed the change. They also show that Enter on another radio button doesn't select
        // it.
        dialog.radioButtonBeepWinApi->click();
        QWidget* controls[] = {dialog.checkBoxAllowSound, dialog.radioButtonBeep, dialog.radioButtonAudio,
                               dialog.radioButtonBeepWinApi};
        SCOPED_TRACE(controls[i]->objectName().toStdString() + std::to_string(i));
        // Even indexes get the main Return key and odd ones the keypad's Enter, so both keys are
        // covered, though each control sees only one of them.
        QTest::keyClick(controls[i], i % 2 ? Qt::Key_Enter : Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(folder.stored(), values("1", "0", "0", "1"));
    }
}

TEST(SetupDialog, CancelCloseBoxAndEscapeWriteNothing)
{
    const auto changeAndLeave = [](const std::function<void(SoundSettingsDialog&)>& leave) {
        SettingsFolder folder;
        // The value 5 counts as true and ends up as 1, and the missing keys are filled in, so
        // leaving without OK gives 1, 0, 1, 0. Had the clicks below been stored, it would be 0, 0,
        // 0, 1.
        folder.write("[General]\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=5\n");
        SoundSettingsDialog dialog(folder.settings());
        dialog.show();
        dialog.radioButtonBeepWinApi->click();
        // Unchecking comes after the radio click, since it disables the radio buttons.
        dialog.checkBoxAllowSound->click();
        leave(dialog);
        // The file is read while the dialog still exists, so for Escape this is its content with
        // the dialog still open.
        return folder.stored();
    };
    EXPECT_EQ(changeAndLeave([](SoundSettingsDialog& d) { d.buttonCancel->click(); }), values("1", "0", "1", "0"));
    EXPECT_EQ(changeAndLeave([](SoundSettingsDialog& d) { d.close(); }), values("1", "0", "1", "0"));
    EXPECT_EQ(changeAndLeave([](SoundSettingsDialog& d) {
                  QTest::keyClick(d.radioButtonBeepWinApi, Qt::Key_Escape);
                  // Escape doesn't close this dialog, unlike the cancel button and the close box.
                  EXPECT_TRUE(d.isVisible());
              }),
              values("1", "0", "1", "0"));
}

TEST(SetupDialog, OkClosesEvenWhenNothingCanBeWritten)
{
    SettingsFolder folder;
    // Must come before the settings are opened, so that the writing of defaults fails as well.
    folder.makeUnwritable();
    SoundSettingsDialog dialog(folder.settings());
    dialog.show();
    EXPECT_EQ(shownBy(dialog), (Shown{true, true, false, false, true}));
    dialog.radioButtonAudio->click();
    dialog.buttonOk->click();
    EXPECT_FALSE(dialog.isVisible());
    // The choice survives in the dialog's own settings even though the file couldn't take it.
    EXPECT_TRUE(dialog.settings().beepFromAuduo);
}

TEST(SetupDialog, ReadAloudShowsTheStoredModeAndOkStoresOnlyAChange)
{
    // The pointers to members let a row name a button before any dialog exists. A null chosen
    // means OK is pressed without touching the group.
    struct Case {
        const char* stored; // nullptr: absent
        QRadioButton* SoundSettingsDialog::*shown;
        QRadioButton* SoundSettingsDialog::*chosen;
        const char* afterOk; // nullptr: absent
    };
    // An absent value shows as on request and stays absent if nothing is changed. A value outside
    // the known modes, such as 7, shows the same default, and choosing another mode replaces it: 7
    // becomes 0.
    const Case cases[] = {
        {nullptr, &SoundSettingsDialog::radioButtonReadOnRequest, nullptr, nullptr},
        {nullptr, &SoundSettingsDialog::radioButtonReadOnRequest, &SoundSettingsDialog::radioButtonReadOff, "0"},
        {"2", &SoundSettingsDialog::radioButtonReadEveryTask, nullptr, "2"},
        {"0", &SoundSettingsDialog::radioButtonReadOff, &SoundSettingsDialog::radioButtonReadEveryTask, "2"},
        {"7", &SoundSettingsDialog::radioButtonReadOnRequest, &SoundSettingsDialog::radioButtonReadOff, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        SettingsFolder folder;
        if (c.stored)
            folder.write(QByteArray("[General]\nReadAloud=") + c.stored + "\n");
        SoundSettingsDialog dialog(folder.settings());
        dialog.show();
        EXPECT_TRUE((dialog.*c.shown)->isChecked());
        if (c.chosen)
            (dialog.*c.chosen)->click();
        EXPECT_TRUE(dialog.radioButtonBeep->isChecked()) << "the signals' group is a group of its own";
        dialog.buttonOk->click();
        // The word "absent" stands in for a missing key on both sides, so a key written needlessly
        // fails the comparison.
        EXPECT_EQ(folder.stored().value("ReadAloud", "absent"), c.afterOk ? c.afterOk : "absent");
    }

    // Enter on the group's buttons confirms too; Cancel writes nothing.
    SettingsFolder folder;
    SoundSettingsDialog dialog(folder.settings());
    dialog.show();
    dialog.radioButtonReadEveryTask->click();
    QTest::keyClick(dialog.radioButtonReadEveryTask, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(folder.stored().value("ReadAloud"), "2");
    // Opens on the same folder as the dialog before it, so it starts from the stored 2; Cancel
    // must leave that 2 in place although off was clicked.
    SoundSettingsDialog again(folder.settings());
    again.show();
    again.radioButtonReadOff->click();
    again.buttonCancel->click();
    EXPECT_EQ(folder.stored().value("ReadAloud"), "2");
}

// Tab walks the stops as they are drawn, top to bottom: the check box, the
// signals' group on its checked button, OK, Отмена, the reading-aloud group
// below them on its checked button, and round again; Shift+Tab walks back.
TEST(SetupDialog, TabLandsOnEachGroupsCheckedButtonInTheOrderDrawn)
{
    // The stops are given as a function because the widgets exist only once the row's dialog is
    // built.
    struct Case {
        const char* stored;
        // The stops after the check box, back to it.
        std::vector<QWidget*> (*forward)(const SoundSettingsDialog&);
    };
    using D = SoundSettingsDialog;
    const Case cases[] = {
        {"[General]\nBeep_On=1\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=1\nSound_From_WinAPI=0\nReadAloud=2\n",
         [](const D& d) -> std::vector<QWidget*> {
             return {d.radioButtonAudio, d.buttonOk, d.buttonCancel, d.radioButtonReadEveryTask, d.checkBoxAllowSound};
         }},
        {"[General]\nBeep_On=0\nBeep_From_SysSpeaker=1\nBeep_From_Auduo=0\nSound_From_WinAPI=0\nReadAloud=0\n",
         [](const D& d) -> std::vector<QWidget*> {
             // With the sound off the radio buttons are disabled and can't take the focus, so Tab
             // goes from the check box straight to OK.
             return {d.buttonOk, d.buttonCancel, d.radioButtonReadOff, d.checkBoxAllowSound};
         }},
        {"[General]\nBeep_On=1\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=0\nSound_From_WinAPI=0\n",
         [](const D& d) -> std::vector<QWidget*> {
             // When no route is checked, the group is entered on its first button, the speaker.
             return {d.radioButtonBeep, d.buttonOk, d.buttonCancel, d.radioButtonReadOnRequest, d.checkBoxAllowSound};
         }},
    };
    // Labels a widget for failure messages; it accepts null because focusWidget() returns null
    // when nothing has the focus.
    const auto name = [](const QWidget* w) {
        return w ? (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) + " " + w->property("text").toString() : w->objectName()) : QString("none");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SettingsFolder folder;
        folder.write(c.stored);
        SoundSettingsDialog dialog(folder.settings());
        dialog.show();
        dialog.activateWindow();
        // focusWidget() reports a widget only in an active window. The test stops here if
        // activation fails, as the key clicks below would otherwise be sent to null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.checkBoxAllowSound->setFocus();
        const std::vector<QWidget*> stops = c.forward(dialog);
        // Each stop is drawn no higher than the one before it.
        int top = dialog.checkBoxAllowSound->mapTo(&dialog, QPoint()).y();
        // The last stop is left out, being the check box at the top again. Heights are mapped to
        // the dialog because the radio buttons' own are relative to their group: audio is at 15 +
        // 70 = 85, above OK at 160. OK and Cancel share a row, hence "no higher" rather than
        // "lower".
        for (auto it = stops.begin(); it + 1 != stops.end(); ++it) {
            const int y = (*it)->mapTo(&dialog, QPoint()).y();
            EXPECT_GE(y, top) << name(*it).toStdString();
            top = y;
        }
        for (QWidget* stop : stops) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), stop) << name(QApplication::focusWidget()).toStdString();
        }
        // The focus is now on the last stop, so the walk back starts one before it and ends on the
        // first stop after the check box.
        for (auto it = stops.rbegin() + 1; it != stops.rend(); ++it) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(QApplication::focusWidget(), *it) << "back: " << name(QApplication::focusWidget()).toStdString();
        }
    }
}

} // namespace

namespace {

// A value the administrator locked in a system-wide file shows as it is
// there, greyed with the reason, and OK stores nothing of it; the rest of the
// dialog works as without the lock.
TEST(SetupDialog, LockedSettingsShowGreyedAndAreNeverStored)
{
    struct Case {
        const char* name;
        QByteArray system;
        Shown shown;
        bool checkBoxEnabled, readAloudEnabled;
        QRadioButton* SoundSettingsDialog::*readShown;
        Stored afterOk;
    };
    // The [$i] mark locks a key. In the first row the lock shows the sound as off, yet the user's
    // own Beep_On=1 stays in the file. In the second, no route key is added to the user's file at
    // all, while an unlocked route gets its defaults as usual.
    const Case cases[] = {
        {"sound off", "[General]\nBeep_On[$i]=0\n", {false, true, false, false, false}, false, true,
         &SoundSettingsDialog::radioButtonReadOnRequest,
         {{"Beep_On", "1"}, {"Beep_From_SysSpeaker", "1"}, {"Beep_From_Auduo", "0"}, {"Sound_From_WinAPI", "0"}}},
        {"route", "[General]\nBeep_From_SysSpeaker[$i]=0\nBeep_From_Auduo[$i]=1\nSound_From_WinAPI[$i]=0\n",
         {true, false, true, false, false}, true, true, &SoundSettingsDialog::radioButtonReadOnRequest,
         {{"Beep_On", "1"}}},
        {"reading aloud", "[General]\nReadAloud[$i]=2\n", {true, true, false, false, true}, true, false,
         &SoundSettingsDialog::radioButtonReadEveryTask, values("1", "1", "0", "0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        SystemFolders system(1);
        system.write(0, c.system);
        // The user's value contradicts the lock of the first row, which shows that the lock wins
        // on screen and that OK doesn't copy it over the user's value.
        folder.write("[General]\nBeep_On=1\n");
        Settings store(folder.filePath(), system.filePaths());
        SoundSettingsDialog dialog(store);
        dialog.show();
        EXPECT_EQ(shownBy(dialog), c.shown);
        EXPECT_EQ(dialog.checkBoxAllowSound->isEnabled(), c.checkBoxEnabled);
        EXPECT_EQ(dialog.radioButtonReadOff->isEnabled(), c.readAloudEnabled);
        EXPECT_TRUE((dialog.*c.readShown)->isChecked());
        // Picks one widget of the setting this row locks; a row with both other parts enabled is
        // the route row. The cast gives the branches a common type, as a check box and a radio
        // button pointer have none.
        QWidget* const locked = !c.checkBoxEnabled ? static_cast<QWidget*>(dialog.checkBoxAllowSound)
                                : !c.readAloudEnabled ? dialog.radioButtonReadOff
                                                      : dialog.radioButtonBeep;
        EXPECT_FALSE(locked->toolTip().isEmpty());
        // Unchecking and checking the switch again leaves a locked route greyed.
        if (c.checkBoxEnabled) {
            // The switch is on in the rows that get here, so two clicks bring it back on. The
            // radio buttons must then be enabled again, except where the route is locked.
            dialog.checkBoxAllowSound->click();
            dialog.checkBoxAllowSound->click();
            EXPECT_EQ(dialog.radioButtonBeep->isEnabled(), c.shown.enabled);
        }
        dialog.buttonOk->click();
        EXPECT_EQ(folder.stored(), c.afterOk);
    }
}

} // namespace
