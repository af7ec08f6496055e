/*
 * Reads exported CSV and PDF files back so that tests can check them against the model. CSV bytes
 * become records of text fields, and the comparison then takes those records sample by sample,
 * turning number fields back into doubles. PDF text takes a separate path, through an external
 * program. Nothing is shared between calls.
 */
#include "tests/support/datafiles.h"

#include "model/growth.h"

#include <QProcess>

#include <charconv>
#include <cmath>
#include <string>

namespace tests::support {

std::optional<double> readDouble(const QString &field)
{
    const std::string text = field.toStdString();
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must also reach the end of the text: "1.5x" yields 1.5 but stops at the x, so it
    // is refused.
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
                // A doubled quote inside quotes stands for one, and ++i skips its twin: "a ""b"",
                // c" gives a "b", c as one field.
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
        // No comma follows the last field, so it is added here; "1,," gives three fields, two of
        // them empty.
        fields << field;
        records.push_back(fields);
    }
    return records;
}

std::vector<std::string> samplesDiffering(const std::vector<QStringList> &records,
                                          const model::GrowthSeries &series, double u, double nu)
{
    const auto number = [](const QString &field, double expected) {
        const auto read = readDouble(field);
        return read && sameBits(*read, expected);
    };
    // NaN needs its own test, because an empty field reads as nullopt and number() would reject
    // it.
    const auto edge = [&](const QString &field, double expected) {
        return std::isnan(expected) ? field.isEmpty() : number(field, expected);
    };
    std::vector<std::string> differing;
    for (std::size_t k = 0; k < series.x.size(); ++k) {
        if (k + 1 >= records.size()) {
            differing.push_back("sample " + std::to_string(k) + ": missing");
            continue;
        }
        const QStringList &row = records[k + 1];
        // Multiply before dividing: another order can round differently and break the bitwise
        // match.
        const double Rex = (u * series.x[k]) / nu;
        // Both comparisons are strict, so exactly 2e5 or 3e6 counts as transition.
        const char *regime = Rex < 2e5 ? "laminar" : Rex > 3e6 ? "turbulent" : "transition";
        // The size test comes first to guard the indexing after it.
        const bool same = row.size() == 5 && number(row[0], series.x[k]) &&
                          edge(row[1], series.y[k]) && edge(row[2], series.h[k]) &&
                          number(row[3], Rex) && row[4] == QLatin1String(regime);
        if (!same)
            differing.push_back("sample " + std::to_string(k) + ": " +
                                row.join(QLatin1Char(',')).toStdString());
    }
    return differing;
}

QString pdfText(const QString &file)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace tests::support
