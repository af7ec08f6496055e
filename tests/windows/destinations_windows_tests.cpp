// Putting bytes in place on Windows, run under Wine: files whole or not at
// all, the null device written into, names Windows cannot hold refused, the
// longest names written, one file under two spellings recognised, and no
// temporary left behind by a process that ends, or is ended, in the middle
// of a write.
#include "platform/destinations.h"
#include "platform/systemtext.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::destinations::Output;
using platform::destinations::putInPlace;
using platform::destinations::sameDestination;

namespace {

// What the child process is asked to do, as its first argument.
constexpr const char *kChildExits = "--child-exits-while-prepared";
constexpr const char *kChildWaits = "--child-waits-while-prepared";
// Differs from the 0 that runChild returns when the observer does not end the process, so the
// parent can tell that the child stopped at the intended stage.
constexpr int kChildExitCode = 3;

// A file that cannot be opened reads as an empty string, so comparing with non-empty bytes also
// fails when the file is missing. Binary mode keeps line endings as they are on disk.
std::string read(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so the file is closed when the statement ends and the next step can
// open, replace or list it.
void write(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists subfolders and leftover temporaries too, which lets a test prove that nothing else is in
// the folder. The order of directory_iterator is unspecified, hence the sort before names are
// compared.
std::vector<std::string> namesIn(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(platform::systemtext::utf8FromWide(entry.path().filename().wstring()));
    std::sort(names.begin(), names.end());
    return names;
}

// A scratch folder of this test's own, the current folder while it lives.
class Destinations : public testing::Test
{
  protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("blgrowth-destinations-" + std::to_string(GetCurrentProcessId()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process number may have left behind.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override
    {
        // Leaves the folder first, because Windows does not remove a folder that is a process's
        // current one.
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    fs::path folder_;
    fs::path previous_;
};

TEST_F(Destinations, WritesNewFilesAndReplacesOldOnes)
{
    write("old.csv", "old");
    const std::vector<Output> outputs{{"new.csv", "new bytes\n"}, {"old.csv", "replaced\n"}};
    EXPECT_EQ(putInPlace(outputs), std::nullopt);
    EXPECT_EQ(read("new.csv"), "new bytes\n");
    EXPECT_EQ(read("old.csv"), "replaced\n");
    EXPECT_EQ(namesIn(folder_), (std::vector<std::string>{"new.csv", "old.csv"}));
}

TEST_F(Destinations, NamesBeyondAsciiReachTheSystemWhole)
{
    const std::string name = "\xCE\xA9mega-CO\xE2\x82\x82.csv"; // Ωmega-CO₂.csv
    EXPECT_EQ(putInPlace(std::vector<Output>{{name, "x"}}), std::nullopt);
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{name});
}

TEST_F(Destinations, TheNullDeviceIsWrittenInto)
{
    // The folder "sub" does not exist, yet the third name must succeed: the device is recognised
    // by the last part of the path, in upper or lower case.
    for (const char *name : {"NUL", "nul", "sub\\Nul"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(putInPlace(std::vector<Output>{{name, "gone"}}), std::nullopt);
    }
    EXPECT_TRUE(namesIn(folder_).empty());
}

TEST_F(Destinations, NamesWindowsCannotHoldAreRefusedAndNothingIsWritten)
{
    for (const char *name : {"CON", "aux.csv", "COM1", "lpt9.txt", "ab:c.csv", "x.csv.", "x.csv ",
                             "why?.csv", "a<b.csv"}) {
        SCOPED_TRACE(name);
        // The valid output comes first, so an empty folder afterwards shows that a bad second name
        // also stops the first file from being put in place.
        const auto failure = putInPlace(std::vector<Output>{{"first.csv", "1"}, {name, "2"}});
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->path, name);
        EXPECT_FALSE(failure->reason.empty());
        EXPECT_TRUE(namesIn(folder_).empty()) << "written despite the refusal";
    }
}

TEST_F(Destinations, AFailingOutputLeavesEveryFileAsItWas)
{
    write("kept.csv", "kept");
    const auto failure =
        putInPlace(std::vector<Output>{{"kept.csv", "new"}, {"missing\\f.csv", "x"}});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->path, "missing\\f.csv");
    EXPECT_EQ(read("kept.csv"), "kept");
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"kept.csv"});
}

TEST_F(Destinations, AFolderIsNoFile)
{
    fs::create_directory("sub");
    const auto failure = putInPlace(std::vector<Output>{{"sub", "x"}});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(namesIn("sub"), std::vector<std::string>{});
}

TEST_F(Destinations, OneFileUnderTwoSpellingsIsOnePlace)
{
    write("a.csv", "a");
    // At this point a.csv is the one file there. "sub" is not created, so the second spelling has
    // to match without that folder existing.
    EXPECT_TRUE(sameDestination("a.csv", "A.CSV"));
    EXPECT_TRUE(sameDestination("a.csv", "sub\\..\\a.csv"));
    EXPECT_TRUE(sameDestination("new.csv", "NEW.csv")) << "not there yet, compared by name";
    EXPECT_TRUE(sameDestination("-", "-"));
    EXPECT_FALSE(sameDestination("a.csv", "b.csv"));
    EXPECT_FALSE(sameDestination("a.csv", "-"));
    write("b.csv", "b");
    EXPECT_FALSE(sameDestination("a.csv", "b.csv")) << "two files, both there";
}

// Names as long as a folder holds (255 UTF-16 units) are written and
// replaced: the temporary beside the file, "NAME.XXXXXX", gets a shorter
// name, and never half of a character.
TEST_F(Destinations, TheLongestNamesAreWrittenAndReplaced)
{
    // 251 + 4 = 255 units. The other name has 247 + 2 + 4 = 253; keeping seven units free for
    // ".XXXXXX" leaves 248 of 255, which would cut between the two halves of the pair.
    const std::string longest = std::string(251, 'n') + ".csv";
    // U+1F600, two UTF-16 units, just where the temporary's name is cut.
    const std::string pairAtTheCut = std::string(247, 'p') + "\xF0\x9F\x98\x80.csv";
    ASSERT_EQ(platform::systemtext::wideFromUtf8(longest)->size(), 255u);
    for (const std::string &name : {longest, pairAtTheCut}) {
        SCOPED_TRACE(name);
        // Goes through UTF-16 because a path built from a narrow string would be read in the
        // system's code page.
        const fs::path path = *platform::systemtext::wideFromUtf8(name);
        EXPECT_EQ(putInPlace(std::vector<Output>{{name, "new"}}), std::nullopt);
        EXPECT_EQ(read(path), "new");
        EXPECT_EQ(putInPlace(std::vector<Output>{{name, "replaced"}}), std::nullopt);
        EXPECT_EQ(read(path), "replaced");
        EXPECT_EQ(namesIn(folder_), std::vector<std::string>{name});
        // Removed so that the next name is again alone in the listing.
        fs::remove(path);
    }
}

// The child: prepares a file (its temporary written) and then ends, or
// waits to be ended, before anything is put in place.
int runChild(const std::string &how, const std::string &folder)
{
    // The relative names "kept.csv" and "ready" then mean the files in the parent test's folder.
    SetCurrentDirectoryW(platform::systemtext::wideFromUtf8(folder)->c_str());
    platform::destinations::PutOptions options;
    options.observer = [&how](platform::destinations::Stage stage, const std::string &) {
        if (stage != platform::destinations::Stage::Prepared)
            return;
        // ExitProcess does not unwind the stack, so destructors of putInPlace's locals do not get
        // to remove the temporary.
        if (how == kChildExits)
            ExitProcess(kChildExitCode);
        // Tells the parent that the temporary is written; its existence is the signal, so it stays
        // empty.
        write("ready", "");
        Sleep(INFINITE);
    };
    putInPlace(std::vector<Output>{{"kept.csv", std::string(1 << 20, 'x')}}, options);
    return 0;
}

// The caller closes both handles in the result. If the start fails they are null, and the test is
// already marked as failed.
PROCESS_INFORMATION startChild(const char *how, const fs::path &folder)
{
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The quotes keep a path with spaces in one piece, so that main in the child counts exactly
    // three arguments.
    std::wstring command = L"\"" + std::wstring(self) + L"\" " +
                           *platform::systemtext::wideFromUtf8(how) + L" \"" + folder.wstring() +
                           L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    EXPECT_TRUE(started) << "CreateProcess: " << GetLastError();
    return process;
}

TEST_F(Destinations, AProcessThatEndsMidWriteLeavesNoTemporary)
{
    write("kept.csv", "kept");
    const PROCESS_INFORMATION child = startChild(kChildExits, folder_);
    ASSERT_EQ(WaitForSingleObject(child.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    EXPECT_EQ(code, DWORD(kChildExitCode));
    EXPECT_EQ(read("kept.csv"), "kept");
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"kept.csv"});
}

TEST_F(Destinations, AProcessKilledMidWriteLeavesNoTemporary)
{
    write("kept.csv", "kept");
    const PROCESS_INFORMATION child = startChild(kChildWaits, folder_);
    // Polls for up to 600 x 100 ms, one minute.
    for (int i = 0; i < 600 && !fs::exists("ready"); ++i)
        Sleep(100);
    ASSERT_TRUE(fs::exists("ready")) << "the child never got its temporary written";
    // Seeing the temporary here gives the last listing its meaning: it was there before the kill
    // and is gone after it.
    EXPECT_EQ(namesIn(folder_).size(), 3u) << "kept.csv, ready and the temporary";
    TerminateProcess(child.hProcess, 1);
    // TerminateProcess returns before the process is fully gone; the wait lets its open files be
    // closed before the folder is looked at.
    WaitForSingleObject(child.hProcess, 60000);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    fs::remove("ready");
    EXPECT_EQ(read("kept.csv"), "kept");
    EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"kept.csv"});
}

} // namespace

int main(int argc, char **argv)
{
    // Checked before GoogleTest starts, so a child does its one write and runs no tests, which
    // would start further children.
    if (argc == 3 && (std::string(argv[1]) == kChildExits || std::string(argv[1]) == kChildWaits))
        return runChild(argv[1], argv[2]);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
