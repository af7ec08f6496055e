// blgrowth with arguments: the command line read and refused as it should
// be, and every output read back against computeGrowth, bit for bit.
#include "commandline.h"
#include "datafiles.h"
#include "fluids.h"
#include "mainwindow.h"
#include "pictures.h"
#include "seriescsv.h"
#include "sliderreading.h"
#include "solutiontable.h"
#include "windowdriver.h"

#include "named_cases.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/resource.h>

namespace {

// ------------------------------------------------------------ reading it

struct GoodCase
{
    const char *label;
    QStringList arguments;
    Inputs inputs; // what a SOLVE request must hold; empty fluid for other requests
};

class GoodCommandLine : public testing::TestWithParam<GoodCase>
{
};

TEST_P(GoodCommandLine, IsUnderstood)
{
    const GoodCase &c = GetParam();
    const Request request = parseCommandLine(QStringList{"blgrowth"} + c.arguments);
    ASSERT_FALSE(std::holds_alternative<UsageError>(request))
        << std::get<UsageError>(request).message.toStdString();
    if (!c.inputs.fluid.empty()) {
        const auto *solve = std::get_if<SolveRequest>(&request);
        ASSERT_NE(solve, nullptr);
        EXPECT_EQ(solve->inputs.fluid, c.inputs.fluid);
        EXPECT_EQ(solve->inputs.gapCm, c.inputs.gapCm);
        EXPECT_EQ(solve->inputs.velocityHundredths, c.inputs.velocityHundredths);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodCommandLine,
    testing::Values(
        GoodCase{"Example",
                 {"--fluid", "Water", "--gap", "20", "--velocity", "0.35"},
                 {"Water", 20, 35}},
        // Read as hundredths, so 0.07 is the slider reading 7, not 0.07 m/s
        // converted some other way.
        GoodCase{
            "Hundredths", {"--fluid", "Air", "--gap", "0", "--velocity", "0.07"}, {"Air", 0, 7}},
        GoodCase{"WholeMetrePerSecond",
                 {"--velocity=1", "--gap=50", "--fluid=Freon 114"},
                 {"Freon 114", 50, 100}},
        GoodCase{"TrailingZero",
                 {"--fluid", "CO\u2082", "--gap", "3", "--velocity", "0.500"},
                 {"CO\u2082", 3, 50}},
        GoodCase{"OneDecimal",
                 {"--fluid", "Kerosene", "--gap", "7", "--velocity", ".5"},
                 {"Kerosene", 7, 50}},
        GoodCase{"AllOutputs",
                 {"--fluid", "Air", "--gap", "1", "--velocity", "0.01", "--csv", "a.csv",
                  "--figure", "a.png", "--scale", "2", "--json"},
                 {"Air", 1, 1}},
        GoodCase{"Table", {"--table"}, {}},
        GoodCase{"TableOfOne", {"--table", "--fluid", "Water", "--output", "w.csv"}, {}},
        GoodCase{"ListFluids", {"--list-fluids"}, {}},
        GoodCase{"HelpWinsOverTheRest", {"--gap", "99", "--help"}, {}},
        GoodCase{"Version", {"--version"}, {}}),
    CaseLabel());

struct BadCase
{
    const char *label;
    QStringList arguments;
    const char *said; // part of the one line on standard error
};

class BadCommandLine : public testing::TestWithParam<BadCase>
{
};

TEST_P(BadCommandLine, IsRefusedWithOneLineThatSaysWhy)
{
    const BadCase &c = GetParam();
    const Request request = parseCommandLine(QStringList{"blgrowth"} + c.arguments);
    const auto *error = std::get_if<UsageError>(&request);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->message.contains(QString::fromUtf8(c.said))) << error->message.toStdString();
    EXPECT_FALSE(error->message.contains(QLatin1Char('\n')));
}

const QStringList kAir1{"--fluid", "Air", "--gap", "1"};

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    testing::Values(
        BadCase{"GapTooWide", kAir1.mid(0, 2) + QStringList{"--gap", "51", "--velocity", "1"},
                "--gap wants whole centimetres from 0 to 50, not \"51\""},
        BadCase{"GapNotWhole", kAir1.mid(0, 2) + QStringList{"--gap", "2.5", "--velocity", "1"},
                "--gap wants whole centimetres"},
        BadCase{"GapNegative", kAir1.mid(0, 2) + QStringList{"--gap", "-1", "--velocity", "1"},
                "--gap"},
        BadCase{"VelocityZero", kAir1 + QStringList{"--velocity", "0"},
                "--velocity wants metres per second from 0.01 to 1.00, not \"0\""},
        BadCase{"VelocityThreeDecimals", kAir1 + QStringList{"--velocity", "0.005"},
                "at most two decimals"},
        BadCase{"VelocityTooFast", kAir1 + QStringList{"--velocity", "1.01"}, "0.01 to 1.00"},
        BadCase{"VelocityNotANumber", kAir1 + QStringList{"--velocity", "fast"}, "--velocity"},
        BadCase{"VelocityExponent", kAir1 + QStringList{"--velocity", "1e-1"}, "--velocity"},
        BadCase{"MissingValue", kAir1 + QStringList{"--velocity"}, "--velocity needs a value"},
        BadCase{"MissingVelocity", kAir1, "--velocity is missing"},
        BadCase{"UnknownOption", kAir1 + QStringList{"--velocity", "1", "--colour", "red"},
                "unknown option --colour"},
        BadCase{"QtPlatformOption", {"-platform", "xcb"}, "unknown option -platform"},
        BadCase{"QtStyleOption", {"-style=fusion"}, "unknown option -style"},
        BadCase{"UnknownFluidListsTheClosest",
                {"--fluid", "water", "--gap", "1", "--velocity", "1"},
                "unknown fluid \"water\"; the closest are Water"},
        BadCase{"CarbonDioxideWithADigit",
                {"--fluid", "CO2", "--gap", "1", "--velocity", "1"},
                "the closest are CO\u2082"},
        BadCase{"TableWithGap", {"--table", "--gap", "3"}, "--table covers every gap"},
        BadCase{"TableWithJson", {"--table", "--json"}, "no --json"},
        BadCase{"OutputWithoutTable", kAir1 + QStringList{"--velocity", "1", "--output", "x"},
                "--output goes with --table"},
        BadCase{"ListFluidsWithMore", {"--list-fluids", "--json"}, "takes no other option"},
        BadCase{"ScaleThree",
                kAir1 + QStringList{"--velocity", "1", "--figure", "f.png", "--scale", "3"},
                "--scale is 1 or 2"},
        BadCase{"ScaleWithoutFigure", kAir1 + QStringList{"--velocity", "1", "--scale", "2"},
                "--scale goes with --figure"},
        BadCase{"ScaleForVector",
                kAir1 + QStringList{"--velocity", "1", "--figure", "f.svg", "--scale", "2"},
                "--scale is for PNG"},
        BadCase{"FigureOfUnknownKind", kAir1 + QStringList{"--velocity", "1", "--figure", "f.jpg"},
                "--figure wants a file ending in .png, .svg or .pdf"},
        BadCase{"TwoOutputsToStandardOutput",
                kAir1 + QStringList{"--velocity", "1", "--csv", "-", "--json"},
                "only one of --json, --csv - and --figure -"},
        BadCase{"GivenTwice", kAir1 + QStringList{"--velocity", "1", "--gap", "2"},
                "--gap is given more than once"},
        BadCase{"StrayArgument", kAir1 + QStringList{"--velocity", "1", "Air"},
                "unexpected argument \"Air\""}),
    CaseLabel());

