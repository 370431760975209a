#include "soundsetup/Main_U.h"
#include "soundsetup/SetupSettings.h"

#include "sound/SettingsFolder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What the dialog shows: the check box, the three radio buttons, and whether
// the radio buttons are enabled.
struct Shown {
    bool on, speaker, audio, winApi, enabled;
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(const TFrmSetupBeep& d)
{
    return {d.CheckBox_AllowSound->isChecked(), d.RadioButton_Beep->isChecked(), d.RadioButton_Audio->isChecked(),
            d.RadioButton_BeepWinAPI->isChecked(), d.RadioButton_Beep->isEnabled()};
}

Stored Values(const char* on, const char* speaker, const char* audio, const char* winApi)
{
    return {{"Beep_On", on}, {"Beep_From_SysSpeaker", speaker}, {"Beep_From_Auduo", audio}, {"Sound_From_WinAPI", winApi}};
}

TEST(SetupDialog, FirstRunShowsSpeakerAndHasAlreadyWrittenDefaults)
{
    SettingsFolder folder;
    TFrmSetupBeep dialog;
    EXPECT_EQ(ShownBy(dialog), (Shown{true, true, false, false, true}));
    EXPECT_EQ(folder.Stored(), Values("1", "1", "0", "0"));
}

TEST(SetupDialog, LayoutAndCaptions)
{
    SettingsFolder folder;
    TFrmSetupBeep dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Настройка звуковых сигналов"));
    // The client area of the sound controls, widened on both sides so that
    // the title fits, and below it the reading-aloud group.
    EXPECT_EQ(dialog.size(), QSize(TFrmSetupBeep::Width, TFrmSetupBeep::Height));
    EXPECT_GE(TFrmSetupBeep::Width, 360);
    const int x = (TFrmSetupBeep::Width - 281) / 2;
    EXPECT_GE(dialog.GB_ReadAloud->y(), dialog.Button_OK->geometry().bottom());
    EXPECT_LE(dialog.GB_ReadAloud->geometry().bottom(), TFrmSetupBeep::Height - 8);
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
        {dialog.GB1, &dialog, {x + 19, 15, 241, 129}, " Звуковые сигналы программы ", true},
        {dialog.CheckBox_AllowSound, dialog.GB1, {24, 24, 185, 17}, "Разрешить звуковые сигналы", false},
        {dialog.RadioButton_Beep, dialog.GB1, {40, 48, 161, 17}, "через системный динамик", false},
        {dialog.RadioButton_Audio, dialog.GB1, {40, 70, 137, 17}, "через аудио систему", false},
        {dialog.RadioButton_BeepWinAPI, dialog.GB1, {40, 92, 175, 17}, "звуки WinAPI (NT-платформа)", false},
        {dialog.Button_OK, &dialog, {x + 90, 160, 81, 25}, "OK", true},
        {dialog.Button_Cancel, &dialog, {x + 178, 160, 81, 25}, "Отмена", true},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(c.widget->parentWidget(), c.parent);
        EXPECT_EQ(c.widget->geometry(), c.geometry);
        EXPECT_EQ(c.widget->font().bold(), c.bold);
        EXPECT_EQ(c.widget->font().pixelSize(), 11);
        const auto* box = qobject_cast<QGroupBox*>(c.widget);
        const auto* button = qobject_cast<QAbstractButton*>(c.widget);
        EXPECT_EQ(box ? box->title() : button->text(), c.caption);
    }
    EXPECT_EQ(dialog.GB1->palette().color(QPalette::WindowText), dialog.palette().color(QPalette::Link));
    EXPECT_EQ(dialog.CheckBox_AllowSound->palette().color(QPalette::WindowText),
              dialog.palette().color(QPalette::WindowText));
}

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
    folder.Write(c.ini);
    TFrmSetupBeep dialog;
    dialog.show();
    EXPECT_EQ(ShownBy(dialog), c.shown);
    dialog.Button_OK->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(folder.Stored(), c.afterOk);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupDialogStored,
    ::testing::Values(
        StoredCase{"LastTrueRouteWins", "[General]\nBeep_From_SysSpeaker=1\nSound_From_WinAPI=1\n",
                   {true, false, false, true, true}, Values("1", "0", "0", "1")},
        StoredCase{"SpeakerAndAudioShowAudio", "[General]\nBeep_From_SysSpeaker=1\nBeep_From_Auduo=1\n",
                   {true, false, true, false, true}, Values("1", "0", "1", "0")},
        StoredCase{"NoRouteShowsNoneChecked",
                   "[General]\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=0\nSound_From_WinAPI=0\n",
                   {true, false, false, false, true}, Values("1", "0", "0", "0")},
        StoredCase{"SwitchedOffDisablesRadios", "[General]\nBeep_On=0\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=1\n",
                   {false, false, true, false, false}, Values("0", "0", "1", "0")},
        StoredCase{"DamagedSwitchGivesAllDefaults", "[General]\nBeep_On=x\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=1\n",
                   {true, true, false, false, true}, Values("1", "1", "0", "0")}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SetupDialog, UncheckingGreysRadiosButOkStoresThem)
{
    SettingsFolder folder;
    TFrmSetupBeep dialog;
    dialog.show();
    dialog.RadioButton_Audio->click();
    dialog.CheckBox_AllowSound->click();
    EXPECT_EQ(ShownBy(dialog), (Shown{false, false, true, false, false}));
    dialog.CheckBox_AllowSound->click();
    EXPECT_EQ(ShownBy(dialog), (Shown{true, false, true, false, true}));
    dialog.CheckBox_AllowSound->click();
    dialog.Button_OK->click();
    EXPECT_EQ(folder.Stored(), Values("0", "0", "1", "0"));
}

