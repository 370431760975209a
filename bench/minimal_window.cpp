// The least a Qt Widgets program does to show a picture full screen: decode
// one PNG file, map a borderless full-screen window on the primary monitor
// and paint the picture in it. The yardstick of the start-up and memory
// figures of the quiz (bench/startup_time.sh, bench/ticket_memory.sh).
//
//   bench_minimal_window PICTURE.png
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>


namespace {

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QImage image)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
        , image_(std::move(image))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull())
        return 1;
    PictureWindow window(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.setWindowState(Qt::WindowFullScreen);
    window.show();
    return app.exec();
}
