#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string Written(double d)
{
    wxMemoryOutputStream out;
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    text.WriteDouble(d);
    return zvotest::BytesOf(out);
}

// A reader over a byte string; the memory stream copies the bytes.
struct Reader
{
    explicit Reader(const std::string& text_bytes)
        : bytes(text_bytes), memory(bytes.data(), bytes.size()), text(memory, " \t", wxConvUTF8)
    {
    }
    std::string bytes; // the memory stream reads this buffer in place
    wxMemoryInputStream memory;
    wxCLocaleTextInputStream text;
};

struct DoubleCase
{
    double value;
    const char* text;
};

const DoubleCase WRITE_CASES[] = {
    {0.0, "0.0000000000000000"},
    {-0.0, "0.0000000000000000"},
    {1.0, "1.0000000000000000"},
    {-2.5, "-2.5000000000000000"},
    {1e20, "100000000000000000000.0000000000000000"},
    {123456.789, "123456.7890000000043074"},
    {-1e-20, "-0.0000000000000000"},
    {0.7, "0.7000000000000000"},
    {0.1, "0.1000000000000000"},
    {static_cast<double>(4.343f), "4.3429999351501465"},
    {0.99999999999999994, "0.9999999999999998"},
    {2.9999999999999996, "2.9999999999999996"},
};

TEST(TextOutputStream, WriteDoubleTable)
{
    for (const DoubleCase& c : WRITE_CASES)
        EXPECT_EQ(Written(c.value), c.text) << "value " << c.value;
}

TEST(TextOutputStream, NonFiniteValuesStayOneWordAndReadBackAsWritten)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Written(nan), "nan.nan");
    EXPECT_EQ(Written(inf), "inf.nan");
    EXPECT_EQ(Written(-inf), "-inf.nan");
    Reader r("nan.nan 5 inf.nan -inf.nan");
    EXPECT_TRUE(std::isnan(r.text.ReadDouble()));
    EXPECT_EQ(r.text.ReadDouble(), 5.0);
    EXPECT_EQ(r.text.ReadDouble(), inf);
    EXPECT_EQ(r.text.ReadDouble(), -inf);
}

TEST(TextOutputStream, FloatOperatorWidensBeforeWriting)
{
    wxMemoryOutputStream out;
    wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
    text << 4.343f << wxT(" ") << 2.5;
    EXPECT_EQ(zvotest::BytesOf(out), "4.3429999351501465 2.5000000000000000");
}

TEST(TextOutputStream, IntegersAndCharacters)
{
    wxMemoryOutputStream out;
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    text << -7 << wxT("|") << static_cast<short>(-3) << wxT("|") << 4000000000u << wxT("|")
         << static_cast<unsigned short>(65535) << wxT("|") << 'a' << L'\u00e9' << wxT("|");
    text.Write32(12);
    text.Write16(13);
    text.Write8(14);
    text << static_cast<const wchar_t*>(nullptr) << endl;
    EXPECT_EQ(zvotest::BytesOf(out), "-7|-3|4000000000|65535|a\xc3\xa9|121314\n");
}

TEST(TextOutputStream, EndOfLineModes)
{
    struct Case
    {
        wxEOL mode;
        const char* expected;
    };
    const Case cases[] = {
        {wxEOL_NATIVE, "a\nb\n"}, {wxEOL_UNIX, "a\nb\n"}, {wxEOL_MAC, "a\rb\r"}, {wxEOL_DOS, "a\r\nb\r\n"}};
    for (const Case& c : cases) {
        wxMemoryOutputStream out;
        wxCLocaleTextOutputStream text(out, c.mode, wxConvUTF8);
        text << wxT("a\nb") << endl;
        EXPECT_EQ(zvotest::BytesOf(out), c.expected) << "mode " << c.mode;
    }
    wxMemoryOutputStream out;
    wxCLocaleTextOutputStream text(out, wxEOL_DOS, wxConvUTF8);
    text.SetMode(wxEOL_NATIVE);
    EXPECT_EQ(text.GetMode(), wxEOL_UNIX);
}

struct ParseCase
{
    const char* text;
    wchar_t separator;
    double expected;
};

TEST(TextInputStream, String2DoubleTable)
{
    const ParseCase cases[] = {
        {"  7.25  ", L'.', 7.25}, {"-.5", L'.', -0.5}, {"2E-2", L'.', 0.02},
        {"1e", L'.', 1},          {"1,5", L'.', 1},    {"1,5", L',', 1.5},
        {"0x10", L'.', 0},        {"abc", L'.', 0},    {"", L'.', 0},
        {"1.2.3", L'.', 1.2},     {"+3", L'.', 3},     {"1e+3", L'.', 1000},
        {"-0", L'.', -0.0},       {"12kg", L'.', 12},  {"1e999999999", L'.', HUGE_VAL},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(wxCLocaleTextInputStream::String2Double(c.text, c.separator), c.expected)
            << "text '" << c.text << "'";
}

TEST(TextInputStream, WrittenDoublesReadBackClosely)
{
    const double values[] = {0.0, 1.0, -2.5, 123456.789, 3.14159265358979, -1e-3, 42.0, 1e15};
    for (double v : values) {
        const double back = wxCLocaleTextInputStream::String2Double(Written(v), L'.');
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-15 + 1e-16) << v;
    }
}

TEST(TextInputStream, IntegerReads)
{
    Reader r("-5 12abc abc 99999999999999999999999 4294967297 70000 -129\n");
    int i = 0;
    r.text >> i;
    EXPECT_EQ(i, -5);
    r.text >> i;
    EXPECT_EQ(i, 12);
    r.text >> i;
    EXPECT_EQ(i, 0);
    EXPECT_EQ(r.text.Read32S(), 0); // does not fit 64 bits
    EXPECT_EQ(r.text.Read32(), 1u); // low 32 bits of 2^32 + 1
    EXPECT_EQ(r.text.Read16(), 70000 & 0xFFFF);
    EXPECT_EQ(r.text.Read8S(), static_cast<int8_t>(-129));
    EXPECT_EQ(r.text.Read32(), 0u); // end of stream
    EXPECT_EQ(r.text.ReadDouble(), 0.0);
}

