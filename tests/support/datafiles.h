// Reading back what blgrowth writes, to compare it with the model bit for bit.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

// Whether two doubles are the same, bit for bit.
inline bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The double a field holds, read exactly; nullopt for an empty field or one
// that is not a whole number text.
std::optional<double> readDouble(const QString &field);

// The records of CSV data (CRLF line ends, no quoted fields with line
// breaks), each split into fields; quoted fields are unquoted.
std::vector<QStringList> readCsv(const QByteArray &data);

// The text pdftotext finds in a PDF file; empty when it cannot run.
QString pdfText(const QString &file);
