// soundsetup's window decoration on Wayland compositors that leave the frame
// to the client (Weston, GNOME's mutter): a caption with the window's title
// and a close button, in the dialog's own classic look. Qt's stock
// decoration draws minimise and maximise buttons whatever the window's flags
// say; this one draws only what the flags ask for and never those two, which
// a fixed-size dialog has no use for. Where the compositor draws the frame
// itself, Qt asks no plugin for one.

#include "soundsetup/decoration/WaylandDecorationApi.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QWindow>

namespace {

Q_LOGGING_CATEGORY(lcDecoration, "dorvela.decoration", QtWarningMsg)

using QtWaylandClient::QWaylandAbstractDecoration;
using QtWaylandClient::QWaylandInputDevice;

constexpr int kBorder = 3;
constexpr int kCaption = 18;
constexpr QSize kButton(16, 14);

const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDarkShadow(0x40, 0x40, 0x40);
const QColor kCaptionColour(0x00, 0x00, 0x80);

// The frame and the button take the dialog's own face colour.
QColor faceColour()
{
    return QGuiApplication::palette().color(QPalette::Window);
}

QFont captionFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

class TitleBarDecoration : public QWaylandAbstractDecoration
{
public:
    QMargins margins(MarginsType type = Full) const override
    {
        if (type == ShadowsOnly)
            return {};
        return {kBorder, kBorder + kCaption, kBorder, kBorder};
    }

    bool handleMouse(QWaylandInputDevice* input, const QPointF& local, const QPointF&, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers) override
    {
        if (local.y() < margins().top()) {
            if (onCloseButton(local)) {
                if (isLeftClicked(buttons))
                    m_closePressed = true;
                else if (isLeftReleased(buttons) && m_closePressed)
                    closeWindow();
            } else {
                startMove(input, buttons);
            }
        }
        if (!(buttons & Qt::LeftButton))
            m_closePressed = false;
        setMouseButtons(buttons);
        return !contentRect().contains(local.toPoint());
    }

    bool handleTouch(QWaylandInputDevice* input, const QPointF& local, const QPointF&, QEventPoint::State state,
                     Qt::KeyboardModifiers) override
    {
        if (state != QEventPoint::Pressed || local.y() >= margins().top())
            return false;
        if (onCloseButton(local))
            closeWindow();
        else
            startMove(input, Qt::LeftButton);
        return true;
    }

protected:
    void paint(QPaintDevice* device) override
    {
        const QRect frame = frameRect();
        QPainter p(device);
        p.setClipRegion(QRegion(frame) - contentRect());
        p.fillRect(frame, faceColour());
        p.setPen(kDarkShadow);
        p.drawRect(frame.adjusted(0, 0, -1, -1));
        const QRect caption = captionRect();
        p.fillRect(caption, kCaptionColour);
        QStringList drawn;
        if (titleShown()) {
            const QRect text = caption.adjusted(3, 0, -(kButton.width() + 4), 0);
            const QFont font = captionFont();
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetrics(font).elidedText(window()->title(), Qt::ElideRight, text.width()));
            drawn << QStringLiteral("title");
        }
        if (closeShown()) {
            paintCloseButton(p, closeButtonRect());
            drawn << QStringLiteral("close");
        }
        qCDebug(lcDecoration).noquote() << "caption of" << window()->title() << "with" << drawn.join(u' ')
                                        << "at" << caption.width() << "x" << caption.height();
    }

private:
    QRect frameRect() const { return {QPoint(), window()->frameGeometry().size()}; }
    QRect contentRect() const { return frameRect().marginsRemoved(margins()); }
    QRect captionRect() const { return {kBorder, kBorder, frameRect().width() - 2 * kBorder, kCaption}; }

    QRect closeButtonRect() const
    {
        const QRect caption = captionRect();
        return {QPoint(caption.right() - kButton.width(), caption.top() + (kCaption - kButton.height()) / 2), kButton};
    }

    // Without CustomizeWindowHint the window keeps the default title and
    // close button; with it, only the hints it names.
    bool hinted(Qt::WindowType hint) const
    {
        const Qt::WindowFlags flags = window()->flags();
        return !(flags & Qt::CustomizeWindowHint) || (flags & hint);
    }
    bool titleShown() const { return hinted(Qt::WindowTitleHint); }
    bool closeShown() const { return hinted(Qt::WindowCloseButtonHint); }
    bool onCloseButton(const QPointF& local) const
    {
        return closeShown() && closeButtonRect().contains(local.toPoint());
    }

    // The window may go away with its close event, and this decoration with
    // it, so the event is sent once the input event has been handled. (A
    // single shot at &QWindow::close never closed the dialog under Qt 6.4.)
    void closeWindow()
    {
        QTimer::singleShot(0, window(), [w = window()] { w->close(); });
    }

    static void paintCloseButton(QPainter& p, const QRect& r)
    {
        p.fillRect(r, faceColour());
        p.setPen(Qt::white);
        p.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
        p.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
        p.setPen(kShadow);
        p.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() - QPoint(1, 1));
        p.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() - QPoint(1, 1));
        p.setPen(Qt::black);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        // The cross: two strokes of two pixels, 8 by 7.
        const QPoint c = r.center();
        for (int dx : {0, 1}) {
            p.drawLine(c + QPoint(-4 + dx, -3), c + QPoint(2 + dx, 3));
            p.drawLine(c + QPoint(2 + dx, -3), c + QPoint(-4 + dx, 3));
        }
    }

    bool m_closePressed = false;
};

} // namespace

class TitleBarDecorationPlugin : public QtWaylandClient::QWaylandDecorationPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "dorvela.json")
public:
    QWaylandAbstractDecoration* create(const QString&, const QStringList&) override
    {
        return new TitleBarDecoration;
    }
};

#include "TitleBarDecoration.moc"