TEST(TextInputStream, IntegerBases)
{
    Reader r("ff 0x1f 017 -8");
    EXPECT_EQ(r.text.Read32(16), 255u);
    EXPECT_EQ(r.text.Read32(0), 31u);
    EXPECT_EQ(r.text.Read32(0), 15u);
    EXPECT_EQ(r.text.Read16S(), -8);
}

TEST(TextInputStream, LineEndings)
{
    Reader r("one\r\ntwo\rthree\nfour");
    EXPECT_EQ(r.text.ReadLine(), "one");
    EXPECT_EQ(r.text.ReadLine(), "two");
    EXPECT_EQ(r.text.ReadLine(), "three");
    EXPECT_EQ(r.text.ReadLine(), "four");
    EXPECT_EQ(r.text.ReadLine(), "");
    EXPECT_TRUE(r.memory.Eof());
}

TEST(TextInputStream, EmptyLinesAreKeptByReadLine)
{
    Reader r("a\n\nb\n");
    EXPECT_EQ(r.text.ReadString(), "a");
    EXPECT_EQ(r.text.ReadString(), "");
    EXPECT_EQ(r.text.ReadString(), "b");
}

TEST(TextInputStream, WordsAcrossBlankLinesAndTabRuns)
{
    Reader r("\n\n  alpha\t\tbeta  \r\n\r\ngamma\rdelta");
    std::vector<wxString> words;
    for (;;) {
        const wxString w = r.text.ReadWord();
        if (w.empty())
            break;
        words.push_back(w);
    }
    const std::vector<wxString> expected = {"alpha", "beta", "gamma", "delta"};
    EXPECT_EQ(words, expected);
}

TEST(TextInputStream, CharacterOperators)
{
    Reader r("x\r\ny\xc3\xa9");
    char c = 0;
    r.text >> c;
    EXPECT_EQ(c, 'x');
    r.text >> c;
    EXPECT_EQ(c, '\n'); // CR LF gives one line feed
    r.text >> c;
    EXPECT_EQ(c, 'y');
    wchar_t w = 0;
    r.text >> w;
    EXPECT_EQ(w, L'\u00e9');
    r.text >> w;
    EXPECT_EQ(w, 0);
    r.text >> c;
    EXPECT_EQ(c, 0);
}

TEST(TextInputStream, Utf8AndLatin1Fallback)
{
    // A valid two-byte and a valid four-byte sequence.
    {
        Reader r("\xc3\xa9\xf0\x9f\x98\x80!");
        EXPECT_EQ(r.text.NextChar(), L'\u00e9');
        EXPECT_EQ(static_cast<uint32_t>(r.text.NextChar()), 0x1F600u);
        EXPECT_EQ(r.text.NextChar(), L'!');
        EXPECT_EQ(r.text.NextChar(), wxCLocaleTextInputStream::END_MARKER);
    }
    // 0xE9 starts no valid sequence: it reads as U+00E9 and reading goes on after it.
    {
        Reader r("\xe9"
                 "abcdefghij");
        EXPECT_EQ(r.text.ReadLine(), wxString(L"\u00e9abcdefghij"));
    }
    // Near the end of the stream the undecodable byte and the bytes after it survive.
    {
        Reader r("x \xe9z");
        EXPECT_EQ(r.text.ReadWord(), "x");
        EXPECT_EQ(r.text.ReadWord(), wxString(L"\u00e9z"));
    }
    {
        Reader r("\xe9");
        EXPECT_EQ(r.text.ReadLine(), wxString(L"\u00e9"));
    }
}

TEST(TextInputStream, UngetLastPushesTheWholeCharacterBack)
{
    Reader r("\xc3\xa9z");
    EXPECT_EQ(r.text.NextChar(), L'\u00e9');
    r.text.UngetLast();
    EXPECT_EQ(r.text.NextChar(), L'\u00e9');
    EXPECT_EQ(r.text.NextChar(), L'z');
}

TEST(TextInputStream, NumbersReadThroughOperators)
{
    Reader r("1.5 -2 3.25 65536\n");
    double d = 0;
    int i = 0;
    float f = 0;
    unsigned short us = 1;
    r.text >> d >> i >> f >> us;
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(i, -2);
    EXPECT_EQ(f, 3.25f);
    EXPECT_EQ(us, 0);
}

// Written and read with a locale whose decimal separator is a comma, the texts are
// exactly those of the C locale.
TEST(TextStreams, DecimalCommaLocaleChangesNothing)
{
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    char probe[16];
    std::snprintf(probe, sizeof(probe), "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5"); // the C library does use the decimal comma now
    for (const DoubleCase& c : WRITE_CASES)
        EXPECT_EQ(Written(c.value), c.text) << "value " << c.value;
    wxMemoryOutputStream out;
    wxCLocaleTextOutputStream text(out, wxEOL_NATIVE, wxConvUTF8);
    text << 1234567 << wxT(" ") << 0.5 << endl;
    EXPECT_EQ(zvotest::BytesOf(out), "1234567 0.5000000000000000\n");
    Reader r("2.75 1234567 -0.125");
    EXPECT_EQ(r.text.ReadDouble(), 2.75);
    EXPECT_EQ(r.text.Read32S(), 1234567);
    EXPECT_EQ(r.text.ReadDouble(), -0.125);
}

} // namespace
