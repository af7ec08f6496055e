// Windows' rules for file names, checked as text on any system: what the
// Windows edition refuses before it writes anything, and why.
#include "platform/windowsnames.h"
#include "tests/named_cases.h"

#include <optional>
#include <string>

namespace {

// One row of the table below: a path and the verdict expected for it. The labels are letters only
// and no two are alike, as GoogleTest demands of the names of parameterised cases.
struct NameCase
{
    const char *label;
    // Judged as text, so no such file need exist. Characters beyond ASCII are spelled as UTF-8
    // bytes.
    const char *path;
    // A part of the reason; nullptr when Windows can hold the name.
    const char *problem;
};

class WindowsNames : public testing::TestWithParam<NameCase>
{
};

TEST_P(WindowsNames, AreJudgedAsWindowsJudgesThem)
{
    const NameCase &c = GetParam();
    const std::optional<std::string> problem = platform::windowsnames::nameProblem(c.path);
    // These rows must give no reason at all. The early return also keeps the null pointer out of
    // find() below.
    if (!c.problem) {
        EXPECT_EQ(problem, std::nullopt);
        return;
    }
    // ASSERT, not EXPECT: it ends the test here, before an empty optional is dereferenced.
    ASSERT_TRUE(problem.has_value());
    // Only a part has to match, so the wording around it may change; "device AUX" for aux.csv
    // still pins the device's capitals.
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsNames,
    testing::Values(
        NameCase{"PlainName", "table.csv", nullptr},
        NameCase{"InAFolder", "out\\table.csv", nullptr},
        NameCase{"WithADrive", "C:table.csv", nullptr},
        NameCase{"WithADriveAndFolders", "c:\\Users\\x\\table.csv", nullptr},
        NameCase{"BeyondAscii", "\xCE\xA9mega-CO\xE2\x82\x82.csv", nullptr},
        NameCase{"DeviceWordInsideAName", "console.csv", nullptr},
        NameCase{"NumberedDeviceNeedsOneDigit", "COM10.csv", nullptr},
        NameCase{"NullDeviceIsWrittenInto", "NUL", nullptr},
        NameCase{"NullDeviceInAFolder", "sub\\nul", nullptr},
        NameCase{"ADotAhead", ".hidden", nullptr}, NameCase{"Console", "CON", "device CON"},
        NameCase{"ConsoleLowerCase", "con", "device CON"},
        NameCase{"DeviceWithExtension", "aux.csv", "device AUX"},
        NameCase{"DeviceWithTrailingSpaces", "prn  .txt", "device PRN"},
        NameCase{"SerialPort", "COM1", "device COM1"},
        NameCase{"PrinterPortInAFolder", "sub/lpt9.txt", "device LPT9"},
        NameCase{"SuperscriptPort", "COM\xC2\xB9.csv", "device COM\xC2\xB9"},
        NameCase{"ConsoleOutput", "conout$", "device CONOUT$"},
        NameCase{"NullDeviceWithExtension", "nul.csv", "device NUL"},
        NameCase{"DriveRelative", "a:b.csv", nullptr}, // b.csv in drive A's current folder
        NameCase{"AlternateDataStream", "ab:c.csv", "':'"},
        NameCase{"ColonAfterADrive", "C:a:b.csv", "':'"}, NameCase{"TrailingDot", "x.csv.", "dot"},
        NameCase{"TrailingSpace", "x.csv ", "space"}, NameCase{"QuestionMark", "why?.csv", "'?'"},
        NameCase{"Star", "*.csv", "'*'"}, NameCase{"Pipe", "a|b.csv", "'|'"},
        NameCase{"Quote", "a\"b.csv", "'\"'"},
        NameCase{"ControlCharacter", "a\tb.csv", "control character"}),
    CaseLabel());

// The whole last part of the path must match, whatever its case.
TEST(WindowsNullDevice, IsNulAloneInAnyCaseAndFolder)
{
    EXPECT_TRUE(platform::windowsnames::isNullDevice("NUL"));
    EXPECT_TRUE(platform::windowsnames::isNullDevice("nUl"));
    EXPECT_TRUE(platform::windowsnames::isNullDevice("sub\\NUL"));
    // With an extension it is no longer the null device, and the table above expects nameProblem
    // to refuse it.
    EXPECT_FALSE(platform::windowsnames::isNullDevice("nul.csv"));
    EXPECT_FALSE(platform::windowsnames::isNullDevice("null"));
    EXPECT_FALSE(platform::windowsnames::isNullDevice("-"));
}

} // namespace
