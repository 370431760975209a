/*
 * Shows one traffic controller's signal at a time, with a card for the pedestrian and one for the
 * driver, and a row of tabs to choose from. The constructor builds the widgets once, prepareScreen
 * places them for the current layout, and showSignal fills them for the signal in shown_. A click
 * on a tab or on the back picture is turned into the matching key, so mouse and keyboard share the
 * same meanings, which command carries out. keyArrived is concerned only with reading aloud.
 */
#include "shell/LearnScreen.h"

#include "shell/LearnSignals.h"
#include "sound/Speaker.h"
#include "toolkit/AccessibleControl.h"
#include "toolkit/ButtonFaces.h"
#include "toolkit/ClickablePicture.h"
#include "toolkit/PictureButton.h"
#include "toolkit/PicturePrefetch.h"
#include "toolkit/PictureView.h"
#include "toolkit/ScreenHost.h"
#include "toolkit/ScreenLayout.h"
#include "toolkit/ScreenStyle.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace dorvela {

namespace {

// Colours: white and the light yellow tab on the navy of the screens'
// panels, the cards' dark navy text on white; every text at least 4.5:1
// against its ground.
const QColor kBackdrop(0x23, 0x46, 0x6A);
const QColor kCardText(0x16, 0x30, 0x4D);
const char* const kTabStyle = "QLabel { background: %1; border-radius: %2px; }";
const QString kTabShown = QStringLiteral("#FFEC8B");
const QString kTabOther = QStringLiteral("#3A678A");

// Character heights of the texts in design pixels.
constexpr int kTitleHeight = 26;
constexpr int kTabHeight = 16;
constexpr int kHeadingHeight = 22;
constexpr int kCaptionHeight = 18;
constexpr int kTextHeight = 18;
constexpr int kHintHeight = 13;

// A label; with a role, named for a screen reader before anything asks
// for its interface (Qt keeps the first it makes).
QLabel* newLabel(QWidget* parent, const QString& name, const QColor& colour, bool wrap = false,
                 QAccessible::Role role = QAccessible::NoRole, const QString& accessibleName = {},
                 bool nameOnly = false)
{
    auto* label = new QLabel(parent);
    if (role != QAccessible::NoRole)
        setAccessible(label, role, accessibleName, nameOnly);
    label->setObjectName(name);
    // Fixed as plain text, since a label otherwise guesses whether its text is markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setAlignment(wrap ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
    setTextColour(label, colour);
    return label;
}

} // namespace

