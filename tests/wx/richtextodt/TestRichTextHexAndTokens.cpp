// Text as hexadecimal digits and back, and the words of a buffer one at a time.
#include "RichTextHexCodec.h"
#include "RichTextPositionText.h"
#include "RichTextTestSupport.h"
#include "RichTextTokens.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/richtext/richtextbuffer.h>

#include <string>
#include <vector>

namespace {

using zvotest::Utf8;

TEST(RichTextHexCodec, EncodesEachCharacterAsTwoUpperCaseDigits)
{
    const struct
    {
        const wchar_t* text;
        const char* hex;
    } rows[] = {
        {L"abc", "616263"},
        {L"", ""},
        {L"\x01\x7f\xff", "017FFF"},
        {L"\u00e9 \u00b5", "E920B5"},
        // Characters above 255 are written as their UTF-8 bytes.
        {L"\u0100", "C480"},
        {L"5\u20ac", "35E282AC"},
        {L"\U0001F600", "F09F9880"},
        {L"\u07ff\u0800\uffff", "DFBFE0A080EFBFBF"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Utf8(wxRichTextStringToHex(row.text)), row.hex) << Utf8(row.text);
}

TEST(RichTextHexCodec, DecodesPairsOfEitherCaseAndIgnoresALastSingleDigit)
{
    const struct
    {
        const char* hex;
        const wchar_t* text;
    } rows[] = {
        {"616263", L"abc"}, {"4a", L"J"}, {"4A", L"J"}, {"616", L"a"}, {"", L""}, {"7", L""}, {"e9FF", L"\u00e9\u00ff"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(wxRichTextHexToString(row.hex), wxString(row.text)) << row.hex;
}

TEST(RichTextHexCodec, EveryByteCharacterRoundTripsAndLongTextsKeepTheirOrder)
{
    wxString all;
    for (int c = 0; c < 256; ++c)
        all += wxUniChar(c);
    wxString text;
    for (int i = 0; i < 7; ++i)
        text += all;
    const wxString hex = wxRichTextStringToHex(text);
    EXPECT_EQ(hex.length(), 2 * text.length());
    EXPECT_EQ(wxRichTextHexToString(hex), text);
    EXPECT_EQ(wxRichTextHexToString(hex.Lower()), text);
}

// The words of the buffer from pos 0 to end, with their ranges and the positions after.
struct Token
{
    std::string text;
    long start;
    long end;
    int next;
    bool operator==(const Token& other) const
    {
        return text == other.text && start == other.start && end == other.end && next == other.next;
    }
};

std::ostream& operator<<(std::ostream& out, const Token& token)
{
    return out << '"' << token.text << "\" (" << token.start << ", " << token.end << ") " << token.next;
}

std::vector<Token> Tokens(wxRichTextBuffer& buffer, int pos, int end, size_t count)
{
    std::vector<Token> tokens;
    for (size_t i = 0; i < count; ++i) {
        wxRichTextRange range;
        const wxString text = wxGetRichTextToken(buffer, pos, range, end);
        tokens.push_back({Utf8(text), range.GetStart(), range.GetEnd(), pos});
    }
    return tokens;
}

std::vector<Token> TokensOf(const char* text, int end, size_t count)
{
    wxRichTextBuffer buffer;
    buffer.AddParagraph(wxString::FromUTF8(text));
    return Tokens(buffer, 0, end, count);
}

TEST(RichTextTokens, WordsAreCutAtDelimitersAndDigits)
{
    const struct
    {
        const char* text;
        int end;
        std::vector<Token> tokens;
    } rows[] = {
        {"Hello, world", 11, {{"Hello", 0, 4, 5}, {"world", 7, 11, 12}, {"", 12, 12, 13}}},
        {"abc123", 5, {{"abc", 0, 2, 3}, {"", 6, 6, 7}}},
        {"rock-and-roll", 12, {{"rock", 0, 3, 4}, {"and", 5, 7, 8}, {"roll", 9, 12, 13}}},
        {"say \u201Cyes\u201D now", 12, {{"say", 0, 2, 3}, {"yes", 5, 7, 8}, {"now", 10, 12, 13}}},
        {"don't stop", 9, {{"don't", 0, 4, 5}, {"stop", 6, 9, 10}}},
        {"'tis", 3, {{"tis", 1, 3, 4}}},
        {"dogs' tail", 9, {{"dogs", 0, 3, 4}, {"", 5, 4, 5}, {"tail", 6, 9, 10}}},
        // Typographic apostrophes are no delimiters: the closing one is trimmed from the word
        // and then read as a word of its own, left empty.
        {"\u2018quoted\u2019, x", 10, {{"quoted", 1, 6, 7}, {"", 8, 7, 8}, {"x", 10, 10, 11}}},
        {"well\u2026 then\u2014so", 12, {{"well", 0, 3, 4}, {"then", 6, 9, 10}, {"so", 11, 12, 13}}},
        // A scan that ends inside a word gives the word up to the end.
        {"abcdef", 2, {{"abc", 0, 2, 3}, {"", 3, 3, 4}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TokensOf(row.text, row.end, row.tokens.size()), row.tokens) << row.text;
}

TEST(RichTextTokens, PositionsWithoutTextEndAWordAsItIs)
{
    // The last paragraph's end holds no text: the word runs to it, apostrophes untrimmed.
    EXPECT_EQ(TokensOf("Hello'", 20, 2), (std::vector<Token>{{"Hello'", 0, 6, 7}, {"", 21, 21, 22}}));

    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxRichTextBuffer buffer;
    buffer.AddParagraph("ab");
    wxImage image(4, 4);
    buffer.AddImage(image);
    buffer.AddParagraph("cd");
    // Positions: "ab" 0-1, line end 2 ("\n"), the picture 3, line end 4, "cd" 5-6, end 7.
    EXPECT_EQ(Tokens(buffer, 0, 7, 3), (std::vector<Token>{{"ab", 0, 1, 2}, {"cd", 5, 7, 8}, {"", 8, 8, 9}}));
}

TEST(RichTextTokens, WordsRunAcrossRunsAndStopAtLineEnds)
{
    wxRichTextBuffer buffer;
    zvotest::AppendParagraph(buffer, {"Blo", "od pres", "sure"});
    zvotest::AppendParagraph(buffer, {});
    zvotest::AppendParagraph(buffer, {"rose"});
    buffer.UpdateRanges();
    EXPECT_EQ(
        Tokens(buffer, 0, 20, 4),
        (std::vector<Token>{{"Blood", 0, 4, 5}, {"pressure", 6, 13, 14}, {"rose", 16, 20, 21}, {"", 21, 21, 22}}));
}

// Each position's text as the buffer's own one-position query gives it.
void ExpectSameTextAsTheBuffer(wxRichTextBuffer& buffer)
{
    RichTextPositionText positions(buffer);
    const long last = buffer.GetOwnRange().GetEnd();
    for (long pos = -2; pos <= last + 3; ++pos) {
        const RichTextPositionText::Text text = positions.At(pos);
        EXPECT_EQ(std::wstring(text.data, text.length),
                  buffer.GetTextForRange(wxRichTextRange(pos, pos)).ToStdWstring())
            << "position " << pos;
    }
    // Going backwards reads the paragraphs again.
    for (long pos = last + 1; pos >= -1; --pos) {
        const RichTextPositionText::Text text = positions.At(pos);
        EXPECT_EQ(std::wstring(text.data, text.length),
                  buffer.GetTextForRange(wxRichTextRange(pos, pos)).ToStdWstring())
            << "position " << pos;
    }
}

TEST(RichTextTokens, PositionTextsAreThoseTheBufferGives)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxRichTextBuffer buffer;
    buffer.AddParagraph("first line");
    zvotest::AppendParagraph(buffer, {});
    zvotest::AppendParagraph(buffer, {"a", "",
                                      "b\x1d"
                                      "c"});
    buffer.UpdateRanges();
    buffer.AddImage(wxImage(3, 3));
    wxRichTextParagraph* withTable = zvotest::AppendParagraph(buffer, {"x"});
    auto* table = new wxRichTextTable(withTable);
    table->CreateTable(1, 2);
    table->GetCell(0, 0)->AddParagraph("cell");
    withTable->AppendChild(table);
    withTable->AppendChild(new wxRichTextPlainText("y", withTable));
    buffer.AddParagraph("last");
    buffer.UpdateRanges();
    ExpectSameTextAsTheBuffer(buffer);

    wxRichTextBuffer empty;
    ExpectSameTextAsTheBuffer(empty);
}

} // namespace
