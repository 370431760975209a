// Entry point of the widget tests: private settings folders, one
// QApplication on Qt's offscreen platform for the whole run, then GoogleTest.
#include "TestFolders.h"

#include <QApplication>
#include <gtest/gtest.h>


int main(int argc, char** argv)
{
    const dorvela::TestFolders folders;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
