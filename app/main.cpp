#include "app/mainwindow.h"
#include "app/windowfit.h"
#include "cli/runcommandline.h"
#include "platform/fonts.h"
#include "platform/memorytuning.h"
#include "results/figure/figurelook.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Any argument at all asks for the command line: results on standard
    // output, no window. Qt's own start-up options are not taken, so that a
    // mistyped command line cannot open a window.
    if (argc > 1)
        return cli::runCommandLine(argc, argv);

    platform::keepFreedMemoryForReuse();
    QApplication application(argc, argv);
    platform::useFiguresFonts(results::figure::look::labelFamily);
    // Ties the window to the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("blgrowth"));
    app::MainWindow mainWindow;
    // On a screen smaller than the window, within the screen, at a scale.
    app::showWithinScreen(mainWindow);
    return QApplication::exec();
}
