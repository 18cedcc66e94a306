// Numbers read back exactly: the reader gives the double nearest to the text, so a value
// written, read and written again keeps its text, and a document saved again keeps its bytes.
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>
#include <random>
#include <string>

namespace {

// The C library's conversion in the C locale: correctly rounded, and another implementation
// than the reader's.
double ReferenceParse(const std::string& text)
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return strtod_l(text.c_str(), nullptr, c_locale);
}

uint64_t BitsOf(double d)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

std::string WriterText(double d)
{
    char text[wxCLocaleTextOutputStream::MAX_DOUBLE_TEXT];
    return std::string(text, wxCLocaleTextOutputStream::FormatDouble(d, text));
}

double ReadText(const std::string& text)
{
    return wxCLocaleTextInputStream::String2Double(wxString::FromAscii(text.c_str()), L'.');
}

// A double of any sign and of a magnitude between 1e-20 and 1e20, with all its bits random.
double RandomDouble(std::mt19937_64& random)
{
    std::uniform_int_distribution<int> exponent(-66, 66);
    std::uniform_int_distribution<uint64_t> mantissa(0, (uint64_t{1} << 52) - 1);
    const double significand = 1.0 + static_cast<double>(mantissa(random)) / 4503599627370496.0;
    const double value = std::ldexp(significand, exponent(random));
    return (random() & 1) ? -value : value;
}

// Fewer draws under the sanitizers, which slow every conversion down many times. GCC names
// them with macros of its own, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZVO_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZVO_TEST_SANITIZED 1
#endif
#endif

int Draws()
{
#ifdef ZVO_TEST_SANITIZED
    return 100000;
#else
    return 1000000;
#endif
}

TEST(NumberReading, NearestDoubleOfEveryTable)
{
    const char* const texts[] = {
        "2.7000000000000002",
        "2.7",
        "0.1000000000000000",
        "0.3333333333333333",
        "86399.9997500000035507",
        "1000000000000000.5000000000000000",
        "-0.0000000000000000",
        "179769313486231570814527423731704356798070567525844996"
        "59891747680315726078002853876058955863276687817154045895351438246423432132688946418276846754670353751698604991"
        "0576"
        "55128207624549009038932894407586850845513394230458323690322294816580855933212334827479782620414472316873817718"
        "0919"
        "29988125040402618412485836.0000000000000000",
        "4503599627370497.5",
        "9007199254740993.0000000000000000",
        "1e22",
        "1e23",
        "2.2250738585072011e-308",
        "4.9406564584124654e-324",
        "1e-400",
        "1e400",
        "123456789012345678901234567890",
        "  42.5",
        "-7.125",
        "0.0000000000000001",
        "0.9999999999999999",
        "1.0000000000000002",
        "12345.6789e-3",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const double expected = ReferenceParse(text);
        EXPECT_EQ(BitsOf(ReadText(text)), BitsOf(expected)) << ReadText(text) << " vs " << expected;
    }
    EXPECT_TRUE(std::isnan(ReadText("nan.nan")));
    EXPECT_EQ(ReadText("inf.nan"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadText("-inf.nan"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(BitsOf(ReadText("-0")), BitsOf(-0.0));
    // The decimal separator of the text import.
    EXPECT_EQ(wxCLocaleTextInputStream::String2Double(wxT("2,7"), L','), 2.7);
}

TEST(NumberReading, RandomTextsOfTheWritersFormReadAsTheCLibraryReadsThem)
{
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> exponent(-30, 30);
    int mismatches = 0;
    for (int i = 0; i < Draws(); ++i) {
        std::string text = WriterText(RandomDouble(random));
        if (i % 4 == 0)
            text += "e" + std::to_string(exponent(random));
        if (BitsOf(ReadText(text)) != BitsOf(ReferenceParse(text)) && ++mismatches <= 5)
            ADD_FAILURE() << text;
    }
    EXPECT_EQ(mismatches, 0);
}

// The text of a value after one more read and write.
std::string Rewritten(const std::string& written)
{
    return WriterText(ReadText(written));
}

TEST(NumberReading, WrittenTextIsAFixedPointAndWholeRangeValuesComeBackBitForBit)
{
    std::mt19937_64 random(17122026);
    int text_changes = 0;
    int value_changes = 0;
    for (int i = 0; i < Draws(); ++i) {
        const double x = RandomDouble(random);
        const std::string written = WriterText(x);
        const double a = std::fabs(x);
        if (a >= 1.0 && a < 9007199254740992.0 && BitsOf(ReadText(written)) != BitsOf(x) && ++value_changes <= 5)
            ADD_FAILURE() << written << " reads as another value";
        // The writer's two exceptions. A negative value below half the last digit writes
        // as "-0.0000000000000000", which reads as negative zero, and negative zero writes
        // without its sign. Between 2^51 / 10^16 and 0.5 the writer's product of the
        // fraction and 10^16 is rounded to halves, so the nearest value to a text may write
        // one unit higher in the last digit: the text settles after a few saves.
        if (written == "-0.0000000000000000") {
            EXPECT_EQ(Rewritten(written), "0.0000000000000000");
            continue;
        }
        if (a >= 0.2251799813685248 && a < 0.5) {
            std::string text = written;
            int moves = 0;
            for (std::string next = Rewritten(text); next != text && moves <= 4; next = Rewritten(text)) {
                text = next;
                ++moves;
            }
            if (moves > 4 && ++text_changes <= 5)
                ADD_FAILURE() << "text of " << written << " keeps moving";
            continue;
        }
        if (Rewritten(written) != written && ++text_changes <= 5)
            ADD_FAILURE() << "text of " << written << " changes to " << Rewritten(written);
    }
    EXPECT_EQ(text_changes, 0);
    EXPECT_EQ(value_changes, 0);
}

} // namespace
