#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv); // arguments beyond Qt's own are ignored
    MainWindow mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
