// Saving a large journal as a web page with the journal's writer beside the toolkit's own
// HTML writer, on the same buffer and in the same picture mode (inline data, or files in a
// folder). Each round starts from a fresh copy of the journal, as a save from the editor
// does. Run under a display (xvfb-run -a).
#include "RichTextBenchJournal.h"
#include "WxGuiBenchmarkMain.h"
#include "zvoRichTextHTMLHandler.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtexthtml.h>

#include <cstdlib>

namespace {

const int PARAGRAPHS = 2000;
const int TABLES = 20;

// 2,000 paragraphs with indents, bullets, coloured bold and sized italic runs and links,
// with a table and a picture after every hundredth paragraph.
struct Journal
{
    Journal()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxRichTextAttr defaults;
        defaults.SetFontFaceName("Sans");
        defaults.SetFontPointSize(10);
        buffer.SetBasicStyle(defaults);
        const wxColour colours[] = {*wxRED, *wxBLUE, wxColour(0, 128, 0), wxColour(128, 0, 128)};
        const int between = PARAGRAPHS / TABLES;
        for (int i = 0; i < PARAGRAPHS; ++i) {
            auto* paragraph = new wxRichTextParagraph(wxString::Format("Entry %d: ", i), &buffer);
            buffer.AppendChild(paragraph);
            wxRichTextAttr& attr = paragraph->GetAttributes();
            if (i % 7 == 0)
                attr.SetLeftIndent(60 * (i % 3 + 1), -20);
            if (i % 11 == 0) {
                attr.SetLeftIndent(60, 40);
                attr.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
            }
            if (i % 5 == 0)
                attr.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
            wxRichTextAttr bold;
            bold.SetFontWeight(wxFONTWEIGHT_BOLD);
            bold.SetTextColour(colours[i % WXSIZEOF(colours)]);
            paragraph->AppendChild(new wxRichTextPlainText(wxString::Format("value %d", i * 3), paragraph, &bold));
            wxRichTextAttr italic;
            italic.SetFontStyle(wxFONTSTYLE_ITALIC);
            italic.SetFontSize(9 + i % 5);
            paragraph->AppendChild(new wxRichTextPlainText(" measured at rest & after load", paragraph, &italic));
            if (i % 13 == 0) {
                wxRichTextAttr link;
                link.SetURL(wxString::Format("http://lab.example/run?entry=%d", i));
                paragraph->AppendChild(new wxRichTextPlainText(" (run)", paragraph, &link));
            }
            if (i % between == between - 1) {
                zvobench::AppendJournalTable(paragraph, i / between);
                buffer.AddImage(zvobench::JournalPicture(i / between));
            }
        }
        buffer.UpdateRanges();
    }

    wxRichTextBuffer buffer;
};

Journal& Original()
{
    static Journal journal;
    return journal;
}

// One save per round into memory, on a fresh copy of the journal (a save merges the
// buffer's runs); a failed save ends the benchmark with its error.
void Rounds(benchmark::State& state, wxRichTextFileHandler& handler)
{
    wxRichTextBuffer buffer;
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        buffer.Copy(Original().buffer);
        wxMemoryOutputStream page;
        state.ResumeTiming();
        if (!handler.SaveFile(&buffer, page)) {
            state.SkipWithError("the web page could not be written");
            break;
        }
        bytes = page.GetSize();
    }
    state.SetItemsProcessed(state.iterations() * PARAGRAPHS);
    state.counters["page_kB"] = static_cast<double>(bytes) / 1024.0;
}

void JournalInline(benchmark::State& state)
{
    zvoRichTextHTMLHandler handler;
    Rounds(state, handler);
}
BENCHMARK(JournalInline)->Unit(benchmark::kMillisecond);

void ToolkitInline(benchmark::State& state)
{
    wxRichTextHTMLHandler handler;
    handler.SetFlags(wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_BASE64);
    Rounds(state, handler);
}
BENCHMARK(ToolkitInline)->Unit(benchmark::kMillisecond);

void JournalFiles(benchmark::State& state)
{
    zvobench::BenchFolder folder;
    zvoRichTextHTMLHandler handler;
    handler.SetFlags(wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES);
    handler.SetImageFolder(folder.path);
    Rounds(state, handler);
}
BENCHMARK(JournalFiles)->Unit(benchmark::kMillisecond);

void ToolkitFiles(benchmark::State& state)
{
    zvobench::BenchFolder folder;
    wxRichTextHTMLHandler handler;
    handler.SetFlags(wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES);
    handler.SetTempDir(folder.path);
    Rounds(state, handler);
}
BENCHMARK(ToolkitFiles)->Unit(benchmark::kMillisecond);

} // namespace
