// The rich-text add-on's utilities on journal-sized data: style lookups by name beside the
// toolkit sheet's own walk, the word scanner beside a plain loop over the buffer's text,
// and the hexadecimal codec. Run under a display (xvfb-run -a).
#include "RichTextHexCodec.h"
#include "RichTextTokenCharacters.h"
#include "RichTextTokens.h"
#include "wxRichTextFastStyleSheet.h"

#include <benchmark/benchmark.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <memory>
#include <vector>

namespace {

const int STYLES = 2000;
const int LOOKUPS = 1000;
const int BUFFER_CHARACTERS = 100000;

struct StyleSheetFixture
{
    StyleSheetFixture()
    {
        for (int i = 0; i < STYLES; ++i)
            sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition(wxString::Format("Style %d", i)));
        // Names spread over the whole sheet, a few of them missing.
        for (int i = 0; i < LOOKUPS; ++i)
            names.push_back(wxString::Format("Style %d", (i * 7919) % (STYLES + 50)));
        fast = std::make_unique<wxRichTextFastStyleSheet>(&sheet);
    }
    wxRichTextStyleSheet sheet;
    std::unique_ptr<wxRichTextFastStyleSheet> fast;
    std::vector<wxString> names;
};

StyleSheetFixture& Styles()
{
    static StyleSheetFixture fixture;
    return fixture;
}

void FastSheetFindParagraphStyle(benchmark::State& state)
{
    StyleSheetFixture& styles = Styles();
    for (auto _ : state) {
        for (const wxString& name : styles.names)
            benchmark::DoNotOptimize(styles.fast->FindParagraphStyle(name));
    }
    state.SetItemsProcessed(state.iterations() * LOOKUPS);
}
BENCHMARK(FastSheetFindParagraphStyle)->Unit(benchmark::kMicrosecond);

void ToolkitSheetFindParagraphStyle(benchmark::State& state)
{
    StyleSheetFixture& styles = Styles();
    for (auto _ : state) {
        for (const wxString& name : styles.names)
            benchmark::DoNotOptimize(styles.sheet.FindParagraphStyle(name));
    }
    state.SetItemsProcessed(state.iterations() * LOOKUPS);
}
BENCHMARK(ToolkitSheetFindParagraphStyle)->Unit(benchmark::kMicrosecond);

// A journal of 100,000 characters: paragraphs of a few sentences with numbers, dashes,
// quotes and apostrophes, several runs each.
wxRichTextBuffer& JournalBuffer()
{
    static wxRichTextBuffer* buffer = [] {
        auto* made = new wxRichTextBuffer;
        const wxString sentence = wxString::FromUTF8(
            "Mean arterial pressure rose to 104 mmHg \u2013 the rat's heart rate didn't change; \u201Cstable\u201D. ");
        long characters = 0;
        int paragraph = 0;
        while (characters < BUFFER_CHARACTERS) {
            auto* para = new wxRichTextParagraph(made);
            for (int run = 0; run < 4 && characters < BUFFER_CHARACTERS; ++run) {
                para->AppendChild(new wxRichTextPlainText(sentence, para));
                characters += static_cast<long>(sentence.length());
            }
            made->AppendChild(para);
            ++paragraph;
        }
        made->UpdateRanges();
        return made;
    }();
    return *buffer;
}

void TokensOfJournalBuffer(benchmark::State& state)
{
    wxRichTextBuffer& buffer = JournalBuffer();
    const int end = static_cast<int>(buffer.GetOwnRange().GetEnd());
    long tokens = 0;
    for (auto _ : state) {
        int pos = 0;
        wxRichTextRange range;
        while (pos <= end) {
            benchmark::DoNotOptimize(wxGetRichTextToken(buffer, pos, range, end));
            ++tokens;
        }
    }
    state.counters["tokens"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * BUFFER_CHARACTERS);
}
BENCHMARK(TokensOfJournalBuffer)->Unit(benchmark::kMillisecond);

// The same words cut from the buffer's whole text in one loop.
void PlainLoopOverJournalText(benchmark::State& state)
{
    wxRichTextBuffer& buffer = JournalBuffer();
    const RichTextTokenCharacters& sets = RichTextTokenCharacters::Get();
    long tokens = 0;
    for (auto _ : state) {
        const wxString text = buffer.GetText();
        wxString token;
        for (wxString::const_iterator c = text.begin(); c != text.end(); ++c) {
            if (sets.IsDelimiter(static_cast<wchar_t>((*c).GetValue()))) {
                if (!token.empty()) {
                    benchmark::DoNotOptimize(token);
                    token.clear();
                    ++tokens;
                }
            } else {
                token += *c;
            }
        }
        benchmark::DoNotOptimize(token);
    }
    state.counters["tokens"] = benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * BUFFER_CHARACTERS);
}
BENCHMARK(PlainLoopOverJournalText)->Unit(benchmark::kMillisecond);

// One mebibyte of text in pieces of the argument's size: a few kilobytes is what a
// property holds; a single mebibyte piece also counts the system's page faults of the
// large strings.
const int HEX_BYTES = 1 << 20;

std::vector<wxString> HexInput(int piece)
{
    std::vector<wxString> pieces;
    for (int offset = 0; offset < HEX_BYTES; offset += piece) {
        wxString made;
        for (int i = 0; i < piece; ++i)
            made += wxUniChar(static_cast<unsigned>(((offset + i) * 37) & 0xFF));
        pieces.push_back(made);
    }
    return pieces;
}

void HexEncode(benchmark::State& state)
{
    const std::vector<wxString> pieces = HexInput(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const wxString& text : pieces)
            benchmark::DoNotOptimize(wxRichTextStringToHex(text));
    }
    // Bytes of text encoded, one per character.
    state.SetBytesProcessed(state.iterations() * HEX_BYTES);
}
BENCHMARK(HexEncode)->Arg(4096)->Arg(HEX_BYTES)->Unit(benchmark::kMillisecond);

void HexDecode(benchmark::State& state)
{
    std::vector<wxString> pieces = HexInput(static_cast<int>(state.range(0)));
    for (wxString& piece : pieces)
        piece = wxRichTextStringToHex(piece);
    for (auto _ : state) {
        for (const wxString& hex : pieces)
            benchmark::DoNotOptimize(wxRichTextHexToString(hex));
    }
    // Bytes of text decoded, one per pair of digits.
    state.SetBytesProcessed(state.iterations() * HEX_BYTES);
}
BENCHMARK(HexDecode)->Arg(4096)->Arg(HEX_BYTES)->Unit(benchmark::kMillisecond);

} // namespace

#include "WxGuiBenchmarkMain.h"