TEST(SetupDialog, EnterOnAnyGroupControlActsAsOk)
{
    for (int i = 0; i < 4; ++i) {
        SettingsFolder folder;
        TFrmSetupBeep dialog;
        dialog.show();
        dialog.RadioButton_BeepWinAPI->click();
        QWidget* controls[] = {dialog.CheckBox_AllowSound, dialog.RadioButton_Beep, dialog.RadioButton_Audio,
                               dialog.RadioButton_BeepWinAPI};
        SCOPED_TRACE(controls[i]->objectName().toStdString() + std::to_string(i));
        QTest::keyClick(controls[i], i % 2 ? Qt::Key_Enter : Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(folder.Stored(), Values("1", "0", "0", "1"));
    }
}

TEST(SetupDialog, CancelCloseBoxAndEscapeWriteNothing)
{
    const auto changeAndLeave = [](const std::function<void(TFrmSetupBeep&)>& leave) {
        SettingsFolder folder;
        folder.Write("[General]\nBeep_From_SysSpeaker=0\nBeep_From_Auduo=5\n");
        TFrmSetupBeep dialog;
        dialog.show();
        dialog.RadioButton_BeepWinAPI->click();
        dialog.CheckBox_AllowSound->click();
        leave(dialog);
        return folder.Stored();
    };
    EXPECT_EQ(changeAndLeave([](TFrmSetupBeep& d) { d.Button_Cancel->click(); }), Values("1", "0", "1", "0"));
    EXPECT_EQ(changeAndLeave([](TFrmSetupBeep& d) { d.close(); }), Values("1", "0", "1", "0"));
    EXPECT_EQ(changeAndLeave([](TFrmSetupBeep& d) {
                  QTest::keyClick(d.RadioButton_BeepWinAPI, Qt::Key_Escape);
                  EXPECT_TRUE(d.isVisible());
              }),
              Values("1", "0", "1", "0"));
}

TEST(SetupDialog, OkClosesEvenWhenNothingCanBeWritten)
{
    SettingsFolder folder;
    folder.MakeUnwritable();
    TFrmSetupBeep dialog;
    dialog.show();
    EXPECT_EQ(ShownBy(dialog), (Shown{true, true, false, false, true}));
    dialog.RadioButton_Audio->click();
    dialog.Button_OK->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(Beep_From_Auduo);
}

TEST(SetupDialog, ReadAloudShowsTheStoredModeAndOkStoresOnlyAChange)
{
    struct Case {
        const char* stored; // nullptr: absent
        QRadioButton* TFrmSetupBeep::*shown;
        QRadioButton* TFrmSetupBeep::*chosen;
        const char* afterOk; // nullptr: absent
    };
    const Case cases[] = {
        {nullptr, &TFrmSetupBeep::RadioButton_ReadOnRequest, nullptr, nullptr},
        {nullptr, &TFrmSetupBeep::RadioButton_ReadOnRequest, &TFrmSetupBeep::RadioButton_ReadOff, "0"},
        {"2", &TFrmSetupBeep::RadioButton_ReadEveryTask, nullptr, "2"},
        {"0", &TFrmSetupBeep::RadioButton_ReadOff, &TFrmSetupBeep::RadioButton_ReadEveryTask, "2"},
        {"7", &TFrmSetupBeep::RadioButton_ReadOnRequest, &TFrmSetupBeep::RadioButton_ReadOff, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        SettingsFolder folder;
        if (c.stored)
            folder.Write(QByteArray("[General]\nReadAloud=") + c.stored + "\n");
        TFrmSetupBeep dialog;
        dialog.show();
        EXPECT_TRUE((dialog.*c.shown)->isChecked());
        if (c.chosen)
            (dialog.*c.chosen)->click();
        EXPECT_TRUE(dialog.RadioButton_Beep->isChecked()) << "the signals' group is a group of its own";
        dialog.Button_OK->click();
        EXPECT_EQ(folder.Stored().value("ReadAloud", "absent"), c.afterOk ? c.afterOk : "absent");
    }

    // Enter on the group's buttons confirms too; Cancel writes nothing.
    SettingsFolder folder;
    TFrmSetupBeep dialog;
    dialog.show();
    dialog.RadioButton_ReadEveryTask->click();
    QTest::keyClick(dialog.RadioButton_ReadEveryTask, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(folder.Stored().value("ReadAloud"), "2");
    TFrmSetupBeep again;
    again.show();
    again.RadioButton_ReadOff->click();
    again.Button_Cancel->click();
    EXPECT_EQ(folder.Stored().value("ReadAloud"), "2");
}

} // namespace
