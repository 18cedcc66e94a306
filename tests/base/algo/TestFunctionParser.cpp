/*
 * Checks FunctionParser in two steps: a text is parsed over a list of variable letters, then
 * evaluated with one value per letter. Parse returns -1 on success, otherwise the index in the
 * typed text where it gave up, and GetParseError tells the reason. Eval reports trouble through
 * GetEvalError, which has to be read after the call it concerns. Several tests reuse one parser on
 * purpose, because the last good program outlives a failed parse while the letters do not. The
 * broad cases sit in tables with a fresh parser for each row; the tests of kept state run as
 * ordered sequences.
 */
#include "FunctionParser.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Parses text over the letters of a narrow string (at most nine of them).
int ParseWith(FunctionParser& parser, const wchar_t* text, const char* letters)
{
    // Slots without a letter stay 0. All nine are passed on each call, and n tells Parse how many
    // of them count.
    int l[9] = {};
    const unsigned n = static_cast<unsigned>(std::string(letters).size());
    // The loop stops at nine to stay inside l, but n itself is passed on uncut, so letters must
    // hold nine characters or fewer.
    for (unsigned i = 0; i < n && i < 9; ++i)
        l[i] = letters[i];
    return parser.Parse(text, n, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8]);
}

struct SyntaxCase
{
    const wchar_t* text;
    const char* letters;
    // Zero-based index into text. When the text ends too early it equals the length: "x+" gives 2.
    int position;
    // Also the index into ParseErrorMessage, which the test uses to check ErrorMsg.
    int code;
};

TEST(FunctionParser, SyntaxErrorsAtTheirTypedPositions)
{
    const SyntaxCase cases[] = {
        {L"", "x", 0, FunctionParser::PARSE_SYNTAX},
        {L"x+", "x", 2, FunctionParser::PARSE_SYNTAX},
        {L"(x", "x", 2, FunctionParser::PARSE_MISSING_PARENTHESIS},
        {L"x)", "x", 1, FunctionParser::PARSE_MISMATCHED_PARENTHESIS},
        {L"2x", "x", 1, FunctionParser::PARSE_OPERATOR_EXPECTED},
        {L"sin()", "x", 4, FunctionParser::PARSE_SYNTAX},
        {L"--x", "x", 1, FunctionParser::PARSE_SYNTAX},
        {L"sin x", "x", 4, FunctionParser::PARSE_SYNTAX},
        {L"A + * B", "AB", 4, FunctionParser::PARSE_SYNTAX},
        {L"Z", "ABCDEFGHT", 0, FunctionParser::PARSE_SYNTAX},
        // Blanks and tabs before the error are counted in the typed position.
        {L"\t A +\t\t)", "A", 7, FunctionParser::PARSE_SYNTAX},
        {L"  ( A  ", "A", 7, FunctionParser::PARSE_MISSING_PARENTHESIS},
        {L" A\t* B C", "ABC", 7, FunctionParser::PARSE_OPERATOR_EXPECTED},
        {L"a", "A", 0, FunctionParser::PARSE_SYNTAX},
        {L"+A", "A", 0, FunctionParser::PARSE_SYNTAX},
        {L"A(2)", "A", 1, FunctionParser::PARSE_OPERATOR_EXPECTED},
        {L"sqr(A)", "A", 0, FunctionParser::PARSE_SYNTAX},
        {L"1e", "A", 1, FunctionParser::PARSE_OPERATOR_EXPECTED},
        {L".A", "A", 0, FunctionParser::PARSE_SYNTAX},
    };
    for (const SyntaxCase& c : cases) {
        FunctionParser parser;
        // A failing row is named by the length of its text, so rows of equal length look alike in
        // the report.
        EXPECT_EQ(ParseWith(parser, c.text, c.letters), c.position) << std::wstring(c.text).size();
        EXPECT_EQ(parser.GetParseError(), c.code);
        ASSERT_NE(parser.ErrorMsg(), nullptr);
        EXPECT_STREQ(parser.ErrorMsg(), FunctionParser::ParseErrorMessage[c.code]);
    }
}

// x is bound to the single letter "x". Rows whose text has no x carry 0 there, and the value has
// no effect.
struct ValueCase
{
    const wchar_t* text;
    double x;
    double expected;
};

