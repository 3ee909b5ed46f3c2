// Saving a report leaves nothing behind but the old report or the new one: not when the
// saving process is killed midway, and not after a writer that died while replacing.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "qvt/report/rldata.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

using test::ReadWholeFile;
using test::TTempDir;
using test::WriteWholeFile;

void Fill(TRLData& Data, int Rows, const std::string& Text) {
    Data.SetNrOfColumns(4);
    Data.SetNrOfRows(Rows);
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= 4; ++c)
            Data.SetCell(c, r, Text + std::to_string(r));
}

TEST(ReportSave, AChildKilledWhileSavingLeavesOnlyTheOldReport) {
    TTempDir Dir;
    const std::string Name = Dir.File("report.xml");
    TRLData Old;
    Fill(Old, 10, "old");
    Old.StoreXMLFile(Name, "r");
    const std::string OldBytes = ReadWholeFile(Name);

    int Pipe[2];
    ASSERT_EQ(::pipe(Pipe), 0);
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        // Halfway through a large report, tell the parent and wait for the end.
        ::close(Pipe[0]);
        TRLData New;
        Fill(New, 50000, "new");
        bool Told = false;
        New.OnPercentDone = [&](TObject*, int Percent) {
            if (Percent >= 50 && !Told) {
                Told = true;
                const char Byte = 'h';
                [[maybe_unused]] auto Written = ::write(Pipe[1], &Byte, 1);
                for (;;)
                    ::pause();
            }
        };
        New.StoreXMLFile(Name, "r");
        ::_exit(3); // never reached: the parent kills the child first
    }
    ::close(Pipe[1]);
    char Byte = 0;
    const bool Halfway = ::read(Pipe[0], &Byte, 1) == 1;
    ::close(Pipe[0]);
    ::kill(Child, SIGKILL);
    int Status = 0;
    ::waitpid(Child, &Status, 0);
    ASSERT_TRUE(Halfway);
    ASSERT_TRUE(WIFSIGNALED(Status));

    EXPECT_EQ(Dir.Listing(), "report.xml");
    EXPECT_EQ(ReadWholeFile(Name), OldBytes);
    // And the next save goes through as usual.
    TRLData New;
    Fill(New, 3, "next");
    New.StoreXMLFile(Name, "r");
    EXPECT_EQ(Dir.Listing(), "report.xml");
    TRLData Loaded;
    ASSERT_TRUE(Loaded.LoadXMLFile(Name, "r"));
    EXPECT_EQ(Loaded.GetCell(4, 3), "next3");
}

// A writer killed between naming its file and moving it over the report left that name; the
// next save of the same report removes it, but not the file of a writer still at work, nor
// files that only look alike.
TEST(ReportSave, TheNextSaveRemovesTemporariesOfDeadWritersOnly) {
    TTempDir Dir;
    const std::string Name = Dir.File("report.xml");
    WriteWholeFile(Name, "old");
    WriteWholeFile(Dir.File(".report.xml.Ab12Cd"), "left by a dead writer");
    WriteWholeFile(Dir.File(".report.xml.toolong"), "not a temporary");
    WriteWholeFile(Dir.File(".other.xml.Ab12Cd"), "another report's");
    const std::string Live = Dir.File(".report.xml.Zz9Yy8");
    WriteWholeFile(Live, "being written");
    const int LiveHandle = ::open(Live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(LiveHandle, 0);
    ASSERT_EQ(::flock(LiveHandle, LOCK_EX), 0);

    TRLData Data;
    Fill(Data, 2, "x");
    Data.StoreXMLFile(Name, "r");
    ::close(LiveHandle);
    EXPECT_EQ(Dir.Listing(), ".other.xml.Ab12Cd .report.xml.Zz9Yy8 .report.xml.toolong report.xml");
    TRLData Loaded;
    EXPECT_TRUE(Loaded.LoadXMLFile(Name, "r"));
}

} // namespace
} // namespace qvt
