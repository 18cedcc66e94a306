// Saving a large journal as OpenDocument Text beside the toolkit's rich-text XML save of
// the same buffer zipped into one entry, and the naming of its direct formatting alone.
// Each round starts from a fresh copy of the journal and its styles, as a save from the
// editor does. Run under a display (xvfb-run -a).
#include "RichTextDefaultStyles.h"
#include "RichTextBenchJournal.h"
#include "WxGuiBenchmarkMain.h"
#include "wxAutomaticStylesHelper.h"
#include "wxRichTextODTHandler.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <memory>

namespace {

const int PARAGRAPHS = 2000;
const int TABLES = 20;
const int PICTURES = 20;

// 2,000 paragraphs of named and direct formatting, with a table and a picture after
// every hundredth paragraph.
struct Journal
{
    Journal()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        stAddDefaultParagraphStyles(&sheet, -1);
        buffer.SetStyleSheet(&sheet);
        const wxColour colours[] = {*wxRED, *wxBLUE, wxColour(0, 128, 0), wxColour(128, 0, 128)};
        const char* const styles[] = {"Normal", "Comment", "Heading 2", "Normal", "Centre"};
        const int between = PARAGRAPHS / TABLES;
        for (int i = 0; i < PARAGRAPHS; ++i) {
            auto* paragraph = new wxRichTextParagraph(wxString::Format("Entry %d: ", i), &buffer);
            buffer.AppendChild(paragraph);
            wxRichTextAttr& attr = paragraph->GetAttributes();
            attr.SetParagraphStyleName(styles[i % WXSIZEOF(styles)]);
            if (i % 7 == 0)
                attr.SetLeftIndent(60 * (i % 3 + 1));
            wxRichTextAttr bold;
            bold.SetFontWeight(wxFONTWEIGHT_BOLD);
            bold.SetTextColour(colours[i % WXSIZEOF(colours)]);
            auto* run = new wxRichTextPlainText(wxString::Format("value %d", i * 3), paragraph, &bold);
            paragraph->AppendChild(run);
            wxRichTextAttr italic;
            italic.SetFontStyle(wxFONTSTYLE_ITALIC);
            italic.SetFontSize(9 + i % 5);
            paragraph->AppendChild(new wxRichTextPlainText(" measured at rest & after load", paragraph, &italic));
            if (i % between == between - 1) {
                zvobench::AppendJournalTable(paragraph, i / between);
                buffer.AddImage(zvobench::JournalPicture(i / between));
            }
        }
        buffer.UpdateRanges();
    }
    ~Journal() { buffer.SetStyleSheet(nullptr); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    wxRichTextStyleSheet sheet;
    wxRichTextBuffer buffer;
};

Journal& Original()
{
    static Journal journal;
    return journal;
}

// A copy of the journal whose styles a save may add to, made again for each round.
struct Copy
{
    void Refresh()
    {
        buffer.SetStyleSheet(nullptr);
        sheet = Original().sheet;
        buffer.Copy(Original().buffer);
        buffer.SetStyleSheet(&sheet);
    }
    ~Copy() { buffer.SetStyleSheet(nullptr); }
    wxRichTextStyleSheet sheet;
    wxRichTextBuffer buffer;
};

// Runs one save per round on a fresh copy; a failed save ends the benchmark with its
// error.
template <typename Save> void Rounds(benchmark::State& state, const Save& save, const char* failure)
{
    Copy copy;
    for (auto _ : state) {
        state.PauseTiming();
        copy.Refresh();
        state.ResumeTiming();
        if (!save(copy.buffer)) {
            state.SkipWithError(failure);
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * PARAGRAPHS);
}

void OdtSaveFile(benchmark::State& state)
{
    zvobench::BenchFolder folder;
    wxRichTextODTHandler handler;
    const wxString target = folder.path + "/journal.odt";
    Rounds(
        state, [&](wxRichTextBuffer& buffer) { return handler.SaveFile(&buffer, target); },
        "the OpenDocument save failed");
}
BENCHMARK(OdtSaveFile)->Unit(benchmark::kMillisecond);

void OdtEnsureStylesAreNamed(benchmark::State& state)
{
    Rounds(
        state, [](wxRichTextBuffer& buffer) { return wxAutomaticStylesHelper(&buffer).EnsureStylesAreNamed(0); },
        "the styles could not be named");
}
BENCHMARK(OdtEnsureStylesAreNamed)->Unit(benchmark::kMillisecond);

// The yardstick: the toolkit's rich-text XML of the same journal, zipped into one entry.
void ToolkitXmlSaveZipped(benchmark::State& state)
{
    zvobench::BenchFolder folder;
    wxRichTextXMLHandler handler;
    const wxString target = folder.path + "/journal.zip";
    Rounds(
        state,
        [&](wxRichTextBuffer& buffer) {
            wxMemoryOutputStream xml;
            if (!handler.SaveFile(&buffer, xml))
                return false;
            wxFFileOutputStream file(target);
            wxZipOutputStream zip(file);
            zip.PutNextEntry("content.xml");
            const wxStreamBuffer* bytes = xml.GetOutputStreamBuffer();
            zip.Write(bytes->GetBufferStart(), bytes->GetIntPosition());
            return zip.Close() && file.Close();
        },
        "the XML save or its zip archive failed");
}
BENCHMARK(ToolkitXmlSaveZipped)->Unit(benchmark::kMillisecond);

} // namespace