LearnScreen::LearnScreen(ScreenHost& screenHost, QObject* parent)
    : Screen(screenHost, QStringLiteral("learnPage"), parent)
{
    // Created from the bottom up: a later sibling lies above an earlier one.
    QWidget* learnPage = page();
    backdrop_ = new QWidget(learnPage);
    backdrop_->setObjectName(QStringLiteral("backdrop"));
    backdrop_->setAutoFillBackground(true);
    setFillColour(backdrop_, kBackdrop);
    titleLabel_ = newLabel(learnPage, QStringLiteral("titleLabel"), Qt::white, false, QAccessible::StaticText);
    titleLabel_->setText(tr("Сигналы регулировщика"));
    for (int n = 1; n <= LearnSignals::Count; ++n) {
        QLabel* tab = newLabel(learnPage, QStringLiteral("signalTab%1").arg(n), Qt::white, false, QAccessible::Button,
                               LearnSignals::tabName(n), true);
        // Replaces the left alignment that newLabel gives a label without wrapping.
        tab->setAlignment(Qt::AlignCenter);
        tab->setText(LearnSignals::all().at(size_t(n - 1)).tab);
        tab->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal; eventFilter makes one out of the mouse release.
        tab->installEventFilter(this);
        tabs_[size_t(n - 1)] = tab;
    }
    headingLabel_ = newLabel(learnPage, QStringLiteral("headingLabel"), Qt::white);
    const std::array<QString, 2> who{tr("Пешеход"), tr("Водитель")};
    for (size_t i = 0; i < 2; ++i) {
        cards_[i] = new QWidget(learnPage);
        // The name is more than a label: prepareScreen builds the card's style selector from it,
        // and the caption's name is derived from it.
        cards_[i]->setObjectName(i == 0 ? QStringLiteral("walkerCard") : QStringLiteral("driverCard"));
        // Lets a plain QWidget paint the ground that the style sheet in prepareScreen gives it.
        cards_[i]->setAttribute(Qt::WA_StyledBackground);
        captions_[i] = newLabel(cards_[i], cards_[i]->objectName() + QStringLiteral("Caption"), kCardText);
        captions_[i]->setText(who[i]);
        pictures_[i] = new PictureView(cards_[i], i == 0 ? QStringLiteral("walkerPicture") : QStringLiteral("driverPicture"));
        // Read as "Пешеход: <what the signal allows>".
        texts_[i] = newLabel(cards_[i], i == 0 ? QStringLiteral("walkerText") : QStringLiteral("driverText"), kCardText,
                             true, QAccessible::StaticText, who[i]);
        // Lets the text take the keyboard focus, so that browse() can stop on it and a screen
        // reader reads it.
        texts_[i]->setFocusPolicy(Qt::StrongFocus);
    }
    hintLabel_ = newLabel(learnPage, QStringLiteral("hintLabel"), Qt::white, true);
    hintLabel_->setText(tr("Другой сигнал: 1, 2, 3, 4 или стрелки."));
    backPicture_ = new ClickablePicture(learnPage, QStringLiteral("backPicture"));
    setAccessible(backPicture_, QAccessible::Button, tr("В меню"));
    // Made before the button, which is given a reference to these faces.
    backFaces_ = std::make_unique<FileButtonFaces>(
        *backPicture_, pictures(),
        std::array{QStringLiteral("BtnBackDefault.BPF"), QStringLiteral("BtnBackHover.BPF"),
                   QStringLiteral("BtnBackPressed.BPF")});
    backButton_ = std::make_unique<PictureButton>(*backFaces_, ReleaseRule::WhenArmed,
                                                  [this] { click(Qt::Key_Escape); });
    attachPictureButton(*backPicture_, *backButton_);
    // Fills texts and tabs only: prepared_ is still false, so no picture is loaded. prepareScreen
    // calls showSignal again with the real scale.
    showSignal(1);
}

LearnScreen::~LearnScreen() = default;

// The pictures of the first view: the signal the constructor opens with and the back button at
// rest. Keep the list in step with showSignal(1) and with the load in prepareScreen.
QList<PrefetchFile> LearnScreen::pictureFiles()
{
    const LearnSignal& first = LearnSignals::all().front();
    return {
        {first.walkerPicture, PrefetchUse::ImageControl},
        {first.driverPicture, PrefetchUse::ImageControl},
        {QStringLiteral("BtnBackDefault.BPF"), PrefetchUse::ImageControl},
    };
}

