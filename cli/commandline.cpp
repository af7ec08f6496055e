#include "commandline.h"

#include "fluids.h"
#include "resultexport.h"
#include "sliderreading.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

struct OptionSpec
{
    const char *name;
    const char *valueName; // nullptr for a flag
    const char *help;
};

// In the order --help lists them.
constexpr OptionSpec kOptions[] = {
    {"fluid", "NAME",
     "the fluid, one of the sixteen names that --list-fluids shows, written exactly "
     "(quote names with spaces)"},
    {"gap", "CM", "the gap between the plates in whole centimetres, 0 to 50"},
    {"velocity", "M_PER_S",
     "the inlet velocity in metres per second, 0.01 to 1.00, with at most two decimals"},
    {"json", nullptr, "write the result as one JSON object instead of text"},
    {"csv", "FILE", "also write every sample as CSV data to FILE"},
    {"figure", "FILE", "also write the figure to FILE, as PNG, SVG or PDF by its extension"},
    {"scale", "1|2", "pixels per figure pixel of a PNG figure (default 1)"},
    {"table", nullptr, "write the results of every input the window can solve, as CSV"},
    {"output", "FILE", "with --table: write the table to FILE instead of standard output"},
    {"list-fluids", nullptr, "list the sixteen fluids and their kinematic viscosities"},
    {"help", nullptr, "show this help and exit"},
    {"version", nullptr, "show the version and exit"},
};

const QString kUsage =
    QStringLiteral("Usage: blgrowth\n"
                   "  or:  blgrowth --fluid NAME --gap CM --velocity M_PER_S [--json] [--csv FILE] "
                   "[--figure FILE] [--scale 1|2]\n"
                   "  or:  blgrowth --table [--fluid NAME] [--output FILE]\n"
                   "  or:  blgrowth --list-fluids\n"
                   "  or:  blgrowth --help | --version\n");

const QString kDescription = QStringLiteral(
    "Show how the boundary layers grow along the two walls of a channel between two\n"
    "parallel plates when a fluid enters it with a uniform velocity.\n"
    "\n"
    "With no arguments, blgrowth opens its window. Pick a fluid, set the plate gap and\n"
    "the inlet velocity and press SOLVE: the plot shows both layer edges, where the\n"
    "flow turns transitional and turbulent, and where it becomes fully developed;\n"
    "the entry length stands above it. Ctrl+S saves the result shown, as a figure\n"
    "(PNG, SVG or PDF) or as every sample (CSV); Ctrl+C copies the figure.\n"
    "\n"
    "With arguments, blgrowth opens no window: it computes what the window's SOLVE\n"
    "computes for the inputs given, writes it to standard output and exits.\n"
    "A FILE of - means standard output.\n");

const QString kTail = QStringLiteral(
    "\n"
    "Exit status:\n"
    "  0  the command did what it asked\n"
    "  1  a file could not be written (a file already there is left as it was)\n"
    "  2  the command line asks for something blgrowth cannot do\n"
    "\n"
    "Examples:\n"
    "  One result, as the window's readout writes it:\n"
    "    blgrowth --fluid Water --gap 20 --velocity 0.35\n"
    "\n"
    "  The same for a program to read:\n"
    "    blgrowth --fluid Air --gap 50 --velocity 1 --json\n"
    "\n"
    "  The figure for a handout and every sample for a spreadsheet:\n"
    "    blgrowth --fluid \"Engine Oil 5w30\" --gap 1 --velocity 1 --figure oil.pdf --csv oil.csv\n"
    "\n"
    "  Every gap and velocity for one fluid:\n"
    "    blgrowth --table --fluid Gasoline --output gasoline.csv\n");

