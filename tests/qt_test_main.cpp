// Runs GoogleTest inside a QApplication on the offscreen platform, so widget
// tests need no display.
#include "tests/support/headless.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace tests::support;

int main(int argc, char *argv[])
{
    prepareHeadlessEnvironment();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