// The table pins rules that differ from common mathematical notation. Powers group from the left,
// so 2^3^2 is 8^2 = 64 and not 2^9 = 512. A leading minus binds tighter than a power, so -2^2 is
// (-2)^2 = 4 and -x^2 at 3 is 9.
TEST(FunctionParser, ValuesOfPrecedenceAssociativityAndNumbers)
{
    const ValueCase cases[] = {
        {L"8-2-1", 0, 5},
        {L"10 / 2 * 5", 0, 25},
        {L"2^3^2", 0, 64},
        {L"-2^2", 0, 4},
        {L"2^-2", 0, 0.25},
        {L"2 * -3", 0, -6},
        {L"-(1+2) * 3", 0, -9},
        {L"sinh(0)", 0, 0},
        {L"cosh(0)", 0, 1},
        {L"tanh(0)", 0, 0},
        {L"-sin(x)+1", 0, 1},
        {L"1e-3 * 1000", 0, 1},
        {L".5+1.", 0, 1.5},
        {L"  (x + 1) * 2  ", 2, 6},
        {L"\t(x\t+\t1)\t*\t2\n", 2, 6},
        {L"2-3+4", 0, 3},
        {L"x-1-1", 5, 3},
        {L"-x^2", 3, 9},
        {L"-x-1", 3, -4},
        {L"2*-x", 3, -6},
        {L"-(-x)", 3, 3},
        // Exponent signs belong to the number, not to the expression.
        {L"1e+2-1e-2", 0, 99.99},
        {L"2E-1*x", 5, 1},
        {L"x-1e1", 20, 10},
        {L"0x10+1", 0, 17},
        // The longest function name wins: sinh is not sin followed by h.
        {L"sinh(x)", 1, std::sinh(1.0)},
        {L"asin(x)+acos(x)", 0.5, std::asin(0.5) + std::acos(0.5)},
        {L"abs(-x)+ceil(x)+floor(x)", 1.5, 1.5 + 2 + 1},
        {L"exp(log(x))", 2, std::exp(std::log(2.0))},
        {L"sqrt(x)*tan(0)+atan(1)", 4, std::atan(1.0)},
        {L"-sqrt(x)", 4, -2},
        {L"((((x))))", 7, 7},
        {L"(x)+(x)", 7, 14},
    };
    for (const ValueCase& c : cases) {
        FunctionParser parser;
        // An ASSERT leaves the whole test, so a row that does not parse also ends the rows after
        // it.
        ASSERT_EQ(ParseWith(parser, c.text, "x"), -1) << std::wstring(c.text).size();
        EXPECT_EQ(parser.ErrorMsg(), nullptr);
        EXPECT_DOUBLE_EQ(parser.Eval(c.x), c.expected) << "value " << c.x;
        EXPECT_EQ(parser.GetEvalError(), 0);
    }
}

TEST(FunctionParser, EvaluationErrorsGiveZeroAndResetOnSuccess)
{
    // bad and good run through the same parsed program, so the second run shows that the error
    // code does not stick.
    struct Case
    {
        const wchar_t* text;
        double bad;
        int error;
        double good;
    };
    const Case cases[] = {
        {L"1/(x-1)", 1, FunctionParser::EVAL_DIVISION_BY_ZERO, 3},
        {L"sqrt(x)", -1, FunctionParser::EVAL_SQRT_NEGATIVE, 4},
        {L"log(x)", 0, FunctionParser::EVAL_LOG_NOT_POSITIVE, 1},
        {L"log(x)", -2, FunctionParser::EVAL_LOG_NOT_POSITIVE, 1},
        {L"asin(x)", 2, FunctionParser::EVAL_ASIN_ACOS_RANGE, 0.5},
        {L"acos(x)", -1.5, FunctionParser::EVAL_ASIN_ACOS_RANGE, 0.5},
        // The failing check stops the run even when later bytes would pass.
        {L"1+1/x*2", 0, FunctionParser::EVAL_DIVISION_BY_ZERO, 1},
    };
    for (const Case& c : cases) {
        FunctionParser parser;
        ASSERT_EQ(ParseWith(parser, c.text, "x"), -1);
        // The result is exactly 0, not a partial sum: 1+1/x*2 at 0 does not give 1. Since 0 is
        // also a valid value, only GetEvalError tells the two apart.
        EXPECT_EQ(parser.Eval(c.bad), 0.0);
        EXPECT_EQ(parser.GetEvalError(), c.error);
        parser.Eval(c.good);
        EXPECT_EQ(parser.GetEvalError(), 0);
    }
}

