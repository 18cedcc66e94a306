// The style half of the OpenDocument export: naming the direct formatting of a large
// journal (5,000 paragraphs whose runs use 50 distinct formats), and writing styles.xml for
// a sheet of 500 styles. Run under a display (xvfb-run -a).
#include "WxGuiBenchmarkMain.h"
#include "wxAutomaticStylesHelper.h"
#include "wxRichTextODTHandler.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <cstdlib>
#include <memory>

namespace {

const int PARAGRAPHS = 5000;
const int RUNS_PER_PARAGRAPH = 3;
const int FORMATS = 50;
const int SHEET_STYLES = 500;

// Format n of the 50: weight, one of five colours and one of five sizes.
wxRichTextAttr Format(int n)
{
    static const wxColour colours[] = {*wxRED, *wxBLUE, wxColour(0, 128, 0), wxColour(128, 0, 128),
                                       wxColour(10, 20, 30)};
    wxRichTextAttr attr;
    attr.SetFontWeight(n % 2 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    attr.SetTextColour(colours[(n / 2) % 5]);
    attr.SetFontPointSize(9 + (n / 10) % 5);
    return attr;
}

// A journal whose paragraphs carry no style names yet, with a sheet of its own.
struct Journal
{
    Journal()
    {
        buffer.SetStyleSheet(&sheet);
        for (int i = 0; i < PARAGRAPHS; ++i) {
            auto* paragraph = new wxRichTextParagraph(&buffer);
            if (i % 4 == 0)
                paragraph->GetAttributes().SetAlignment(i % 8 ? wxTEXT_ALIGNMENT_CENTRE : wxTEXT_ALIGNMENT_RIGHT);
            for (int k = 0; k < RUNS_PER_PARAGRAPH; ++k) {
                wxRichTextAttr format = Format((i * RUNS_PER_PARAGRAPH + k) % FORMATS);
                paragraph->AppendChild(
                    new wxRichTextPlainText(wxString::Format("run %d.%d ", i, k), paragraph, &format));
            }
            buffer.AppendChild(paragraph);
        }
        buffer.UpdateRanges();
    }
    ~Journal() { buffer.SetStyleSheet(nullptr); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    wxRichTextStyleSheet sheet;
    wxRichTextBuffer buffer;
};

void EnsureStylesAreNamedOnAJournal(benchmark::State& state)
{
    size_t created = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto journal = std::make_unique<Journal>();
        state.ResumeTiming();
        if (!wxAutomaticStylesHelper(&journal->buffer).EnsureStylesAreNamed(0))
            state.SkipWithError("nothing was named");
        state.PauseTiming();
        created = journal->sheet.GetParagraphStyleCount() + journal->sheet.GetCharacterStyleCount();
        journal.reset();
        state.ResumeTiming();
    }
    // Each formatted paragraph and run is one find-or-create: a scan of one list of the
    // sheet, which holds at most the styles created.
    const int paragraphLookups = (PARAGRAPHS + 3) / 4;
    state.counters["lookups"] = paragraphLookups + PARAGRAPHS * RUNS_PER_PARAGRAPH;
    state.counters["styles_created"] = static_cast<double>(created);
}
BENCHMARK(EnsureStylesAreNamedOnAJournal)->Unit(benchmark::kMillisecond);

// A sheet of 500 styles: paragraph styles with spacing, indents and fonts, character styles
// and list styles.
struct Sheet
{
    Sheet()
    {
        for (int i = 0; i < SHEET_STYLES; ++i) {
            const wxString name = wxString::Format("Style %d", i);
            if (i % 5 == 4) {
                auto* list = new wxRichTextListStyleDefinition(name);
                for (int level = 0; level < 10; ++level)
                    list->SetAttributes(level, (level + 1) * 60, 60, wxTEXT_ATTR_BULLET_STYLE_ARABIC);
                sheet.AddListStyle(list);
            } else if (i % 5 == 3) {
                auto* character = new wxRichTextCharacterStyleDefinition(name);
                character->SetStyle(Format(i % FORMATS));
                sheet.AddCharacterStyle(character);
            } else {
                auto* paragraph = new wxRichTextParagraphStyleDefinition(name);
                wxRichTextAttr attr = Format(i % FORMATS);
                attr.SetFontFaceName(wxString::Format("Face %d", i % 7));
                attr.SetParagraphSpacingAfter(40);
                attr.SetLeftIndent(60 * (i % 4), 30);
                attr.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
                paragraph->SetStyle(attr);
                paragraph->SetBaseStyle(i ? "Style 0" : "");
                sheet.AddParagraphStyle(paragraph);
            }
        }
    }
    wxRichTextStyleSheet sheet;
};

void WriteStylesOfALargeSheet(benchmark::State& state)
{
    Sheet styles;
    char pattern[] = "/tmp/benchstylesXXXXXX";
    if (!::mkdtemp(pattern)) {
        state.SkipWithError("no folder for the styles document");
        return;
    }
    const wxString path = wxString(pattern) + "/styles.xml";
    wxRichTextODTHandler handler;
    wxODTDocumentProperties properties;
    properties.m_hasHeader = properties.m_hasFooter = true;
    properties.m_headerText = "$PAGENUM$ of $PAGECOUNT$";
    for (auto _ : state) {
        if (!handler.WriteStyles(path, &styles.sheet, properties))
            state.SkipWithError("styles.xml was not written");
    }
    // The default style is the only style looked up by name.
    state.counters["lookups"] = 1;
    state.counters["styles"] = SHEET_STYLES;
    wxFileName::Rmdir(pattern, wxPATH_RMDIR_RECURSIVE);
}
BENCHMARK(WriteStylesOfALargeSheet)->Unit(benchmark::kMillisecond);

} // namespace