// Positions are design pixels put through scaled() and moved by the design area's corner (x0, y0).
// Children of a card are placed relative to the card and so go without that corner.
void LearnScreen::prepareScreen()
{
    const ScreenLayout& l = layout();
    const int x0 = l.designX();
    const int y0 = l.designY();
    // Covers the whole monitor, not just the design area, so no strip beside the area is left
    // bare.
    backdrop_->setGeometry(0, 0, l.monitorWidth, l.monitorHeight);

    // The minus stands outside scaled(), so a positive height is scaled and only the result is
    // negated.
    titleLabel_->setFont(readingFont(-scaled(kTitleHeight)));
    titleLabel_->setGeometry(x0 + scaled(16), y0 + scaled(8), scaled(768), scaled(40));
    const int tabWidth = scaled(188);
    for (int n = 1; n <= LearnSignals::Count; ++n) {
        QLabel* tab = tabs_[size_t(n - 1)];
        tab->setFont(readingFont(-scaled(kTabHeight)));
        // Tabs are 194 apart and 188 wide, which leaves gaps of 6: tab 1 starts at 16, tab 4 at 16
        // + 3 * 194 = 598.
        tab->setGeometry(x0 + scaled(16 + (n - 1) * 194), y0 + scaled(52), tabWidth, scaled(38));
    }
    headingLabel_->setFont(readingFont(-scaled(kHeadingHeight)));
    headingLabel_->setGeometry(x0 + scaled(16), y0 + scaled(96), scaled(768), scaled(34));

    for (size_t i = 0; i < 2; ++i) {
        QWidget* card = cards_[i];
        // The cards start at 16 and 408; with a width of 376 that leaves 16 between them and ends
        // the second at 784.
        card->setGeometry(x0 + scaled(16 + int(i) * 392), y0 + scaled(134), scaled(376), scaled(388));
        // The radius depends on the scale, so the sheet is set anew for each layout. The "#name"
        // selector keeps the white ground and round corners to the card itself, away from the
        // labels inside it.
        card->setStyleSheet(QStringLiteral("#%1 { background: #FFFFFF; border-radius: %2px; }")
                                .arg(card->objectName())
                                .arg(scaled(12)));
        captions_[i]->setFont(readingFont(-scaled(kCaptionHeight)));
        captions_[i]->setGeometry(scaled(12), scaled(4), scaled(352), scaled(30));
        pictures_[i]->move(scaled(2), scaled(36));
        texts_[i]->setFont(readingFont(-scaled(kTextHeight)));
        texts_[i]->setGeometry(scaled(12), scaled(228), scaled(352), scaled(156));
    }
    hintLabel_->setFont(readingFont(-scaled(kHintHeight)));
    hintLabel_->setGeometry(x0 + scaled(290), y0 + scaled(536), scaled(494), scaled(56));

    pictures().load(*backPicture_, QStringLiteral("BtnBackDefault.BPF"), PictureFailure::Report);
    backPicture_->move(x0 + scaled(14), y0 + scaled(528));
    // Must be set before showSignal, which otherwise skips the pictures. Passing shown_ keeps the
    // chosen signal when the page is laid out again.
    prepared_ = true;
    showSignal(shown_);
}

// The one place that changes shown_; tabs, heading, texts and pictures all follow from it here. A
// number out of range is clamped, so 0 shows signal 1 and the table lookup stays inside its
// bounds.
void LearnScreen::showSignal(int n)
{
    shown_ = std::clamp(n, 1, LearnSignals::Count);
    const LearnSignal& s = LearnSignals::all().at(size_t(shown_ - 1));
    const int radius = scaled(10);
    for (int t = 1; t <= LearnSignals::Count; ++t) {
        QLabel* tab = tabs_[size_t(t - 1)];
        const bool on = t == shown_;
        tab->setStyleSheet(QString::fromLatin1(kTabStyle).arg(on ? kTabShown : kTabOther).arg(radius));
        setTextColour(tab, on ? kCardText : QColor(Qt::white));
        // Tells a screen reader what the colours tell the eye.
        setAccessibleSelected(tab, on);
    }
    headingLabel_->setText(s.heading);
    texts_[0]->setText(s.walker);
    texts_[1]->setText(s.driver);
    // Until the page is prepared the pictures wait for the layout's tier.
    if (prepared_) {
        pictures().load(*pictures_[0], s.walkerPicture, PictureFailure::Report);
        pictures().load(*pictures_[1], s.driverPicture, PictureFailure::Report);
    }
}

void LearnScreen::setReadAloud(ReadAloud mode, Speaker* speaker)
{
    // Without a speaker the mode is forced to Off, so the hint never offers a key that could not
    // read.
    readAloud_ = speaker ? mode : ReadAloud::Off;
    speaker_ = speaker;
    // The key is named only where it reads.
    hintLabel_->setText(readAloud_ == ReadAloud::Off
                            ? tr("Другой сигнал: 1, 2, 3, 4 или стрелки.")
                            : tr("Другой сигнал: 1, 2, 3, 4 или стрелки.\nF2 — прочитать вслух."));
}