TEST(FunctionParser, NonFiniteValuesPassEveryCheck)
{
    // NaN compares false with every bound, so tests such as "is zero" or "is negative" do not
    // catch it and it travels through to the result.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const wchar_t* text : {L"1/x", L"log(x)", L"sqrt(x)", L"asin(x)", L"acos(x)"}) {
        FunctionParser parser;
        ASSERT_EQ(ParseWith(parser, text, "x"), -1);
        EXPECT_TRUE(std::isnan(parser.Eval(nan)));
        EXPECT_EQ(parser.GetEvalError(), 0);
    }
    FunctionParser parser;
    ASSERT_EQ(ParseWith(parser, L"x^0.5 + 1e308*10", "x"), -1);
    // The power of -1 to 0.5 is NaN, and adding the overflowed 1e308*10, an infinity, leaves it
    // NaN. Neither counts as an evaluation error.
    EXPECT_TRUE(std::isnan(parser.Eval(-1.0)));
    EXPECT_EQ(parser.GetEvalError(), 0);
    ASSERT_EQ(ParseWith(parser, L"1e308*10", "x"), -1);
    EXPECT_TRUE(std::isinf(parser.Eval(0.0)));
}

TEST(FunctionParser, NineLettersInOrderAndTheArrayForm)
{
    FunctionParser parser;
    // Values go to letters by their place in the list, not in the alphabet: T is ninth here and so
    // takes the ninth value.
    ASSERT_EQ(ParseWith(parser, L"T", "ABCDEFGHT"), -1);
    EXPECT_EQ(parser.Eval(1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0), 9.0);
    ASSERT_EQ(ParseWith(parser, L"A*B-C/D+E^F-G*H*T", "ABCDEFGHT"), -1);
    const double v[9] = {1, 2, 3, 4, 5, 2, 7, 8, 9};
    // With E = 5 and F = 2 this is 2 - 0.75 + 25 - 504 = -477.75.
    EXPECT_DOUBLE_EQ(parser.Eval(v), 1.0 * 2 - 3.0 / 4 + 25 - 7.0 * 8 * 9);
    EXPECT_DOUBLE_EQ(parser.Eval(1.0, 2.0, 3.0, 4.0, 5.0, 2.0, 7.0, 8.0, 9.0), parser.Eval(v));
}

TEST(FunctionParser, AFailedParseKeepsTheProgram)
{
    FunctionParser parser;
    ASSERT_EQ(ParseWith(parser, L"A * 2", "A"), -1);
    EXPECT_EQ(ParseWith(parser, L"A *", "A"), 3);
    EXPECT_EQ(parser.GetParseError(), FunctionParser::PARSE_SYNTAX);
    EXPECT_EQ(parser.Eval(21.0), 42.0);
    EXPECT_EQ(parser.GetEvalError(), 0);
    // A later good parse replaces it.
    ASSERT_EQ(ParseWith(parser, L"A + 2", "A"), -1);
    EXPECT_EQ(parser.Eval(21.0), 23.0);
}

