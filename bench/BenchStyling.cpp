// The styling commands on a large journal (5,000 paragraphs of five runs) next to the
// toolkit's own commands: bold with undo over the whole text, a 200-style sheet applied
// again, and 2,000 list paragraphs renumbered. Run under a display (xvfb-run -a).
#include "WxGuiBenchmarkMain.h"
#include "RichTextDefaultStyles.h"
#include "wxAutomaticStylesHelper.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

namespace {

const int PARAGRAPHS = 5000;
const int RUNS = 5;
const int LIST_PARAGRAPHS = 2000;
const int SHEET_PARAGRAPH_STYLES = 120;
const int SHEET_CHARACTER_STYLES = 50;
const int SHEET_LIST_STYLES = 30;

// Run k of a paragraph: plain, italic, red, 12 points, or the user style "Emphasis".
wxRichTextAttr RunFormat(int k, wxRichTextStyleSheet& sheet)
{
    wxRichTextAttr attr;
    switch (k % RUNS) {
    case 1:
        attr.SetFontStyle(wxFONTSTYLE_ITALIC);
        break;
    case 2:
        attr.SetTextColour(*wxRED);
        break;
    case 3:
        attr.SetFontPointSize(12);
        break;
    case 4:
        attr = sheet.FindCharacterStyle("Emphasis")->GetStyleMergedWithBase(&sheet);
        break;
    default:
        break;
    }
    return attr;
}

void AddJournalStyles(wxRichTextStyleSheet& sheet)
{
    stAddDefaultParagraphStyles(&sheet, 11);
    auto* emphasis = new wxRichTextCharacterStyleDefinition("Emphasis");
    emphasis->GetStyle().SetFontStyle(wxFONTSTYLE_ITALIC);
    emphasis->GetStyle().SetTextColour(*wxBLUE);
    sheet.AddCharacterStyle(emphasis);
}

// Paragraphs of five runs in a buffer; every third paragraph of the style "Normal".
void FillJournal(wxRichTextBuffer& buffer, wxRichTextStyleSheet& sheet)
{
    const wxRichTextAttr normal = [&sheet] {
        wxRichTextAttr attr = sheet.FindParagraphStyle("Normal")->GetStyleMergedWithBase(&sheet);
        attr.SetParagraphStyleName("Normal");
        return attr;
    }();
    for (int i = 0; i < PARAGRAPHS; ++i) {
        auto* paragraph = new wxRichTextParagraph(&buffer);
        if (i % 3 == 0)
            paragraph->SetAttributes(normal);
        for (int k = 0; k < RUNS; ++k) {
            wxRichTextAttr format = RunFormat(k, sheet);
            paragraph->AppendChild(new wxRichTextPlainText(wxString::Format("run %d.%d ", i, k), paragraph, &format));
        }
        buffer.AppendChild(paragraph);
    }
    buffer.UpdateRanges();
    buffer.Invalidate(wxRICHTEXT_ALL);
}

// The journal in a control, for undo.
struct ControlJournal
{
    ControlJournal()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Styling");
        ctrl = new wxRichTextCtrl(frame, wxID_ANY);
        AddJournalStyles(sheet);
        ctrl->SetStyleSheet(&sheet);
        ctrl->GetBuffer().DeleteChildren();
        FillJournal(ctrl->GetBuffer(), sheet);
        ctrl->LayoutContent();
    }
    ~ControlJournal()
    {
        ctrl->SetStyleSheet(nullptr);
        frame->Destroy();
    }
    ControlJournal(const ControlJournal&) = delete;
    ControlJournal& operator=(const ControlJournal&) = delete;

    wxRichTextRange Whole() const { return wxRichTextRange(0, ctrl->GetBuffer().GetOwnRange().GetEnd()); }
    size_t Styles() const { return sheet.GetParagraphStyleCount() + sheet.GetCharacterStyleCount(); }

    wxRichTextStyleSheet sheet;
    wxFrame* frame = nullptr;
    wxRichTextCtrl* ctrl = nullptr;
};

wxRichTextAttr BoldAttr()
{
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    return bold;
}