bool LearnScreen::flashing() const
{
    return backButton_->flashing();
}

void LearnScreen::keyArrived(QKeyCombination key)
{
    // Any key but the reading one silences the speech, so the voice does not go on about a signal
    // the user is leaving. The reading key itself does the same when the mode is Off.
    if (speaker_ && key.key() == readAloudKey() && readAloud_ != ReadAloud::Off)
        speaker_->say(LearnSignals::speech(shown_));
    else if (speaker_)
        speaker_->stop();
}

void LearnScreen::command(QKeyCombination key, bool flash)
{
    // Keys with Ctrl, Alt, Shift or the like are left alone. The keypad flag is let through, so
    // the digits there choose signals too.
    if (key.keyboardModifiers() & ~Qt::KeypadModifier)
        return;
    const int k = key.key();
    if (k == Qt::Key_Escape) {
        returnToMenu(flash);
    } else if (k >= Qt::Key_1 && k < Qt::Key_1 + LearnSignals::Count) {
        showSignal(k - Qt::Key_1 + 1);
        focusControl(tabs_[size_t(shown_ - 1)]);
    } else if (k == Qt::Key_Left || k == Qt::Key_Right) {
        // Counts from zero and wraps. With four signals, Left on 1 gives (0 + 3) % 4 + 1 = 4 and
        // Right on 4 gives (3 + 1) % 4 + 1 = 1. Left adds Count - 1 rather than subtracting 1,
        // because % of a negative number is negative in C++.
        showSignal((shown_ - 1 + (k == Qt::Key_Right ? 1 : LearnSignals::Count - 1)) % LearnSignals::Count + 1);
        focusControl(tabs_[size_t(shown_ - 1)]);
    } else if (k == Qt::Key_Up || k == Qt::Key_Down) {
        browse(k == Qt::Key_Up ? -1 : 1);
    }
}

void LearnScreen::returnToMenu(bool flash)
{
    // Captures only this, so it stays usable after returnToMenu has returned. The speech stops and
    // the callback runs before the menu page is shown.
    const auto back = [this] {
        if (speaker_)
            speaker_->stop();
        if (onReturnToMenu)
            onReturnToMenu();
        host().showPage(host().screenPage(ScreenId::Menu));
    };
    if (flash)
        backButton_->flash(back);
    else
        back();
}

void LearnScreen::browse(int step)
{
    // Only the shown signal's tab is a stop; the others are reached with the digits, Left and
    // Right.
    const QList<QWidget*> stops{tabs_[size_t(shown_ - 1)], texts_[0], texts_[1], backPicture_};
    // Asks the window, which remembers its focus widget even while it is not the active one.
    qsizetype at = stops.indexOf(page()->window()->focusWidget());
    // From outside the list, Down starts at the first stop and Up at the last. Otherwise it goes
    // round: from stop 3, Down gives (3 + 1 + 4) % 4 = 0; from stop 0, Up gives (0 - 1 + 4) % 4 =
    // 3.
    at = at < 0 ? (step > 0 ? 0 : stops.size() - 1) : (at + step + stops.size()) % stops.size();
    stops.at(at)->setFocus(Qt::OtherFocusReason);
}

void LearnScreen::pageShown()
{
    // Starts on a widget that browse() knows, so the first Down goes to the pedestrian's text.
    focusControl(tabs_[size_t(shown_ - 1)]);
}

bool LearnScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int n = 1; n <= LearnSignals::Count; ++n) {
            if (watched == tabs_[size_t(n - 1)]) {
                // Tab 3 becomes Key_3. Going through click() and not straight to showSignal gives
                // the mouse the same path as the back button.
                click(Qt::Key(Qt::Key_1 + n - 1));
                return true;
            }
        }
    }
    return Screen::eventFilter(watched, event);
}

} // namespace dorvela
