#include "fileoutput.h"

#include <QFile>
#include <QSaveFile>

std::optional<std::string> saveFile(const std::string &path, const std::string &bytes)
{
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    // Unbuffered: every failed write shows at once. A buffered one that
    // fails when the buffer is flushed goes unnoticed by commit() (Qt 6.4),
    // which would then put a cut-off file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString().toStdString();
    qint64 written = 0;
    const auto size = qint64(bytes.size());
    while (written < size) {
        const qint64 n = file.write(bytes.data() + written, size - written);
        if (n <= 0) {
            // The reason, before cancelling replaces it with its own.
            std::string reason = file.errorString().toStdString();
            file.cancelWriting();
            return reason;
        }
        written += n;
    }
    if (!file.commit())
        return file.errorString().toStdString();
    return std::nullopt;
}
