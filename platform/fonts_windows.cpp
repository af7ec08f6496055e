#include "platform/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace platform {

namespace {
// The faces the program carries (see the Windows build), and the one that
// answers for the labels' "Times".
const QString kFontsFolder = QStringLiteral("fonts");
const QString kTimesFace = QStringLiteral("Nimbus Roman");
} // namespace

void useFiguresFonts(std::string_view labelFamily)
{
    const QDir folder(QCoreApplication::applicationDirPath() + QLatin1Char('/') + kFontsFolder);
    const QStringList files =
        folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString &file : files)
        QFontDatabase::addApplicationFont(folder.filePath(file));
    // Windows knows "Times" only as another name for Times New Roman; the
    // labels' family leads instead to the face Linux draws "Times" in, so
    // that labels and figures have the same letters and line heights on
    // both.
    QFont::insertSubstitution(QString::fromUtf8(labelFamily.data(), qsizetype(labelFamily.size())),
                              kTimesFace);
}

} // namespace platform
