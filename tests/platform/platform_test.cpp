// Platform services: class information and ownership, text files, the random generators and
// the memory check.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "qvt/platform/exceptions.h"
#include "qvt/platform/memory.h"
#include "qvt/platform/object.h"
#include "qvt/platform/random.h"
#include "qvt/platform/textfile.h"
#include "support/tempdir.h"

namespace qvt {
namespace {

// Counts destructions in an integer that belongs to the test. The probe keeps only the pointer, so
// the counter must outlive it; the tests declare the counter first for that reason.
class TProbe : public TComponent {
    QVT_CLASS(TProbe, TComponent)
public:
    explicit TProbe(TComponent* AOwner, int* Destroyed)
        : TComponent(AOwner), FDestroyed(Destroyed) {}
    ~TProbe() override { ++*FDestroyed; }

private:
    int* FDestroyed;
};

TEST(Object, ClassInformationFollowsTheHierarchy) {
    int Destroyed = 0;
    TProbe Probe(nullptr, &Destroyed);
    EXPECT_STREQ(Probe.ClassName(), "TProbe");
    EXPECT_TRUE(Probe.InheritsFrom(TComponent::StaticClass()));
    EXPECT_TRUE(Probe.InheritsFrom(TObject::StaticClass()));
    EXPECT_FALSE(TComponent().InheritsFrom(TProbe::StaticClass()));
}

TEST(Object, OwnerFreesWhatItOwnsAndForgetsWhatWasFreedBefore) {
    int Destroyed = 0;
    auto* Owner = new TComponent;
    auto* First = new TProbe(Owner, &Destroyed);
    // These two are not deleted by the test: the owner passed to the constructor frees them.
    new TProbe(Owner, &Destroyed);
    new TProbe(Owner, &Destroyed);
    EXPECT_EQ(Owner->ComponentCount(), 3);
    // Deleting an owned component takes it off the owner's list. If it stayed there, deleting the
    // owner would free it a second time.
    delete First;
    EXPECT_EQ(Owner->ComponentCount(), 2);
    EXPECT_EQ(Owner->Components(5), nullptr);
    delete Owner;
    // One probe was deleted directly and two by the owner.
    EXPECT_EQ(Destroyed, 3);
}

TEST(Object, DefaultAssignmentRaisesTheConversionError) {
    TComponent A, B;
    try {
        A.Assign(&B);
        // Reached only when Assign returns without raising.
        ADD_FAILURE();
    } catch (const EConvertError& E) {
        EXPECT_STREQ(E.what(), "Cannot assign a TComponent to a TComponent");
    }
    EXPECT_THROW(A.Assign(nullptr), EConvertError);
}

TEST(Object, ComponentMessagesNameTheComponent) {
    EXPECT_EQ(ComponentMessage("", "\": not enough memory on heap"),
              "Component \"\": not enough memory on heap");
    EXPECT_EQ(ComponentMessage("RL1", "\": failed to initialize (out of memory)"),
              "Component \"RL1\": failed to initialize (out of memory)");
}

TEST(TextFile, WritesCrLfLinesAndReadsThemBack) {
    test::TTempDir Dir;
    const std::string Name = Dir.File("t.txt");
    TTextFile Out;
    Out.Rewrite(Name);
    Out.WriteLn("one");
    Out.Write("two");
    Out.WriteLn();
    Out.WriteLn(std::string(100000, 'x')); // longer than the buffer
    // Close comes before the check because buffered text need not have reached the file until
    // then.
    Out.Close();
    EXPECT_EQ(test::ReadWholeFile(Name), "one\r\ntwo\r\n" + std::string(100000, 'x') + "\r\n");

    // Both CR LF and a bare LF end a line, while a lone CR is kept as text. After "c\rd" come two
    // empty lines, and "last" counts as a line although nothing ends it.
    test::WriteWholeFile(Name, "a\r\nb\nc\rd\n\r\n\nlast");
    TTextFile In;
    In.Reset(Name);
    std::string Line;
    std::vector<std::string> Lines;
    while (In.ReadLn(Line))
        Lines.push_back(Line);
    EXPECT_EQ(Lines, (std::vector<std::string>{"a", "b", "c\rd", "", "", "last"}));
    EXPECT_TRUE(In.Eof());
    In.Close();
}

TEST(TextFile, ReadCharDeliversLineEndsAndContinuesAfterReadLn) {
    test::TTempDir Dir;
    test::WriteWholeFile(Dir.File("t.txt"), "head\r\nx\r\ny");
    TTextFile In;
    In.Reset(Dir.File("t.txt"));
    std::string Line;
    ASSERT_TRUE(In.ReadLn(Line));
    std::string Rest;
    char C;
    // ReadLn has consumed "head" with its CR LF, so the characters start at x. CR and LF then
    // arrive as two separate characters.
    while (In.ReadChar(C))
        Rest += C;
    EXPECT_EQ(Rest, "x\r\ny");
    EXPECT_FALSE(In.ReadChar(C));
}

TEST(TextFile, FailuresRaiseInOutErrorsThatNameTheFile) {
    TTextFile F;
    try {
        F.Reset("/nonexistent/file.txt");
        ADD_FAILURE();
    } catch (const EInOutError& E) {
        EXPECT_NE(std::string(E.what()).find("/nonexistent/file.txt"), std::string::npos);
        EXPECT_EQ(E.ErrorCode(), ENOENT);
    }
    // The failed Reset left the object closed but usable, so it can be tried again below with a
    // directory, which cannot be opened for writing.
    EXPECT_THROW(F.Write("x"), EInOutError); // not open
    test::TTempDir Dir;
    EXPECT_THROW(F.Rewrite(Dir.Path()), EInOutError);
}

TEST(TextFile, AnUnfinishedReplacementLeavesTheTargetAndNoTemporaryFile) {
    test::TTempDir Dir;
    const std::string Name = Dir.File("r.txt");
    test::WriteWholeFile(Name, "old");
    {
        TTextFile F;
        F.RewriteReplacing(Name);
        F.WriteLn("new");
        // The new text stays out of the target until Close, so a reader still finds the old
        // content here.
        EXPECT_EQ(test::ReadWholeFile(Name), "old");
    } // destroyed without Close
    EXPECT_EQ(test::ReadWholeFile(Name), "old");
    EXPECT_EQ(Dir.Listing(), "r.txt");
    TTextFile F;
    F.RewriteReplacing(Name);
    F.WriteLn("new");
    // Close is the step that puts the new content in place; without it the destructor discards the
    // text, as the block above shows.
    F.Close();
    EXPECT_EQ(test::ReadWholeFile(Name), "new\r\n");
    EXPECT_EQ(Dir.Listing(), "r.txt");
}

TEST(Random, DrawsStayInRangeAndCoverIt) {
    TRandom Generator(1);
    std::set<int> Seen;
    // With 2000 draws the chance of missing one of 20 values is negligible, and the constant seed
    // makes each run draw the same numbers.
    for (int i = 0; i < 2000; ++i) {
        const int r = Generator.Random(20);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 20);
        Seen.insert(r);
    }
    EXPECT_EQ(Seen.size(), 20u);
    // An empty or negative range gives 0, so callers need no check of their own before drawing.
    EXPECT_EQ(Generator.Random(0), 0);
    EXPECT_EQ(Generator.Random(-3), 0);
}

TEST(Random, TheFixedSeedRepeatsAndTheUnpredictableOneDoesNot) {
    TRandom A(kProgramSeed), B(kProgramSeed);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(A.Next(), B.Next());
    // The unpredictable generator is not seeded with the program's fixed seed.
    TRandom Fixed(kProgramSeed);
    bool Differs = false;
    // Both generators advance on each pass, so draws are compared position by position. One
    // difference is enough, since single draws may agree by chance.
    for (int i = 0; i < 4; ++i)
        Differs |= UnpredictableRandom().Next() != Fixed.Next();
    EXPECT_TRUE(Differs);
}

TEST(Memory, SmallRequestsAreGrantedAndAbsurdOnesRefused) {
    EXPECT_TRUE(MemoryCanHold(1 << 20));
    // The cast comes before the shift because shifting a 32-bit int by 50 is undefined.
    EXPECT_FALSE(MemoryCanHold(std::uint64_t(1) << 50));
}

} // namespace
} // namespace qvt
