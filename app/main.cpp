#include "mainwindow.h"
#include "memorytuning.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    keepFreedMemoryForReuse();
    QApplication app(argc, argv); // arguments beyond Qt's own are ignored
    MainWindow mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