QString option(const char *name)
{
    return QString::fromLatin1(name);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Edit distance between two names, ignoring case, for suggesting fluids.
int distance(const QString &a, const QString &b)
{
    const QString s = a.toCaseFolded();
    const QString t = b.toCaseFolded();
    std::vector<int> row(t.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (qsizetype i = 1; i <= s.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (qsizetype j = 1; j <= t.size(); ++j) {
            const int above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1, diagonal + (s[i - 1] == t[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[t.size()];
}

std::optional<QString> checkFluid(const QString &name)
{
    if (FluidTable::viscosity(name.toStdString()))
        return std::nullopt;
    constexpr int kSuggestions = 3;
    std::vector<std::pair<int, QString>> ranked;
    for (const Fluid &f : FluidTable::fluids) {
        const QString candidate = QString::fromUtf8(f.name.data(), qsizetype(f.name.size()));
        ranked.emplace_back(distance(name, candidate), candidate);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList closest;
    for (int i = 0; i < kSuggestions; ++i)
        closest << ranked[i].second;
    return QStringLiteral("unknown fluid %1; the closest are %2 (see --list-fluids)")
        .arg(quoted(name), closest.join(QStringLiteral(", ")));
}

std::variant<int, QString> parseGap(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,3}$"));
    const int cm = whole.match(text).hasMatch() ? text.toInt() : -1;
    if (cm < 0 || cm > slider::gapMaxCm)
        return QStringLiteral("--gap wants whole centimetres from 0 to %1, not %2")
            .arg(slider::gapMaxCm)
            .arg(quoted(text));
    return cm;
}

// The velocity in hundredths of a m/s, as the slider reads it: "0.07" is 7.
std::variant<int, QString> parseVelocity(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^([0-9]{0,3})(?:\\.([0-9]*))?$"));
    const auto m = decimal.match(text);
    const QString whole = m.captured(1);
    QString decimals = m.captured(2);
    while (decimals.size() > 2 && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (!m.hasMatch() || (whole.isEmpty() && decimals.isEmpty()))
        return QStringLiteral("--velocity wants metres per second from 0.01 to 1.00, not %1")
            .arg(quoted(text));
    if (decimals.size() > 2)
        return QStringLiteral("--velocity takes at most two decimals (hundredths of a m/s), "
                              "not %1")
            .arg(quoted(text));
    const int hundredths = whole.toInt() * 100 + (decimals + QStringLiteral("00")).left(2).toInt();
    if (hundredths < 1 || hundredths > slider::velocityMaxHundredths)
        return QStringLiteral("--velocity wants metres per second from 0.01 to 1.00, not %1")
            .arg(quoted(text));
    return hundredths;
}

// Why the parser stopped: an option it does not know, or a value missing.
QString parseFailure(const QCommandLineParser &parser, const QStringList &arguments)
{
    if (!parser.unknownOptionNames().isEmpty()) {
        // As it was typed: "-platform" or "--platform".
        const QString name = parser.unknownOptionNames().first();
        QString typed = QStringLiteral("--") + name;
        for (const QString &argument : arguments.mid(1))
            if (argument.section(QLatin1Char('='), 0, 0).endsWith(QLatin1Char('-') + name) &&
                argument.startsWith(QLatin1Char('-')))
                typed = argument.section(QLatin1Char('='), 0, 0);
        return QStringLiteral("unknown option %1 (see blgrowth --help)").arg(typed);
    }
    for (const OptionSpec &o : kOptions)
        if (o.valueName && arguments.last() == QStringLiteral("--") + option(o.name))
            return QStringLiteral("--%1 needs a value (%2)")
                .arg(option(o.name), QString::fromLatin1(o.valueName));
    return parser.errorText();
}

std::optional<QString> checkFigure(const SolveRequest &r, bool scaleGiven)
{
    if (r.figureFile && *r.figureFile != standardOutput) {
        const auto format = exportFormatFor(QFile::encodeName(*r.figureFile).toStdString());
        if (!format || format == ExportFormat::Csv)
            return QStringLiteral("--figure wants a file ending in .png, .svg or .pdf, not %1")
                .arg(quoted(*r.figureFile));
        if (scaleGiven && format != ExportFormat::Png)
            return QStringLiteral("--scale is for PNG figures; SVG and PDF are drawn as lines");
    }
    if (scaleGiven && !r.figureFile)
        return QStringLiteral("--scale goes with --figure");
    const int toStandardOutput = (r.csvFile == standardOutput ? 1 : 0) +
                                 (r.figureFile == standardOutput ? 1 : 0) + (r.json ? 1 : 0);
    if (toStandardOutput > 1)
        return QStringLiteral("only one of --json, --csv - and --figure - can write to "
                              "standard output");
    return std::nullopt;
}

class Reader
{
  public:
    Reader(const QCommandLineParser &parser) : parser_(parser) {}

    bool isSet(const char *name) const { return parser_.isSet(option(name)); }
    QString value(const char *name) const { return parser_.value(option(name)); }

    // The first of `names` that is set, if any.
    std::optional<QString> firstSet(std::initializer_list<const char *> names) const
    {
        for (const char *name : names)
            if (isSet(name))
                return option(name);
        return std::nullopt;
    }

    Request table() const
    {
        if (const auto other = firstSet({"gap", "velocity", "json", "csv", "figure", "scale"}))
            return UsageError{QStringLiteral("--table covers every gap and velocity; it takes "
                                             "no --%1 (only --fluid and --output)")
                                  .arg(*other)};
        TableRequest r;
        if (isSet("fluid")) {
            if (const auto wrong = checkFluid(value("fluid")))
                return UsageError{*wrong};
            r.fluid = value("fluid").toStdString();
        }
        if (isSet("output"))
            r.outputFile = value("output");
        return r;
    }

    Request solve() const
    {
        if (isSet("output"))
            return UsageError{QStringLiteral("--output goes with --table; for one result use "
                                             "--csv FILE or --figure FILE")};
        for (const char *needed : {"fluid", "gap", "velocity"})
            if (!isSet(needed))
                return UsageError{QStringLiteral("--%1 is missing: one result needs --fluid, "
                                                 "--gap and --velocity (see blgrowth --help)")
                                      .arg(option(needed))};
        SolveRequest r;
        if (const auto wrong = checkFluid(value("fluid")))
            return UsageError{*wrong};
        r.inputs.fluid = value("fluid").toStdString();
        const auto gap = parseGap(value("gap"));
        if (const QString *wrong = std::get_if<QString>(&gap))
            return UsageError{*wrong};
        r.inputs.gapCm = std::get<int>(gap);
        const auto velocity = parseVelocity(value("velocity"));
        if (const QString *wrong = std::get_if<QString>(&velocity))
            return UsageError{*wrong};
        r.inputs.velocityHundredths = std::get<int>(velocity);

        r.json = isSet("json");
        if (isSet("csv"))
            r.csvFile = value("csv");
        if (isSet("figure"))
            r.figureFile = value("figure");
        if (isSet("scale")) {
            const QString scale = value("scale");
            if (scale != QStringLiteral("1") && scale != QStringLiteral("2"))
                return UsageError{QStringLiteral("--scale is 1 or 2, not %1").arg(quoted(scale))};
            r.scale = scale.toInt();
        }
        for (const auto &file : {r.csvFile, r.figureFile})
            if (file && file->isEmpty())
                return UsageError{QStringLiteral("a file name is empty (- means standard "
                                                 "output)")};
        if (const auto wrong = checkFigure(r, isSet("scale")))
            return UsageError{*wrong};
        return r;
    }

  private:
    const QCommandLineParser &parser_;
};

} // namespace

Request parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-platform" is one unknown option, not "-p -l -a ...": Qt's own
    // start-up options are not blgrowth's and must not pass unnoticed.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionSpec &o : kOptions) {
        if (o.valueName)
            parser.addOption(
                {option(o.name), QString::fromLatin1(o.help), QString::fromLatin1(o.valueName)});
        else
            parser.addOption({option(o.name), QString::fromLatin1(o.help)});
    }
    if (!parser.parse(arguments))
        return UsageError{parseFailure(parser, arguments)};

    const Reader read(parser);
    if (read.isSet("help"))
        return HelpRequest{};
    if (read.isSet("version"))
        return VersionRequest{};
    if (!parser.positionalArguments().isEmpty())
        return UsageError{QStringLiteral("unexpected argument %1 (options begin with --)")
                              .arg(quoted(parser.positionalArguments().first()))};
    for (const OptionSpec &o : kOptions)
        if (o.valueName && parser.values(option(o.name)).size() > 1)
            return UsageError{QStringLiteral("--%1 is given more than once").arg(option(o.name))};

    if (read.isSet("list-fluids")) {
        if (parser.optionNames().size() > 1)
            return UsageError{QStringLiteral("--list-fluids takes no other option")};
        return ListFluidsRequest{};
    }
    if (read.isSet("table"))
        return read.table();
    return read.solve();
}

QString helpText()
{
    // Each option on its own line, its help wrapped beside it.
    constexpr int kHelpColumn = 24;
    constexpr int kWidth = 79;
    QString options = QStringLiteral("\nOptions:\n");
    for (const OptionSpec &o : kOptions) {
        QString line = QStringLiteral("  --") + option(o.name);
        if (o.valueName)
            line += QLatin1Char(' ') + QString::fromLatin1(o.valueName);
        line = line.leftJustified(kHelpColumn - 1) + QLatin1Char(' ');
        for (const QString &word : QString::fromLatin1(o.help).split(QLatin1Char(' '))) {
            if (line.size() + word.size() > kWidth && !line.trimmed().isEmpty() &&
                line.size() > kHelpColumn) {
                options += line.trimmed().isEmpty() ? QString() : line.chopped(1) + '\n';
                line = QString(kHelpColumn, QLatin1Char(' '));
            }
            line += word + QLatin1Char(' ');
        }
        options += line.chopped(1) + QLatin1Char('\n');
    }
    return kUsage + kDescription + options + kTail;
}

QString versionText()
{
    return QStringLiteral("blgrowth " BLGROWTH_VERSION "\n"
                          "Copyright (C) 2026 the blgrowth authors.\n"
                          "License GPLv3+: GNU GPL version 3 or later "
                          "<https://gnu.org/licenses/gpl.html>.\n"
                          "This is free software: you are free to change and redistribute it.\n"
                          "There is NO WARRANTY, to the extent permitted by law.\n");
}
