// Fuzzing of the number and date parsers and of the edit-format language: random texts and
// mutations of a seed corpus, from a fixed seed so that every run checks the same inputs.
// Besides surviving (the sanitizer build turns any memory or arithmetic fault into a failure)
// every result must keep the parsers' invariants. QVT_FUZZ_ITERATIONS sets the number of inputs
// per test for longer runs.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "qvt/editformat/dateparse.h"
#include "qvt/editformat/editformat.h"
#include "qvt/numscan/numscan.h"
#include "qvt/platform/datetime.h"
#include "qvt/platform/exceptions.h"
#include "qvt/platform/shortstring.h"

namespace qvt {
namespace {

// The variable's one number replaces the count of every test that calls this. Unset, non-numeric,
// zero or negative values fall back to Default: "500" gives 500, while "abc" reads as 0 and keeps
// the default.
int Iterations(int Default) {
    const char* Env = std::getenv("QVT_FUZZ_ITERATIONS");
    const long Scale = Env ? std::strtol(Env, nullptr, 10) : 0;
    return Scale > 0 ? static_cast<int>(Scale) : Default;
}

// Numbers that overflow careless arithmetic.
const char* const kEdgeNumbers[] = {
    "2147483647", "-2147483648", "2147483648", "4294967295", "4294967296", "99999999999999999999",
    "0",          "-0",          "1e308",      "1e-308",     "4200",       "4201",
    "12",         "24",          "60"};

// Random inputs built from an alphabet that favours the characters the parsers look at.
class TFuzzer {
public:
    // Every draw advances the one generator, so adding or dropping a draw anywhere changes all
    // later inputs of that test. Alphabet and Corpus must not be empty, because both are indexed
    // through Below.
    TFuzzer(std::uint64_t Seed, std::string Alphabet, std::vector<std::string> Corpus)
        : FRandom(Seed), FAlphabet(std::move(Alphabet)), FCorpus(std::move(Corpus)) {}

    // Uniform over 0 to n - 1. n must be at least 1, since a distribution whose upper bound lies
    // below its lower one is undefined.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FRandom); }

    char Char() {
        switch (Below(10)) {
        case 0:
            return static_cast<char>(Below(256)); // any byte, NUL and Windows-1252 included
        default:
            return FAlphabet[static_cast<std::size_t>(Below(int(FAlphabet.size())))];
        }
    }

    // The length runs from 0 to MaxLen inclusive, so empty texts turn up too.
    std::string Random(int MaxLen) {
        std::string S;
        const int n = Below(MaxLen + 1);
        for (int i = 0; i < n; ++i)
            S += Char();
        return S;
    }

    // The reference points into the corpus, which stays unchanged after construction, so it holds
    // as long as the fuzzer does.
    const std::string& Seed() { return FCorpus[std::size_t(Below(int(FCorpus.size())))]; }

    // A corpus entry with a few random edits, sometimes spliced or blown up.
    std::string Mutant() { return Mutate(Seed(), 1 + Below(4)); }