void SetStyleBoldWithUndo(benchmark::State& state)
{
    ControlJournal journal;
    wxAutomaticStylesHelper helper(journal.ctrl);
    for (auto _ : state) {
        if (!helper.SetStyle(journal.Whole(), BoldAttr(), wxRICHTEXT_SETSTYLE_WITH_UNDO))
            state.SkipWithError("nothing was styled");
        state.PauseTiming();
        journal.ctrl->Undo();
        state.ResumeTiming();
    }
    // Bold is a character change: per run one look-up of its character style name (the
    // four in five that name none ask no list), one of an automatic style's base, and one
    // find-or-create scan of the character styles, which hold the few created.
    const int named = PARAGRAPHS; // the "Emphasis" runs
    state.counters["name_lookups"] = named;
    state.counters["find_or_create_scans"] = PARAGRAPHS * RUNS;
    state.counters["styles_in_sheet"] = static_cast<double>(journal.Styles());
}
BENCHMARK(SetStyleBoldWithUndo)->Unit(benchmark::kMillisecond);

void ToolkitSetStyleExBoldWithUndo(benchmark::State& state)
{
    ControlJournal journal;
    for (auto _ : state) {
        if (!journal.ctrl->SetStyleEx(journal.Whole(), BoldAttr(), wxRICHTEXT_SETSTYLE_WITH_UNDO))
            state.SkipWithError("nothing was styled");
        state.PauseTiming();
        journal.ctrl->Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(ToolkitSetStyleExBoldWithUndo)->Unit(benchmark::kMillisecond);

// Bold over the whole text of a sheet already holding many automatic character styles of
// other formats: the find-or-create scan grows with them.
void SetStyleBoldAmongAutomaticStyles(benchmark::State& state)
{
    ControlJournal journal;
    wxAutomaticStylesHelper helper(journal.ctrl);
    for (int i = 0; i < state.range(0); ++i) {
        wxRichTextAttr attr;
        attr.SetFontPointSize(20 + i);
        bool created = false;
        helper.FindOrCreateAutoCharacterStyle(&journal.sheet, attr, wxString(), created, wxString());
    }
    for (auto _ : state) {
        helper.SetStyle(journal.Whole(), BoldAttr(), wxRICHTEXT_SETSTYLE_WITH_UNDO);
        state.PauseTiming();
        journal.ctrl->Undo();
        state.ResumeTiming();
    }
    state.counters["styles_in_sheet"] = static_cast<double>(journal.Styles());
}
BENCHMARK(SetStyleBoldAmongAutomaticStyles)->Arg(0)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// A buffer without a control whose paragraphs and runs name the 200 styles of its sheet:
// paragraph styles on a common base, list styles of ten levels, character styles.
struct SheetJournal
{
    SheetJournal()
    {
        for (int i = 0; i < SHEET_PARAGRAPH_STYLES; ++i) {
            auto* def = new wxRichTextParagraphStyleDefinition(wxString::Format("Paragraph %d", i));
            def->GetStyle().SetLeftIndent(20 * (i % 5), 0);
            def->GetStyle().SetParagraphSpacingAfter(10 * (i % 4));
            def->GetStyle().SetFontFaceName(wxString::Format("Face %d", i % 7));
            def->SetBaseStyle(i ? "Paragraph 0" : "");
            sheet.AddParagraphStyle(def);
        }
        for (int i = 0; i < SHEET_CHARACTER_STYLES; ++i) {
            auto* def = new wxRichTextCharacterStyleDefinition(wxString::Format("Character %d", i));
            def->GetStyle().SetFontPointSize(8 + i % 10);
            def->GetStyle().SetFontWeight(i % 2 ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
            sheet.AddCharacterStyle(def);
        }
        for (int i = 0; i < SHEET_LIST_STYLES; ++i) {
            auto* def = new wxRichTextListStyleDefinition(wxString::Format("List %d", i));
            for (int level = 0; level < 10; ++level)
                def->SetAttributes(level, (level + 1) * 60, 60, wxTEXT_ATTR_BULLET_STYLE_ARABIC);
            sheet.AddListStyle(def);
        }
        buffer.SetStyleSheet(&sheet);
        for (int i = 0; i < PARAGRAPHS; ++i) {
            auto* paragraph = new wxRichTextParagraph(&buffer);
            wxRichTextAttr& attr = paragraph->GetAttributes();
            attr.SetParagraphStyleName(wxString::Format("Paragraph %d", i % SHEET_PARAGRAPH_STYLES));
            if (i % 4 == 0) {
                attr.SetListStyleName(wxString::Format("List %d", i % SHEET_LIST_STYLES));
                attr.SetOutlineLevel(i % 3);
                attr.SetBulletNumber(i);
            }
            for (int k = 0; k < RUNS; ++k) {
                wxRichTextAttr run;
                if (k % 2)
                    run.SetCharacterStyleName(wxString::Format("Character %d", (i + k) % SHEET_CHARACTER_STYLES));
                paragraph->AppendChild(new wxRichTextPlainText(wxString::Format("run %d.%d ", i, k), paragraph, &run));
            }
            buffer.AppendChild(paragraph);
        }
        buffer.UpdateRanges();
    }
    ~SheetJournal() { buffer.SetStyleSheet(nullptr); }
    SheetJournal(const SheetJournal&) = delete;
    SheetJournal& operator=(const SheetJournal&) = delete;

    wxRichTextStyleSheet sheet;
    wxRichTextBuffer buffer;
};

void ApplyStyleSheetOf200Styles(benchmark::State& state)
{
    SheetJournal journal;
    wxAutomaticStylesHelper helper(&journal.buffer);
    for (auto _ : state) {
        if (!helper.ApplyStyleSheet(&journal.sheet))
            state.SkipWithError("no style was found");
    }
    // Through the sheet's index: the basic style's names, then per paragraph its paragraph
    // style and, for one in four, its list style; per run that names one its character
    // style.
    state.counters["name_lookups"] = PARAGRAPHS + PARAGRAPHS / 4 + PARAGRAPHS * (RUNS / 2);
    state.counters["styles"] = SHEET_PARAGRAPH_STYLES + SHEET_CHARACTER_STYLES + SHEET_LIST_STYLES;
}
BENCHMARK(ApplyStyleSheetOf200Styles)->Unit(benchmark::kMillisecond);

void ToolkitApplyStyleSheetOf200Styles(benchmark::State& state)
{
    SheetJournal journal;
    for (auto _ : state) {
        if (!journal.buffer.ApplyStyleSheet(&journal.sheet))
            state.SkipWithError("no style was found");
    }
}
BENCHMARK(ToolkitApplyStyleSheetOf200Styles)->Unit(benchmark::kMillisecond);

// 2,000 paragraphs of one list at three levels, renumbered without undo.
void RenumberTwoThousandListParagraphs(benchmark::State& state)
{
    wxRichTextStyleSheet sheet;
    AddJournalStyles(sheet);
    wxRichTextBuffer buffer;
    buffer.SetStyleSheet(&sheet);
    wxRichTextListStyleDefinition* list = sheet.FindListStyle("Outline List 1");
    for (int i = 0; i < LIST_PARAGRAPHS; ++i) {
        auto* paragraph = new wxRichTextParagraph(&buffer);
        wxRichTextAttr attr = list->GetCombinedStyleForLevel(i % 3, &sheet);
        attr.SetListStyleName(list->GetName());
        attr.SetOutlineLevel(i % 3);
        paragraph->SetAttributes(attr);
        paragraph->AppendChild(new wxRichTextPlainText(wxString::Format("item %d", i), paragraph));
        buffer.AppendChild(paragraph);
    }
    buffer.UpdateRanges();
    wxAutomaticStylesHelper helper(&buffer);
    const wxRichTextRange whole = buffer.GetOwnRange();
    for (auto _ : state) {
        if (!helper.DoNumberList(whole, whole, 0, nullptr, wxRICHTEXT_SETSTYLE_RENUMBER))
            state.SkipWithError("nothing was numbered");
    }
    // Per paragraph its list style and, when it names one, its paragraph style.
    state.counters["name_lookups"] = LIST_PARAGRAPHS;
    buffer.SetStyleSheet(nullptr);
}
BENCHMARK(RenumberTwoThousandListParagraphs)->Unit(benchmark::kMillisecond);

} // namespace
