#include "mainwindow.h"
#include "memorytuning.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    keepFreedMemoryForReuse();
    QApplication app(argc, argv); // arguments beyond Qt's own are ignored
    // Ties the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("blgrowth"));
    MainWindow mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
