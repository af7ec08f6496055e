#include "cli/commandline.h"

#include "cli/fluidsuggestions.h"
#include "cli/options.h"
#include "cli/shownbytes.h"
#include "model/fluids.h"
#include "model/sliderreading.h"
#include "platform/destinations.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace cli {

namespace {

using platform::destinations::standardOutputName;

QString option(const char *name)
{
    return QString::fromLatin1(name);
}

// QCommandLineParser works on QStrings. Handed the arguments one character
// per byte, it gives every value back byte for byte, whatever the encoding.
QString fromBytes(std::string_view raw)
{
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

std::string bytesOf(const QString &oneCharPerByte)
{
    return oneCharPerByte.toLatin1().toStdString();
}

QString shownText(std::string_view raw)
{
    return QString::fromStdString(shownBytes(raw));
}

QString quotedText(std::string_view raw)
{
    return QLatin1Char('"') + shownText(raw) + QLatin1Char('"');
}

// The name is compared byte for byte with the table's UTF-8 names.
std::optional<QString> checkFluid(const std::string &name)
{
    if (model::FluidTable::viscosity(name))
        return std::nullopt;
    return QStringLiteral("unknown fluid %1; the closest are %2 (see --list-fluids)")
        .arg(quotedText(name), closestFluids(name).join(QStringLiteral(", ")));
}

std::variant<int, QString> parseGap(const std::string &text)
{
    // Anchored, since "$" would also match before a final line break.
    static const QRegularExpression whole(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,3}")));
    const int cm = whole.match(fromBytes(text)).hasMatch() ? std::stoi(text) : -1;
    if (cm < 0 || cm > model::slider::gapMaxCm)
        return QStringLiteral("--gap wants whole centimetres from 0 to %1, not %2")
            .arg(model::slider::gapMaxCm)
            .arg(quotedText(text));
    return cm;
}

// The velocity in hundredths of a m/s, as the slider reads it: "0.07" is 7.
std::variant<int, QString> parseVelocity(const std::string &text)
{
    static const QRegularExpression decimal(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]{0,3})(?:\\.([0-9]*))?")));
    const auto m = decimal.match(fromBytes(text));
    const QString whole = m.captured(1);
    QString decimals = m.captured(2);
    while (decimals.size() > 2 && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (!m.hasMatch() || (whole.isEmpty() && decimals.isEmpty()))
        return QStringLiteral("--velocity wants metres per second from 0.01 to 1.00, not %1")
            .arg(quotedText(text));
    if (decimals.size() > 2)
        return QStringLiteral("--velocity takes at most two decimals (hundredths of a m/s), "
                              "not %1")
            .arg(quotedText(text));
    const int hundredths = whole.toInt() * 100 + (decimals + QStringLiteral("00")).left(2).toInt();
    if (hundredths < 1 || hundredths > model::slider::velocityMaxHundredths)
        return QStringLiteral("--velocity wants metres per second from 0.01 to 1.00, not %1")
            .arg(quotedText(text));
    return hundredths;
}

// The option of blgrowth's that `argument` names as QCommandLineParser reads
// it: "--csv", "-csv", either with "=value", or none.
const OptionSpec *namedOption(std::string_view argument)
{
    if (!argument.starts_with('-'))
        return nullptr;
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    argument = argument.substr(0, argument.find('='));
    for (const OptionSpec &o : commandLineOptions)
        if (argument == o.name)
            return &o;
    return nullptr;
}

// The option that wants the next argument as its value, when `argument` is
// one without "=value".
const OptionSpec *optionWantingNext(std::string_view argument)
{
    const OptionSpec *o = namedOption(argument);
    return o && o->valueName && argument.find('=') == std::string_view::npos ? o : nullptr;
}

// QCommandLineParser takes whatever follows an option that wants a value as
// that value, so "--csv --json" would write a file named "--json" and
// "--fluid --gap 20" would go on about a stray "20". An option there is a
// value forgotten; a file of such a name is still ./--json.
std::optional<QString> missingValue(const std::vector<std::string> &arguments)
{
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--")
            break; // the rest are no options
        const OptionSpec *o = optionWantingNext(arguments[i]);
        if (!o)
            continue;
        const QString needs =
            QStringLiteral("--%1 needs %2").arg(option(o->name), option(o->wants));
        if (i + 1 == arguments.size())
            return needs;
        const std::string &next = arguments[i + 1];
        if (next.starts_with("--") || namedOption(next)) {
            const bool isFile = std::string_view(o->valueName) == "FILE";
            return needs + QStringLiteral(", not %1").arg(shownText(next)) +
                   (isFile ? QStringLiteral(" (a file of that name is ./%1)").arg(shownText(next))
                           : QString());
        }
        ++i; // its value
    }
    return std::nullopt;
}

// Why the parser stopped: an option it does not know, or a value after a flag.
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
        return QStringLiteral("unknown option %1 (see blgrowth --help)")
            .arg(shownText(bytesOf(typed)));
    }
    return shownText(bytesOf(parser.errorText()));
}

