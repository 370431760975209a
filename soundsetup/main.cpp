#include "soundsetup/Main_U.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TFrmSetupBeep dialog;
    dialog.show();
    app.exec();
    return 0;
}
