// Reading back what blgrowth writes, to compare it with the model bit for bit.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model {
struct GrowthSeries;
} // namespace model

namespace tests::support {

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

// The samples at which CSV data of every sample, read by readCsv (a header
// row, then one row per sample), is not the model's `series` for velocity u
// (m/s) and viscosity nu (m²/s): x, both edges (an empty field where the
// model has no number), the local Reynolds number (u x) / nu and its regime
// by the thresholds 2e5 and 3e6, each read back bit for bit. One line per
// sample that differs or is missing ("sample k: the row"); none when the data
// is exactly the series.
std::vector<std::string> samplesDiffering(const std::vector<QStringList> &records,
                                          const model::GrowthSeries &series, double u, double nu);

// The text pdftotext finds in a PDF file; empty when it cannot run.
QString pdfText(const QString &file);

} // namespace tests::support