    // Works on its own copy, so a corpus entry passed in stays intact. Zero edits return the text
    // as it came, which the date test uses for undamaged formatter output.
    std::string Mutate(std::string S, int Edits) {
        for (int e = 0; e < Edits; ++e) {
            // The position may equal the size, which suits inserting and truncating; the cases
            // that erase or overwrite a character test for it first. An empty text, left for
            // instance by the truncating case, gives 0.
            const std::size_t At = S.empty() ? 0 : std::size_t(Below(int(S.size()) + 1));
            switch (Below(8)) {
            case 0:
                S.insert(At, 1, Char());
                break;
            case 7: { // a number at the edge of the integer range, in place of one
                // Both ends widen over the digits around the position: in "01:15 pm" with At = 1
                // they become 0 and 2, giving for example "2147483647:15 pm". With no digit next
                // to it the range is empty and the number is simply inserted.
                std::size_t From = At, To = At;
                // The cast matters because the texts hold bytes above 127, and isdigit is
                // undefined for a negative char.
                while (From > 0 && std::isdigit(static_cast<unsigned char>(S[From - 1])))
                    --From;
                while (To < S.size() && std::isdigit(static_cast<unsigned char>(S[To])))
                    ++To;
                S.replace(From, To - From,
                          kEdgeNumbers[std::size_t(Below(int(std::size(kEdgeNumbers))))]);
                break;
            }
            case 1:
                if (At < S.size()) S.erase(At, 1);
                break;
            case 2:
                if (At < S.size()) S[At] = Char();
                break;
            case 3: // splice another entry in
                S.insert(At, Seed());
                break;
            case 4: // repeat a piece, up to long texts
                if (!S.empty()) {
                    const std::size_t From = std::size_t(Below(int(S.size())));
                    // substr stops at the end of the text, so the piece may be shorter than the 1
                    // to 4 characters asked for.
                    const std::string Piece = S.substr(From, 1 + std::size_t(Below(4)));
                    // One repeat in eight makes 2000 copies, up to 8000 characters in a single
                    // edit; the others make 1 to 20.
                    const int Times = Below(8) == 0 ? 2000 : 1 + Below(20);
                    std::string Rep;
                    for (int t = 0; t < Times; ++t)
                        Rep += Piece;
                    S.insert(At, Rep);
                }
                break;
            case 5:
                S = S.substr(0, At);
                break;
            default:
                S += Seed();
                break;
            }
        }
        return S;
    }

