#include "datafiles.h"

#include <QProcess>

#include <charconv>
#include <string>

std::optional<double> readDouble(const QString &field)
{
    const std::string text = field.toStdString();
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<QStringList> readCsv(const QByteArray &data)
{
    std::vector<QStringList> records;
    for (const QByteArray &line : data.split('\n')) {
        if (line.isEmpty())
            continue;
        const QString record = QString::fromUtf8(line.endsWith('\r') ? line.chopped(1) : line);
        QStringList fields;
        QString field;
        bool quoted = false;
        for (qsizetype i = 0; i < record.size(); ++i) {
            const QChar c = record[i];
            if (quoted) {
                if (c == QLatin1Char('"') && i + 1 < record.size() && record[i + 1] == c)
                    field += record[++i];
                else if (c == QLatin1Char('"'))
                    quoted = false;
                else
                    field += c;
            } else if (c == QLatin1Char('"')) {
                quoted = true;
            } else if (c == QLatin1Char(',')) {
                fields << field;
                field.clear();
            } else {
                field += c;
            }
        }
        fields << field;
        records.push_back(fields);
    }
    return records;
}

QString pdfText(const QString &file)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