// The figure format a file name asks for by its extension, in any case.
std::optional<exports::ExportFormat> figureFormatFor(std::string_view path)
{
    if (path == standardOutputName)
        return exports::ExportFormat::Png;
    const auto format = exports::exportFormatFor(path);
    if (format == exports::ExportFormat::Csv)
        return std::nullopt;
    return format;
}

std::optional<QString> checkFigure(const SolveRequest &r, bool scaleGiven)
{
    if (r.figure && r.figure->format != exports::ExportFormat::Png && scaleGiven)
        return QStringLiteral("--scale is for PNG figures; SVG and PDF are drawn as lines");
    if (scaleGiven && !r.figure)
        return QStringLiteral("--scale goes with --figure");
    const int toStandardOutput = (r.csvFile == standardOutputName ? 1 : 0) +
                                 (r.figure && r.figure->path == standardOutputName ? 1 : 0) +
                                 (r.json ? 1 : 0);
    if (toStandardOutput > 1)
        return QStringLiteral("only one of --json, --csv - and --figure - can write to "
                              "standard output");
    if (r.csvFile && r.figure &&
        platform::destinations::sameDestination(*r.csvFile, r.figure->path))
        return QStringLiteral(
                   "--csv %1 and --figure %2 are the same file; each output needs its own")
            .arg(quotedText(*r.csvFile), quotedText(r.figure->path));
    return std::nullopt;
}

// A file name the system can write, checked before anything is computed.
std::optional<QString> checkFileName(const char *name, const std::string &file)
{
    if (file.empty())
        return QStringLiteral(
                   "--%1 names no file: its file name is empty (- means standard output)")
            .arg(option(name));
    if (const auto problem = platform::destinations::nameProblem(file))
        return QStringLiteral("--%1 %2 %3")
            .arg(option(name), quotedText(file), QString::fromStdString(*problem));
    return std::nullopt;
}

class Reader
{
  public:
    Reader(const QCommandLineParser &parser) : parser_(parser) {}

    bool isSet(const char *name) const { return parser_.isSet(option(name)); }
    std::string value(const char *name) const { return bytesOf(parser_.value(option(name))); }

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
            r.fluid = value("fluid");
        }
        if (isSet("output"))
            r.outputFile = value("output");
        if (const auto wrong = checkFileName("output", r.outputFile))
            return UsageError{*wrong};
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
        r.inputs.fluid = value("fluid");
        const auto gap = parseGap(value("gap"));
        if (const QString *wrong = std::get_if<QString>(&gap))
            return UsageError{*wrong};
        r.inputs.gapCm = std::get<int>(gap);
        const auto velocity = parseVelocity(value("velocity"));
        if (const QString *wrong = std::get_if<QString>(&velocity))
            return UsageError{*wrong};
        r.inputs.velocityHundredths = std::get<int>(velocity);

        r.json = isSet("json");
        if (isSet("csv")) {
            r.csvFile = value("csv");
            if (const auto wrong = checkFileName("csv", *r.csvFile))
                return UsageError{*wrong};
        }
        if (isSet("figure")) {
            const std::string file = value("figure");
            if (const auto wrong = checkFileName("figure", file))
                return UsageError{*wrong};
            const auto format = figureFormatFor(file);
            if (!format)
                return UsageError{
                    QStringLiteral("--figure wants a file ending in .png, .svg or .pdf, not %1")
                        .arg(quotedText(file))};
            r.figure = FigureFile{file, *format};
        }
        if (isSet("scale")) {
            const std::string scale = value("scale");
            if (scale != "1" && scale != "2")
                return UsageError{
                    QStringLiteral("--scale is 1 or 2, not %1").arg(quotedText(scale))};
            r.scale = std::stoi(scale);
        }
        if (const auto wrong = checkFigure(r, isSet("scale")))
            return UsageError{*wrong};
        return r;
    }

  private:
    const QCommandLineParser &parser_;
};

} // namespace

Request parseCommandLine(const std::vector<std::string> &arguments)
{
    if (const auto missing = missingValue(arguments))
        return UsageError{*missing};
    QCommandLineParser parser;
    // "-platform" is one unknown option, not "-p -l -a ...": Qt's own
    // start-up options are not blgrowth's and must not pass unnoticed.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionSpec &o : commandLineOptions) {
        if (o.valueName)
            parser.addOption(
                {option(o.name), QString::fromLatin1(o.help), QString::fromLatin1(o.valueName)});
        else
            parser.addOption({option(o.name), QString::fromLatin1(o.help)});
    }
    QStringList oneCharPerByte;
    for (const std::string &argument : arguments)
        oneCharPerByte << fromBytes(argument);
    if (!parser.parse(oneCharPerByte))
        return UsageError{parseFailure(parser, oneCharPerByte)};

    const Reader read(parser);
    if (read.isSet("help"))
        return HelpRequest{};
    if (read.isSet("version"))
        return VersionRequest{};
    if (!parser.positionalArguments().isEmpty())
        return UsageError{QStringLiteral("unexpected argument %1 (options begin with --)")
                              .arg(quotedText(bytesOf(parser.positionalArguments().first())))};
    for (const OptionSpec &o : commandLineOptions)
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

} // namespace cli