    // One input in three is fresh random text of at most 24 characters, the others are mutated
    // corpus entries.
    std::string Next() { return Below(3) == 0 ? Random(24) : Mutant(); }

private:
    std::mt19937_64 FRandom;
    std::string FAlphabet;
    std::vector<std::string> FCorpus;
};

// ----- ParseNumber and the scans -------------------------------------------------------------

const std::vector<std::string> kNumberCorpus = {
    "",
    "0",
    "-",
    "+",
    ".",
    ",",
    "1.5e3",
    "1,5e2",
    " 12",
    "1 2",
    "$ff",
    "&17",
    "%101",
    "1e5000",
    "1e-5000",
    "1e",
    "1e-",
    "1e+5",
    "1.5.2",
    "abc",
    "ffffffff",
    "4294967296",
    "-2147483648",
    "0.000000000000000000001",
    "12345678901234567890.5e-3",
    "1e4200",
    "1e4201",
    "9e-4201",
    "$",
    "%",
    "&",
    "e",
    "  -0.5",
    "1E+",
    "+.e",
};

bool IsIntegerFormat(TInFormat f) {
    return f == itInt || f == itHex || f == itOct || f == itBin;
}

// Runs a text through each format and separator mode, relying on both sets of constants being
// consecutive. A failed ASSERT leaves only this function, so callers that loop must test
// HasFatalFailure themselves.
void CheckNumber(const std::string& Text) {
    for (int f = itExp; f <= itDynamic; ++f) {
        for (int Sep = kSepDot; Sep <= kSepBoth; ++Sep) {
            const TInFormat Format = TInFormat(f);
            // 12345 is a marker: an empty text must be refused without the value being written, so
            // the marker has to survive.
            double Value = 12345;
            const bool Valid = ParseNumber(Text, Format, Sep, Value);
            if (Text.empty()) {
                ASSERT_FALSE(Valid);
                ASSERT_EQ(Value, 12345);
                continue;
            }
            // These two limits hold for rejected texts as well, because a caller may still look at
            // the value.
            ASSERT_TRUE(std::isfinite(Value)) << Text;
            ASSERT_LE(std::fabs(Value), kNumberLimit) << Text;
            if (Valid && IsIntegerFormat(Format)) {
                ASSERT_EQ(Value, std::trunc(Value)) << Text;
                ASSERT_GE(Value, -2147483648.0) << Text;
                ASSERT_LE(Value, 2147483647.0) << Text;
            }
            // Leading blanks never matter, and letters are read in either case.
            double Other = 0;
            // Validity must agree in both variants, but the values are compared only for accepted
            // texts; what a rejected text leaves behind may differ.
            ASSERT_EQ(ParseNumber(" " + Text, Format, Sep, Other), Valid) << Text;
            if (Valid) {
                ASSERT_EQ(Other, Value) << Text;
            }
            const bool UpperValid = ParseNumber(UpperCaseAZ(Text), Format, Sep, Other);
            ASSERT_EQ(UpperValid, Valid) << Text;
            if (Valid) {
                ASSERT_EQ(Other, Value) << Text;
            }
        }
    }
}

// Positions count from 1. From a start inside the text a scan may move forward to at most one past
// the end: for "12" and start 1, Pos ends between 1 and 3. A start outside, such as 0 or 3, must
// leave Pos alone.
void CheckScans(const std::string& Text, int Start) {
    using TScan = std::int32_t (*)(std::string_view, int&);
    const int Len = static_cast<int>(Text.size());
    const bool Inside = Start >= 1 && Start <= Len;
    for (TScan Scan : {ScanBinary, ScanOctal, ScanHexadecimal, ScanInteger}) {
        int Pos = Start;
        const std::int32_t Value = Scan(Text, Pos);
        if (!Inside) {
            ASSERT_EQ(Pos, Start);
            ASSERT_EQ(Value, 0);
        } else {
            ASSERT_GE(Pos, Start);
            ASSERT_LE(Pos, Len + 1);
        }
    }
    for (int Sep = kSepDot; Sep <= kSepBoth; ++Sep) {
        for (bool Exp : {false, true}) {
            int Pos = Start;
            const double Value = ScanFloat(Text, Pos, Exp, Sep);
            ASSERT_TRUE(std::isfinite(Value));
            ASSERT_LE(std::fabs(Value), kNumberLimit);
            if (Inside) {
                ASSERT_GE(Pos, Start);
                ASSERT_LE(Pos, Len + 1);
            } else {
                ASSERT_EQ(Pos, Start);
            }
        }
    }
}

TEST(FuzzNumbers, ParseNumberKeepsItsInvariants) {
    TFuzzer Fuzz(20240917, "0123456789+-.,eE$%&abcdefABCDEFxz ", kNumberCorpus);
    // The unmutated corpus goes first, so its entries are checked however few iterations are asked
    // for.
    for (const std::string& Seed : kNumberCorpus)
        CheckNumber(Seed);
    const int n = Iterations(8000);
    // HasFatalFailure ends the loop at the first bad input, since the ASSERT inside CheckNumber
    // returns only from that function.
    for (int i = 0; i < n && !HasFatalFailure(); ++i)
        CheckNumber(Fuzz.Next());
}

TEST(FuzzNumbers, ScansStayInsideTheText) {
    TFuzzer Fuzz(77, "0123456789+-.,eE$ ", kNumberCorpus);
    const int n = Iterations(20000);
    for (int i = 0; i < n && !HasFatalFailure(); ++i) {
        const std::string Text = Fuzz.Next();
        const int Len = static_cast<int>(Text.size());
        // Covers both ends, the positions just outside them, one random position from 1 to Len +
        // 1, and the int extremes, where adding to or subtracting from the start would overflow.
        for (int Start :
             {1, 0, -1, Len, Len + 1, Len + 2, 1 + Fuzz.Below(Len + 1), INT32_MIN, INT32_MAX})
            CheckScans(Text, Start);
    }
}

// ----- ParseDateTimeText ---------------------------------------------------------------------

struct TDateSeed {
    std::string Text, Pattern;
};

const std::vector<TDateSeed> kDateCorpus = {
    {"2003-05-17", "yyyy-MM-dd"},
    {"17. M\xE4rz 2003", "d'. 'MMMM yyyy"},
    {"Fri, 05 Mar 04", "ddd, dd MMM yy"},
    {"12:30 AM", "hh:mm tt"},
    {"01:15 pm", "h:mm t"},
    {"17.05.2003 10:20:30", "dd.MM.yyyy HH:mm:ss"},
    {"5 o'clock", "h 'o''clock'"},
    {"mercredi 5 mai 2021", "dddd d MMMM yyyy"},
    {"mi\xE9rcoles 5 Abr 2021", "dddd d MMM yyyy"},
    {"2147483647 pm", "h t"},
    {"-2147483648", "s"},
    {"99999999999999999999", "d"},
    {"13/2024", "MM/yyyy"},
    {"", "''"},
    {"x", "yyy"},
};

// Texts and patterns share one list, so splicing can put pattern letters into a text and pieces of
// text into a pattern.
std::vector<std::string> DatePieces() {
    std::vector<std::string> Pieces;
    for (const TDateSeed& s : kDateCorpus) {
        Pieces.push_back(s.Text);
        Pieces.push_back(s.Pattern);
    }
    return Pieces;
}

// Two outcomes are accepted: an encoding error with one of the two known messages, or a normal
// return with a known code and a value in range. Any other exception escapes and fails the test.
void CheckDate(const std::string& Text, const std::string& Pattern, TLanguage Language) {
    // The marker is none of the accepted codes, so a path that returns or throws without setting
    // Error is caught.
    int Error = 12345;
    double Value = 0;
    try {
        Value = ParseDateTimeText(Text, Pattern, Language, Error);
    } catch (const EConvertError& e) {
        const std::string Message = e.what();
        ASSERT_TRUE(Message == "Invalid argument to date encode" ||
                    Message == "Invalid argument to time encode")
            << Message;
        ASSERT_EQ(Error, 0) << Text << " / " << Pattern;
        return;
    }
    ASSERT_TRUE(Error == 0 || Error == -1 || Error == -2 || Error == -3)
        << Error << ": " << Text << " / " << Pattern;
    if (Error != 0) {
        ASSERT_EQ(Value, 0);
    }
    ASSERT_TRUE(std::isfinite(Value));
    ASSERT_GE(Value, -693594.0);
    // The upper bound is exclusive because the last whole day, 2958465, may still carry a time
    // fraction.
    ASSERT_LT(Value, 2958466.0);
}

TEST(FuzzNumbers, ParseDateTimeTextKeepsItsInvariants) {
    // Two generators with their own seeds and alphabets: Texts favours digits, signs and letters
    // of names, Patterns the format letters. Texts also makes the choices of seed, case and
    // language.
    TFuzzer Texts(4711, "0123456789 -+/:.,'aApPmMJFSONDjfsond\xE4\xE9\xFB", DatePieces());
    TFuzzer Patterns(815, "yMdHhmst '-/:.,", DatePieces());
    for (const TDateSeed& s : kDateCorpus)
        for (int l = 0; l <= kLanguageCount; ++l)
            CheckDate(s.Text, s.Pattern, TLanguage(l));
    const int n = Iterations(150000);
    for (int i = 0; i < n && !HasFatalFailure(); ++i) {
        const TDateSeed& Seed = kDateCorpus[std::size_t(Texts.Below(int(kDateCorpus.size())))];
        std::string Text, Pattern;
        switch (Texts.Below(4)) {
        case 0: // a seed with a mutated text
            Text = Texts.Mutate(Seed.Text, 1 + Texts.Below(3));
            Pattern = Seed.Pattern;
            break;
        case 1: // a seed's text against a mutated pattern
            Text = Seed.Text;
            Pattern = Patterns.Next();
            break;
        case 2: // what the formatter writes after a pattern, perhaps slightly damaged
            Pattern = Texts.Below(2) ? Seed.Pattern : Patterns.Next();
            // The whole part runs from -693593 to 2958465 and the fraction stays below 1, so the
            // value lies within the range that CheckDate accepts.
            Text = FormatDateTime(Pattern,
                                  Texts.Below(3652059) - 693593 + Texts.Below(86400) / 86400.0);
            // Below(2) gives 0 or 1 edits, so about half of these texts reach the parser exactly
            // as formatted.
            Text = Texts.Mutate(Text, Texts.Below(2));
            break;
        default:
            Text = Texts.Next();
            Pattern = Patterns.Next();
            break;
        }
        // Draws 0 to kLanguageCount + 1, one value further than the seed loop above goes.
        CheckDate(Text, Pattern, TLanguage(Texts.Below(kLanguageCount + 2)));
    }
}

// Regression: a single "h" reads any number of digits, and a PM marker then adds 12. Keeping
// the hour in an int overflowed for 2147483636 and above (UBSan: signed integer overflow); the
// fuzzer finds it by putting an edge number in place of the hour of "01:15 pm" / "h:mm t". The
// hour is kept wide and an out-of-range hour raises the time-encoding error like any other.
TEST(FuzzRegressions, HugeTwelveHourValueWithPM) {
    // 2147483640 + 12 is 2147483652, beyond the int limit of 2147483647. The negative hour does
    // not overflow when 12 is added, but must be refused with the same error.
    for (const char* Text : {"2147483647 pm", "2147483640 p", "-2147483648 pm"}) {
        int Error = 0;
        EXPECT_THROW(ParseDateTimeText(Text, "h t", lgEnglish, Error), EConvertError) << Text;
        EXPECT_EQ(Error, 0);
    }
}

TEST(FuzzNumbers, FormatDateTimeWritesAnyValue) {
    TFuzzer Patterns(99, "yMdHhmst '-/:.,", DatePieces());
    // Besides ordinary values the list holds huge ones, NaN and infinity: the formatter has to
    // write something bounded for them too, and an exception would fail the test.
    const double Values[] = {0,     -1.25,  36526.5,      2958465.99999, -693593,
                             1e300, -1e300, std::nan(""), INFINITY};
    const int n = Iterations(5000);
    for (int i = 0; i < n; ++i) {
        const std::string Pattern = Patterns.Next();
        for (double V : Values) {
            const std::string Text = FormatDateTime(Pattern, V);
            // Allows nine characters of output for each pattern character plus one, so a pattern
            // of 2 may give up to 19. The ASSERT stands in the test body itself and ends the test,
            // so this loop needs no HasFatalFailure.
            ASSERT_LE(Text.size(), Pattern.size() * 9 + 1) << Pattern;
        }
    }
}

// ----- Edit formats --------------------------------------------------------------------------

const std::vector<std::string> kFormatCorpus = {
    "",
    "abc",
    "[#s][80]n/a",
    "[120]x",
    "[l:8][150]red|green|blue",
    "[i][60]rix4",
    "[h][60]rix4",
    "[f][80]rix2",
    "[e][80]rix-2",
    "[s][100]$pwd$8",
    "[dyyyy-MM-dd][120]2003-05-17",
    "[#dhh:mm tt][90]12:30 PM",
    "[c:2147483647][2147483647]a||b|",
    "]][[",
    "[f]rix99999999999",
    "[i]rix-2147483648",
};

// Whatever the text, parsing must give a usable format: a positive width and a default text no
// longer than the input.
void CheckFormat(const std::string& Text, int Row) {
    const TEditFormat F = ParseEditFormat(Text);
    ASSERT_GT(F.Width, 0) << Text;
    ASSERT_LE(F.DefaultText.size(), Text.size());
    const std::string Proposal = ProposedEditText(F, Row);
    // A proposal may outgrow its default text, but then only up to 300 characters; a longer
    // default text sets its own limit.
    ASSERT_LE(Proposal.size(), std::max<std::size_t>(F.DefaultText.size(), 300)) << Text;
    const std::vector<std::string> Choices = EditFormatChoices(F.DefaultText);
    // Splitting at n separators gives at most n + 1 pieces: the 5 characters of "a||b|" can never
    // yield more than 6 choices.
    ASSERT_LE(Choices.size(), F.DefaultText.size() + 1);
    if (F.Kind == ekDateTime) {
        // A default text that is no date may be refused with EConvertError; any other exception
        // escapes and fails the test.
        try {
            ReadEditDate(F, F.DefaultText);
        } catch (const EConvertError&) {
        }
    }
}

TEST(FuzzNumbers, EditFormatsKeepTheirInvariants) {
    TFuzzer Fuzz(31337, "[]#:|$pwdrixsclefhi0123456789- yMdHhmst", kFormatCorpus);
    // The last entry is the lowest int, written as a subtraction because the literal 2147483648
    // does not fit an int. The Below(7) that picks a row further down must match the number of
    // entries here.
    const int Rows[] = {0, 1, 5, 12, -7, 2147483647, -2147483647 - 1};
    for (const std::string& Seed : kFormatCorpus)
        for (int Row : Rows)
            CheckFormat(Seed, Row);
    const int n = Iterations(60000);
    for (int i = 0; i < n && !HasFatalFailure(); ++i)
        CheckFormat(Fuzz.Next(), Rows[Fuzz.Below(7)]);
}

} // namespace
} // namespace qvt
