// Entry point of the tests without widgets: private settings folders, then
// GoogleTest.
#include "TestFolders.h"

#include <gtest/gtest.h>


int main(int argc, char** argv)
{
    const dorvela::TestFolders folders;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
