#include "cli/runcommandline.h"
#include "figurelook.h"
#include "fonts.h"
#include "mainwindow.h"
#include "memorytuning.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Any argument at all asks for the command line: results on standard
    // output, no window. Qt's own start-up options are not taken, so that a
    // mistyped command line cannot open a window.
    if (argc > 1)
        return cli::runCommandLine(argc, argv);

    keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    useFiguresFonts(look::labelFamily);
    // Ties the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("blgrowth"));
    MainWindow mainWindow;
    mainWindow.show();
    return QApplication::exec();
}