// ------------------------------------------------------------ running it

struct Finished
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The blgrowth executable, as a user runs it.
class CommandLineRun : public testing::Test
{
  protected:
    Finished run(const QStringList &arguments, bool fullDisk = false)
    {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        if (fullDisk)
            process.setChildProcessModifier([] {
                // Files cannot grow past 1 kB, as on a full disk.
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = 1024;
                setrlimit(RLIMIT_FSIZE, &limit);
            });
        process.start(QStringLiteral(BLGROWTH_EXECUTABLE), arguments);
        Finished r;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return r;
        r.status = process.exitCode();
        r.out = process.readAllStandardOutput();
        r.err = process.readAllStandardError();
        return r;
    }
    QString file(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QByteArray contents(const char *name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList filesHere() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir dir;
};

TEST_F(CommandLineRun, WritesTheSummaryAsTheWindowsReadoutDoes)
{
    const Finished r = run({"--fluid", "Water", "--gap", "20", "--velocity", "0.35"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(QString::fromUtf8(r.out), QStringLiteral("Fluid: Water\n"
                                                       "Gap: 20 cm\n"
                                                       "Velocity: 0.35 m/s\n"
                                                       "Kinematic viscosity: 8.743e-07 m\u00b2/s\n"
                                                       "Transition begins at: 0.5 m\n"
                                                       "Turbulent from: 7.494 m\n"
                                                       "Entry length: 6.127 m\n"));
}

TEST_F(CommandLineRun, RefusesBadInputWithStatusTwoAndWritesNothing)
{
    for (const QStringList &arguments :
         {QStringList{"--fluid", "Air", "--gap", "51", "--velocity", "1", "--csv", "a.csv"},
          QStringList{"--fluid", "Air", "--gap", "5", "--velocity", "0", "--figure", "a.png"},
          QStringList{"--fluid", "Air", "--gap", "5", "--velocity", "0.005"},
          QStringList{"--nonsense"}, QStringList{"-platform", "offscreen"},
          QStringList{"--table", "--gap", "1", "--output", "t.csv"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Finished r = run(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.startsWith("blgrowth: ")) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
        EXPECT_EQ(filesHere(), QStringList());
    }
}

// Numbers of a JSON object, as written, by key.
std::optional<double> jsonNumber(const QByteArray &json, const char *key)
{
    const QRegularExpression field(QStringLiteral("\"%1\":([^,}]*)").arg(QLatin1String(key)));
    const auto m = field.match(QString::fromUtf8(json));
    return m.hasMatch() ? readDouble(m.captured(1)) : std::nullopt;
}

struct JsonCase
{
    const char *label;
    QStringList arguments;
    Inputs inputs;
};

class JsonRun : public CommandLineRun, public testing::WithParamInterface<JsonCase>
{
};

TEST_P(JsonRun, CarriesTheModelsDoublesExactly)
{
    const JsonCase &c = GetParam();
    const Finished r = run(c.arguments + QStringList{"--json"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const Solution s = *solveInputs(c.inputs);
    EXPECT_TRUE(r.out.startsWith("{\"fluid\":\"" + QByteArray::fromStdString(c.inputs.fluid)));
    EXPECT_TRUE(r.out.contains("\"gap_cm\":" + QByteArray::number(c.inputs.gapCm) + ','));
    const std::pair<const char *, double> expected[] = {{"velocity_m_s", s.u},
                                                        {"viscosity_m2_s", s.nu},
                                                        {"transition_m", s.result.xtran},
                                                        {"turbulent_m", s.result.xturb},
                                                        {"entry_length_m", *s.result.entryLength}};
    for (const auto &[key, value] : expected) {
        const auto written = jsonNumber(r.out, key);
        ASSERT_TRUE(written.has_value()) << key << " in " << r.out.toStdString();
        EXPECT_TRUE(sameBits(*written, value)) << key << ": " << r.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonRun,
                         testing::Values(
                             // 0.35 m/s is 35 * 0.01, which is not the double nearest 0.35.
                             JsonCase{"ReadingNotQuotient",
                                      {"--fluid", "Water", "--gap", "20", "--velocity", "0.35"},
                                      {"Water", 20, 35}},
                             JsonCase{"Farthest",
                                      {"--fluid", "Freon 114", "--gap", "50", "--velocity", "1.00"},
                                      {"Freon 114", 50, 100}},
                             JsonCase{"UnicodeName",
                                      {"--fluid", "CO\u2082", "--gap", "0", "--velocity", "0.01"},
                                      {"CO\u2082", 0, 1}}),
                         CaseLabel());

TEST_F(CommandLineRun, CsvFileIsEverySampleOfTheSameResult)
{
    const Finished r =
        run({"--fluid", "Gasoline", "--gap", "47", "--velocity", "0.02", "--csv", "g.csv"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Fluid: Gasoline\n"));
    EXPECT_EQ(contents("g.csv"),
              QByteArray::fromStdString(seriesCsv(*solveInputs({"Gasoline", 47, 2}))));

    // To standard output, the data alone.
    const Finished piped =
        run({"--fluid", "Gasoline", "--gap", "47", "--velocity", "0.02", "--csv", "-"});
    ASSERT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, contents("g.csv"));
}

TEST_F(CommandLineRun, FigureAtScaleOneIsWhatTheWindowShows)
{
    const Inputs in{"Freon 114", 50, 1};
    const Finished r =
        run({"--fluid", "Freon 114", "--gap", "50", "--velocity", "0.01", "--figure", "f.png"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, "");
    MainWindow window;
    ASSERT_TRUE(showAndExpose(window));
    solveAsUser(window, in);
    const QImage shown = grabImage(&window).copy(QRect(windowlayout::figureOrigin, figureSize));
    const QImage saved = QImage(file("f.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), figureSize);
    EXPECT_EQ(differingPixels(saved, shown, saved.rect()), 0);

    const Finished piped = run({"--fluid", "Freon 114", "--gap", "50", "--velocity", "0.01",
                                "--figure", "-", "--scale", "2"});
    ASSERT_EQ(piped.status, 0);
    EXPECT_EQ(QImage::fromData(piped.out, "PNG").size(), QSize(2000, 1020));
}

TEST_F(CommandLineRun, VectorFiguresKeepTheirTexts)
{
    const QStringList air{"--fluid", "Air", "--gap", "50", "--velocity", "1"};
    ASSERT_EQ(run(air + QStringList{"--figure", "f.svg"}).status, 0);
    ASSERT_EQ(run(air + QStringList{"--figure", "f.pdf"}).status, 0);
    QXmlStreamReader xml(contents("f.svg"));
    QString svgText;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters)
            svgText += xml.text().toString();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const QString pdf = pdfText(file("f.pdf"));
    for (const char *text : {"Entry Length =", "Top Plate", "Laminar"}) {
        EXPECT_TRUE(svgText.contains(QLatin1String(text))) << "SVG: " << text;
        EXPECT_TRUE(pdf.contains(QLatin1String(text))) << "PDF: " << text;
    }
}

TEST_F(CommandLineRun, FileThatCannotBeWrittenSaysWhyAndLeavesTheOldOne)
{
    const QStringList air{"--fluid", "Air", "--gap", "50", "--velocity", "1"};
    const Finished missing = run(air + QStringList{"--csv", "no/such/folder.csv"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.startsWith("blgrowth: cannot write no/such/folder.csv: "))
        << missing.err.toStdString();
    EXPECT_EQ(missing.out, "") << "no summary when the work is not done";

    for (const char *name : {"old.csv", "old.png", "old.pdf"}) {
        SCOPED_TRACE(name);
        {
            QFile old(file(name));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("kept\n");
        }
        const QString option = QString::fromLatin1(name).endsWith(QLatin1String(".csv"))
                                   ? QStringLiteral("--csv")
                                   : QStringLiteral("--figure");
        const Finished full = run(air + QStringList{option, QString::fromLatin1(name)}, true);
        EXPECT_EQ(full.status, 1);
        EXPECT_TRUE(full.err.contains("File too large")) << full.err.toStdString();
        EXPECT_EQ(contents(name), "kept\n");
        EXPECT_FALSE(filesHere().join(' ').contains(QLatin1String(name) + QLatin1Char('.')))
            << "temporary files: " << filesHere().join(' ').toStdString();
        QFile::remove(file(name));
    }
}

TEST_F(CommandLineRun, StandardOutputThatCannotBeWrittenIsAFailure)
{
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(BLGROWTH_EXECUTABLE), {"--list-fluids"});
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(process.readAllStandardError().contains("standard output"));
}

TEST_F(CommandLineRun, ListsTheFluidsWithTheirViscosities)
{
    const Finished r = run({"--list-fluids"});
    ASSERT_EQ(r.status, 0);
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 17); // and the empty rest after the last line break
    for (std::size_t i = 0; i < FluidTable::fluids.size(); ++i) {
        const QList<QByteArray> fields = lines[int(i)].split('\t');
        ASSERT_EQ(fields.size(), 2);
        EXPECT_EQ(fields[0].toStdString(), FluidTable::fluids[i].name);
        EXPECT_TRUE(
            sameBits(*readDouble(QString::fromLatin1(fields[1])), FluidTable::fluids[i].nu));
    }
}

// ------------------------------------------------------------------ table

// Checks one table row against computeGrowth for its own inputs.
void expectRowIsTheModels(const QStringList &row)
{
    ASSERT_EQ(row.size(), 6) << row.join(',').toStdString();
    const int gap = row[1].toInt();
    const int velocity = qRound(row[2].toDouble() * 100);
    ASSERT_EQ(row[2], QString::asprintf("%d.%02d", velocity / 100, velocity % 100));
    const auto r = computeGrowth(fromHundredths(gap), fromHundredths(velocity),
                                 *FluidTable::viscosity(row[0].toStdString()));
    ASSERT_TRUE(r.has_value());
    const auto same = [](const QString &field, double value) {
        return readDouble(field) && sameBits(*readDouble(field), value);
    };
    EXPECT_TRUE(same(row[3], r->xtran)) << row.join(',').toStdString();
    EXPECT_TRUE(same(row[4], r->xturb)) << row.join(',').toStdString();
    if (r->entryLength)
        EXPECT_TRUE(same(row[5], *r->entryLength)) << row.join(',').toStdString();
    else
        EXPECT_TRUE(row[5].isEmpty()) << row.join(',').toStdString();
}

std::vector<Fluid> onlyFluid(std::string_view name)
{
    for (const Fluid &f : FluidTable::fluids)
        if (f.name == name)
            return {f};
    return {};
}

TEST(SolutionTable, EveryRowOfTwoFluidsIsComputeGrowthsAnswer)
{
    // Freon 114 meets farthest down the plates and is turbulent for most of
    // them; Gasoline meets in the transition zone, where a faster flow can
    // meet sooner.
    for (const char *fluid : {"Freon 114", "Gasoline"}) {
        SCOPED_TRACE(fluid);
        const std::vector<QStringList> records =
            readCsv(QByteArray::fromStdString(solutionTableCsv(onlyFluid(fluid))));
        ASSERT_EQ(records.size(), 1u + 51u * 100u);
        EXPECT_EQ(records[0].join(','),
                  "fluid,gap_cm,velocity_m_s,transition_m,turbulent_m,entry_length_m");
        int row = 1;
        for (int gap = 0; gap <= 50; ++gap)
            for (int velocity = 1; velocity <= 100; ++velocity, ++row) {
                ASSERT_EQ(records[row][1].toInt(), gap);
                ASSERT_EQ(qRound(records[row][2].toDouble() * 100), velocity);
                expectRowIsTheModels(records[row]);
            }
    }
}

TEST_F(CommandLineRun, TableCoversEveryInputTheWindowCanSolve)
{
    const Finished r = run({"--table", "--output", "table.csv"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "");
    const std::vector<QStringList> records = readCsv(contents("table.csv"));
    ASSERT_EQ(records.size(), 1u + 16u * 51u * 100u);
    // In order: fluid, then gap, then velocity.
    std::size_t row = 1;
    for (const Fluid &f : FluidTable::fluids)
        for (int gap = 0; gap <= 50; ++gap)
            for (int velocity = 1; velocity <= 100; ++velocity, ++row) {
                ASSERT_EQ(records[row][0].toStdString(), f.name) << row;
                ASSERT_EQ(records[row][1].toInt(), gap) << row;
                ASSERT_EQ(qRound(records[row][2].toDouble() * 100), velocity) << row;
            }
    // A sample of the rest, against the model.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(1, records.size() - 1);
    for (int i = 0; i < 400; ++i)
        expectRowIsTheModels(records[pick(random)]);
}

} // namespace
