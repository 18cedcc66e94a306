#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <random>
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

// A byte stream over a string that tells its length and position (as memory, file and zip
// streams do) only when asked to, may claim more bytes than it has, and may fail with a
// read error after its first bytes.
class ShapedInput : public wxInputStream
{
public:
    ShapedInput(const std::string& bytes, bool knows_length, size_t claimed_extra = 0, size_t fail_at = SIZE_MAX)
        : m_bytes(bytes), m_knows_length(knows_length), m_claimed_extra(claimed_extra), m_fail_at(fail_at)
    {
    }
    wxFileOffset GetLength() const override
    {
        return m_knows_length ? static_cast<wxFileOffset>(m_bytes.size() + m_claimed_extra) : wxInvalidOffset;
    }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t end = std::min(m_bytes.size(), m_fail_at);
        const size_t n = std::min(size, end - m_position);
        if (n == 0) {
            m_lasterror = m_position >= m_fail_at ? wxSTREAM_READ_ERROR : wxSTREAM_EOF;
            return 0;
        }
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return n;
    }
    wxFileOffset OnSysTell() const override
    {
        return m_knows_length ? static_cast<wxFileOffset>(m_position) : wxInvalidOffset;
    }

private:
    std::string m_bytes;
    bool m_knows_length;
    size_t m_claimed_extra;
    size_t m_fail_at;
    size_t m_position = 0;
};

// What a reader sees line by line: the line, then the stream's state and (with
// raw_between) the byte that follows the line, read from the stream itself.
std::vector<std::string> LinesSeen(wxInputStream& in, bool raw_between)
{
    wxCLocaleTextInputStream text(in, " \t", wxConvUTF8);
    std::vector<std::string> seen;
    for (int k = 0; k < 200 && in.IsOk() && !in.Eof(); ++k) {
        const wxString line = text.ReadLine();
        std::string entry = line.utf8_string() + "|" + (in.Eof() ? "eof" : "") + (in.IsOk() ? "ok" : "bad");
        if (raw_between && in.IsOk()) {
            const int byte = in.GetC();
            entry += "|" + std::to_string(in.LastRead() ? byte : -1);
        }
        seen.push_back(entry);
    }
    return seen;
}

// Lines of plain text are read in pieces when the stream tells its length; whatever the
// text, a reader sees the same lines, states and following bytes as through a stream that
// does not, which is read one character at a time.
TEST(TextInputStream, PiecewiseLinesMatchTheCharacterPath)
{
    const std::string long_line(700, 'x');
    const std::string boundary_cr = std::string(255, 'a') + "\r\n" + "b\n";
    const std::string boundary_lone_cr = std::string(255, 'a') + "\rz\n";
    const std::string split_crlf = std::string(254, 'a') + "\r\n" + std::string(300, 'c');
    std::vector<std::string> texts = {
        "",
        "\n",
        "one\r\ntwo\rthree\nfour",
        "a\n\nb\n",
        "last line without end",
        long_line + "\n" + long_line,
        boundary_cr,
        boundary_lone_cr,
        split_crlf,
        "plain then \xc3\xa9 after\nnext\n",
        "\xc3\xa9 first\n" + long_line + "\xe9\n",
        "cut \xc3",
        "end marker\x04inside\n",
        "nul\0inside\n",
        "\r",
        "\r\r\n\n",
        std::string(256, 'q') + "\n" + std::string(257, 'r') + "\r",
    };
    // And a seeded mix of plain runs, line ends, the end marker and UTF-8 bytes.
    std::mt19937 random(89);
    const std::string pieces[] = {"a", "bcd", std::string(250, 'e'), "\r", "\n", "\r\n", "\x04", "\xc3\xa9", "\xe9"};
    for (int k = 0; k < 60; ++k) {
        std::string t;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i)
            t += pieces[random() % std::size(pieces)];
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        for (bool raw : {false, true}) {
            SCOPED_TRACE(testing::Message() << t.size() << " bytes, raw " << raw);
            ShapedInput careful(t, false);
            const std::vector<std::string> expected = LinesSeen(careful, raw);
            ShapedInput pieces(t, true);
            EXPECT_EQ(LinesSeen(pieces, raw), expected);
            wxMemoryInputStream memory(t.data(), t.size());
            EXPECT_EQ(LinesSeen(memory, raw), expected);
            // A stream shorter than it claims is met where it ends.
            ShapedInput short_stream(t, true, 1000);
            EXPECT_EQ(LinesSeen(short_stream, raw), expected);
            // Every line the character path reads before a read error comes the same way.
            // (Around the error itself that path may drop the character it was decoding.)
            for (size_t fail_at : {size_t{0}, size_t{3}, t.size() / 2, t.size() > 300 ? size_t{300} : t.size()}) {
                ShapedInput careful_failing(t, false, 0, fail_at);
                std::vector<std::string> before_error = LinesSeen(careful_failing, raw);
                while (!before_error.empty() && before_error.back().find("|ok") == std::string::npos)
                    before_error.pop_back();
                ShapedInput failing(t, true, 0, fail_at);
                std::vector<std::string> seen = LinesSeen(failing, raw);
                seen.resize(std::min(seen.size(), before_error.size()));
                EXPECT_EQ(seen, before_error) << "fail at " << fail_at;
            }
        }
    }
}

} // namespace