TEST(FunctionParser, NoProgramOrTooFewVariablesGiveErrorFive)
{
    FunctionParser never;
    EXPECT_EQ(never.Eval(1.0), 0.0);
    EXPECT_EQ(never.GetEvalError(), FunctionParser::EVAL_NO_PROGRAM);
    // The null array shows that a missing program is noticed before any value is read.
    EXPECT_EQ(never.Eval(static_cast<const double*>(nullptr)), 0.0);
    EXPECT_EQ(never.GetEvalError(), FunctionParser::EVAL_NO_PROGRAM);

    // The kept program reads C, but the failed parse left one letter: nothing is read
    // beyond the one value given, the letters are the new ones.
    FunctionParser parser;
    ASSERT_EQ(ParseWith(parser, L"A+B+C", "ABC"), -1);
    EXPECT_EQ(parser.Eval(1.0, 2.0, 3.0), 6.0);
    EXPECT_EQ(ParseWith(parser, L"A+", "A"), 2);
    EXPECT_EQ(parser.GetVariableCount(), 1);
    const double one[1] = {1.0};
    // C would be the third value, but one holds a single element, so the parser must refuse before
    // indexing the array.
    EXPECT_EQ(parser.Eval(one), 0.0);
    EXPECT_EQ(parser.GetEvalError(), FunctionParser::EVAL_NO_PROGRAM);
    EXPECT_EQ(parser.Eval(1.0), 0.0);
    EXPECT_EQ(parser.GetEvalError(), FunctionParser::EVAL_NO_PROGRAM);
    EXPECT_EQ(ParseWith(parser, L"B", "A"), 0); // the new letters are in force

    // A program that reads only the first letter still runs with fewer letters.
    ASSERT_EQ(ParseWith(parser, L"A*3", "AB"), -1);
    EXPECT_EQ(ParseWith(parser, L"(", "A"), 1);
    EXPECT_EQ(parser.Eval(2.0), 6.0);
    EXPECT_EQ(parser.GetEvalError(), 0);

    // Constants need no variables at all.
    ASSERT_EQ(parser.Parse(L"1+2", 0), -1);
    // A null array is acceptable here because the program 1+2 reads no variable.
    EXPECT_EQ(parser.Eval(static_cast<const double*>(nullptr)), 3.0);
}

TEST(FunctionParser, NonAsciiTextIsRefusedWhereTyped)
{
    struct Case
    {
        const wchar_t* text;
        int position;
    };
    // Positions count the blanks before the character. The emoji may take one or two wchar_t
    // depending on the platform, but it starts at 1 either way.
    const Case cases[] = {
        {L"\u00e9", 0},      {L"A + \u00b2", 4}, {L"  A*\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac", 4},
        {L"A\U0001F600", 1}, {L"A+1\u00a0", 3}, // a no-break blank is not a blank of the language
    };
    for (const Case& c : cases) {
        FunctionParser parser;
        ASSERT_EQ(ParseWith(parser, L"A*2", "A"), -1);
        EXPECT_EQ(ParseWith(parser, c.text, "A"), c.position);
        EXPECT_EQ(parser.GetParseError(), FunctionParser::PARSE_SYNTAX);
        EXPECT_EQ(parser.Eval(4.0), 8.0); // the previous program is kept
    }
    FunctionParser parser;
    // A null text is reported like an empty one, as a syntax error at 0.
    EXPECT_EQ(parser.Parse(nullptr, 0), 0);
    EXPECT_EQ(parser.GetParseError(), FunctionParser::PARSE_SYNTAX);
}

TEST(FunctionParser, LettersAreAnyByteAndCaseSensitive)
{
    FunctionParser parser;
    ASSERT_EQ(parser.Parse(L"x*y", 2, 'x' + 0x100, 'y'), -1); // only the low byte counts
    EXPECT_EQ(parser.Eval(3.0, 4.0), 12.0);
    EXPECT_EQ(parser.Parse(L"X", 1, 'x'), 0);
    // A letter that begins a function name is read as the function.
    EXPECT_EQ(parser.Parse(L"s*2", 1, 's'), -1);
    // Read as the function sin, the text ends where its parenthesis should follow, at 3. Read as
    // the letter s, it would have failed at 1.
    EXPECT_EQ(parser.Parse(L"sin", 1, 's'), 3);
}

} // namespace

namespace {

TEST(FunctionParser, NumbersReadWithAPointInAnyLocale)
{
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    FunctionParser parser;
    ASSERT_EQ(parser.Parse(L"1.5*A+2.5e-1", 1, 'A'), -1);
    // 1.5*2 + 0.25 is exact in binary, so plain equality holds. Had the locale's comma been
    // expected, the number would have ended at the point.
    EXPECT_EQ(parser.Eval(2.0), 3.25);
    // The comma is not part of a number even in this locale: reading stops after the 1, at index
    // 1.
    EXPECT_EQ(parser.Parse(L"1,5", 1, 'A'), 1);
}

} // namespace
