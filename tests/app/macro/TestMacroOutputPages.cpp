// The command pages of the steps that act on the hardware and the screen: Stimulator,
// Digital Outputs, Message and Text. Each page is worked inside the macro editor of a real
// preferences dialog: loaded after another step of its category (whose values a short step
// inherits), saved into steps of every length, its controls shown by the choice made.
#include "MacroEditorFixture.h"

#include "../frame/ColourDialogAnswer.h"
#include "CMacroDoutPanel.h"
#include "CMacroMessagePanel.h"
#include "CMacroTextPanel.h"
#include "CPlurimondConstants.h"
#include "CmacroStimulatorPanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/spinctrl.h>

namespace {

using zvotest::ExpectBox;
using zvotest::ExpectDriven;
using zvotest::MacroStep;
using zvotest::NamedMacro;
using Ints = std::vector<int32_t>;
using Floats = std::vector<float>;
using Strings = std::vector<wxString>;

// Opens an editor on one macro named "m" for each test and gives the tests direct access to the
// document's output names and file list. Both belong to the document rather than to the editor, so
// the fixture copies them in SetUp and puts them back in TearDown.
class MacroOutputPagesTest : public zvotest::MacroEditorTest
{
protected:
    void SetUp() override
    {
        // The copies are taken before the test body can change the document, so TearDown restores
        // the state the test started from.
        MacroEditorTest::SetUp();
        saved_outputs = Stimulators();
        saved_stim_files = Files().m_stim_filename_vector;
        Open({NamedMacro(wxT("m"))});
    }
    void TearDown() override
    {
        // The outputs go back before the base TearDown and the file list after it, so Module()
        // must still be usable once the base TearDown has returned.
        Stimulators() = saved_outputs;
        MacroEditorTest::TearDown();
        Files().m_stim_filename_vector = saved_stim_files;
    }
    // The page of a new editor made while the hardware offers `outputs` stimulator outputs.
    CmacroStimulatorPanel* StimulatorPageWith(int outputs)
    {
        // The count is set before Open because a page takes its outputs from the document when its
        // editor is made. Open makes a new editor, so the page is fetched afterwards and a pointer
        // from an earlier call must not be used again.
        Stimulators().SetCount(outputs);
        Open({NamedMacro(wxT("m"))});
        return Page().m_stimulator_page;
    }
    // Replaces the whole list; an empty argument leaves no files. A page that is already open
    // shows the new names from its next load on, so call this before Loaded, not after.
    void ListStimFiles(std::initializer_list<const wchar_t*> names)
    {
        Files().m_stim_filename_vector.Clear();
        for (const wchar_t* name : names)
            Files().m_stim_filename_vector.Add(name);
    }
    // The document's stimulator outputs and macro folder file names.
    CStimulatorNames& Stimulators() { return Module().GetAcquisitionSettings().m_stimulator_names; }
    CMacroFileNames& Files() { return Module().GetMacroFileNames(); }

    // Held by value, since a reference would follow the changes the test makes and leave nothing
    // to restore.
    CStimulatorNames saved_outputs;
    wxArrayString saved_stim_files;
};

// ---- Stimulator.

TEST_F(MacroOutputPagesTest, StimulatorShowsWhatEachParameterUses)
{
    CmacroStimulatorPanel* page = Page().m_stimulator_page;
    ASSERT_EQ(page->m_stim_parameter_choice->GetCount(), 18u);
    // Codes 0 and 1 need no further control, 2 needs the file list, and 3 to 17 need the value and
    // the update mode. The order moves between these groups, so a control shown for one code must
    // also be hidden again: 3 to 2 swaps the value for the file list, 2 to 1 hides both.
    for (int code : {0, 3, 2, 1, 17, 2, 0}) {
        SCOPED_TRACE(code);
        Pick(page->m_stim_parameter_choice, code);
        EXPECT_EQ(page->m_update_choice->IsShown(), code > 2);
        EXPECT_EQ(page->m_value->IsShown(), code > 2);
        EXPECT_EQ(page->m_settings_file_choice->IsShown(), code == 2);
        EXPECT_TRUE(page->m_stimulator_choice->IsShown());
    }
}

TEST_F(MacroOutputPagesTest, StimulatorLoadAndSave)
{
    // Four outputs make output 3 of the "exact" case an ordinary entry of the list.
    CmacroStimulatorPanel* page = StimulatorPageWith(4);
    ListStimFiles({L"Ramp.zvostim", L"Train.zvostim"});
    // One load and save. `ints`, `floats` and `strings` are what the step holds before loading,
    // `shown`, `value` and `file` what the controls then display, and `saved` and `saved_strings`
    // what the same step holds after saving. The ints count only when there are at least three:
    // {3, 5} shows 0, 0, 0, while the float 1 beside it is still taken.
    struct Case
    {
        const char* name;
        Ints ints;
        Floats floats;
        Strings strings;
        Ints shown; // output, parameter, update
        double value;
        const char* file;
        Ints saved;
        Strings saved_strings;
    };
    // The previous step: Stim 2, Pulse Amplitude inc by 7.5.
    const std::vector<Case> cases = {
        {"fresh step", {}, {}, {}, {0, 0, 0}, 7.5, "Ramp.zvostim", {0, 0, 0}, {}},
        {"two ints", {3, 5}, {1}, {}, {0, 0, 0}, 1, "Ramp.zvostim", {0, 0, 0}, {}},
        {"exact", {3, 12, 2}, {-4.25f}, {}, {3, 12, 2}, -4.25, "Ramp.zvostim", {3, 12, 2}, {}},
        {"value beyond the range", {0, 3, 0}, {2500}, {}, {0, 3, 0}, 1000, "Ramp.zvostim", {0, 3, 0}, {}},
        {"codes outside the lists", {0, 18, 3}, {}, {}, {0, 0, 0}, 7.5, "Ramp.zvostim", {0, 0, 0}, {}},
        {"negative codes", {-1, -2, -3}, {}, {}, {0, 0, 0}, 7.5, "Ramp.zvostim", {0, 0, 0}, {}},
        {"file in another case",
         {1, 2, 0},
         {},
         {wxT("TRAIN.ZVOSTIM")},
         {1, 2, 0},
         7.5,
         "Train.zvostim",
         {1, 2, 0},
         {wxT("Train.zvostim")}},
        {"fire drops the file",
         {1, 0, 0, 9},
         {3, 4},
         {wxT("Ramp.zvostim"), wxT("x")},
         {1, 0, 0},
         3,
         "Ramp.zvostim",
         {1, 0, 0},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the page to known values first, so that what a short step inherits does not depend
        // on the case before. Of these only 7.5 carries over to a step without parameters; output,
        // parameter and update go to 0 instead of staying 1, 3, 1.
        Loaded(page, 2, {1, 3, 1}, {7.5f});
        CMacroObject step = Loaded(page, 2, c.ints, c.floats, c.strings);
        EXPECT_EQ((Ints{page->m_stimulator_choice->GetSelection(), page->m_stim_parameter_choice->GetSelection(),
                        page->m_update_choice->GetSelection()}),
                  c.shown);
        EXPECT_DOUBLE_EQ(page->m_value->GetValue(), c.value);
        EXPECT_EQ(page->m_settings_file_choice->GetStringSelection(), c.file);
        // Saves into the step that was loaded, so surplus entries must be cut and not just left
        // behind: {1, 0, 0, 9} becomes {1, 0, 0} and the floats {3, 4} become {3}.
        page->SaveMacroObject(&step);
        EXPECT_EQ(step.m_int_params, c.saved);
        // One float is stored whatever the parameter is, even for code 0, where the value control
        // is hidden. A value of 2500 is stored as the 1000 the control limits it to.
        EXPECT_EQ(step.m_float_params, Floats{static_cast<float>(c.value)});
        // A file name is stored only with parameter 2, and in the spelling of the list:
        // "TRAIN.ZVOSTIM" comes back as "Train.zvostim".
        EXPECT_EQ(step.m_string_params, c.saved_strings);
    }
}

TEST_F(MacroOutputPagesTest, StimulatorValueIsStoredAsAFloat)
{
    CmacroStimulatorPanel* page = Page().m_stimulator_page;
    CMacroObject step = Loaded(page, 2, {0, 3, 0}, {0});
    page->m_value->SetValue(0.1);
    page->SaveMacroObject(&step);
    // The control works in double and the step in float, and 0.1 differs between the two. The
    // expected value is therefore 0.1f, compared exactly.
    EXPECT_EQ(step.m_float_params, Floats{0.1f});
}

// A step made for other hardware keeps its output; with no output at all a step stores 0.
TEST_F(MacroOutputPagesTest, StimulatorKeepsAnOutputTheHardwareDoesNotOffer)
{
    // `entries` counts the list including an entry added for an output the hardware lacks.
    // `saved_output` is the output number, which need not be the list position: with 2 outputs, a
    // step for output 3 adds a third entry at position 2, shown as "Stim 4", and must still save
    // 3.
    struct Case
    {
        int outputs;
        Ints ints;
        unsigned entries;
        const char* shown;
        int saved_output;
    };
    // An output is not kept at any number: 40 falls back to the first entry and stores 0. With an
    // empty list nothing can be selected, and the step must store 0 rather than the -1 of an empty
    // selection.
    const std::vector<Case> cases = {
        {2, {3, 0, 0}, 3, "Stim 4", 3},
        {32, {3, 0, 0}, 32, "Stim 4", 3},
        {32, {31, 1, 0}, 32, "Stim 32", 31},
        {0, {3, 0, 0}, 1, "Stim 4", 3},
        {0, {}, 0, "", 0},
        {0, {-1, 0, 0}, 0, "", 0},
        {2, {1, 1, 0}, 2, "Stim 2", 1},
        {2, {40, 1, 0}, 2, "Stim 1", 0},
    };
    for (const Case& c : cases) {
        // -9 only labels the step without ints in the trace, since there is no ints[0] to read.
        SCOPED_TRACE(testing::Message() << c.outputs << " outputs, " << (c.ints.empty() ? -9 : c.ints[0]));
        CmacroStimulatorPanel* page = StimulatorPageWith(c.outputs);
        CMacroObject step = Loaded(page, 2, c.ints);
        EXPECT_EQ(page->m_stimulator_choice->GetCount(), c.entries);
        EXPECT_EQ(page->m_stimulator_choice->GetStringSelection(), c.shown);
        page->SaveMacroObject(&step);
        // The step made from {} has no ints until the save writes them, so this index is valid
        // only after SaveMacroObject.
        EXPECT_EQ(step.m_int_params[0], c.saved_output);
        // The extra entry goes with the next step.
        Loaded(page, 2, {});
        EXPECT_EQ(page->m_stimulator_choice->GetCount(), static_cast<unsigned>(c.outputs));
    }
}

// The page offers the outputs the document's hardware named, in output order, and the
// step list names the step after them.
TEST_F(MacroOutputPagesTest, StimulatorOffersTheDocumentsOutputNames)
{
    // Named before the editor is made, and expected to survive the SetCount(3) that follows.
    // Outputs count from 0 but default names from 1, so this replaces "Stim 2".
    Stimulators().SetName(1, wxT("Right arm"));
    CmacroStimulatorPanel* page = StimulatorPageWith(3);
    ASSERT_EQ(page->m_stimulator_choice->GetCount(), 3u);
    EXPECT_EQ(page->m_stimulator_choice->GetString(0), wxT("Stim 1"));
    EXPECT_EQ(page->m_stimulator_choice->GetString(1), wxT("Right arm"));
    EXPECT_EQ(page->m_stimulator_choice->GetString(2), wxT("Stim 3"));

    CMacroSequence macro = NamedMacro(wxT("m"));
    macro.m_operations.push_back(MacroStep(CMacroObject::KIND_STIMULATOR, {1, 0, 0}));
    // The macro is opened in a new editor, so `page` is not used past this point. The step {1, 0,
    // 0} is output 1 with parameter 0, listed as "Right arm: Fire: ".
    Open({macro});
    EXPECT_EQ(StepLines(), (std::vector<std::string>{"Right arm: Fire: "}));
}

TEST_F(MacroOutputPagesTest, StimulatorKeepsAFileTheFolderNoLongerLists)
{
    CmacroStimulatorPanel* page = Page().m_stimulator_page;
    ListStimFiles({L"Ramp.zvostim"});
    CMacroObject step = Loaded(page, 2, {0, 2, 0}, {0}, {wxT("Gone.zvostim")});
    // Two entries: the listed Ramp.zvostim and the step's own file, added because the folder does
    // not list it.
    EXPECT_EQ(page->m_settings_file_choice->GetCount(), 2u);
    EXPECT_EQ(page->m_settings_file_choice->GetStringSelection(), "Gone.zvostim");
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_string_params, Strings{wxT("Gone.zvostim")});
    // Kept also with no file listed at all, without the warning.
    ListStimFiles({});
    step = Loaded(page, 2, {0, 2, 0}, {0}, {wxT("Gone.zvostim")});
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_string_params, Strings{wxT("Gone.zvostim")});
    // Until the user picks another entry.
    ListStimFiles({L"Ramp.zvostim"});
    step = Loaded(page, 2, {0, 2, 0}, {0}, {wxT("Gone.zvostim")});
    // SetSelection sends no event in wxWidgets, so the save has to read the list's current
    // selection. Position 0 is Ramp.zvostim; the added entry comes after the listed files.
    page->m_settings_file_choice->SetSelection(0);
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_string_params, Strings{wxT("Ramp.zvostim")});
}

TEST_F(MacroOutputPagesTest, StimulatorLoadFromFileWithoutFilesWarnsAndStoresNoName)
{
    CmacroStimulatorPanel* page = Page().m_stimulator_page;
    ListStimFiles({});
    CMacroObject step = Loaded(page, 2, {0, 2, 0}, {0});
    EXPECT_EQ(page->m_settings_file_choice->GetStringSelection(), "StimFile1");
    zvotest::DialogRecord seen;
    // The save opens a modal box. wxTEST_DIALOG answers it with OK and ExpectBox records its text,
    // which is checked below.
    wxTEST_DIALOG(page->SaveMacroObject(&step), ExpectBox(&seen, wxOK));
    EXPECT_EQ(seen.messages, Strings{wxT("Warning!!!. No Stimulator files imported.")});
    EXPECT_EQ(seen.captions, Strings{wxT("Message")});
    // The warning does not stop the save: parameter 2 is stored, only the file name is left out.
    EXPECT_EQ(step.m_int_params, (Ints{0, 2, 0}));
    EXPECT_TRUE(step.m_string_params.empty());
}

// ---- Digital Outputs.

TEST_F(MacroOutputPagesTest, DigitalOutputsMasks)
{
    CMacroDoutPanel* page = Page().m_dout_page;
    // The window ids: D0 of "Turn ON" is 10025, D7 of "Turn OFF" 10040.
    EXPECT_EQ(page->m_on_boxes[0]->GetId(), 10025);
    // The two ids are 15 apart, as the first and last of sixteen consecutive ids would be; only
    // these two ends are checked.
    EXPECT_EQ(page->m_off_boxes[7]->GetId(), 10040);
    page->m_on_boxes[0]->SetValue(true);
    page->m_on_boxes[7]->SetValue(true);
    page->m_off_boxes[3]->SetValue(true);
    CMacroObject step = MacroStep(3, {}, {1.5f}, {wxT("s")});
    page->SaveMacroObject(&step);
    // Box Dn is bit n of its row's mask: D0 and D7 give 1 + 128 = 129, D3 gives 8. The page writes
    // only the ints, so the step's float and string stay.
    EXPECT_EQ(step.m_int_params, (Ints{129, 8}));
    EXPECT_EQ(step.m_float_params, Floats{1.5f});
    EXPECT_EQ(step.m_string_params, Strings{wxT("s")});

    // `saved` holds the on mask, then the off mask. Both ints must be present to be read, so {255}
    // alone changes nothing. Only the low eight bits count: 0x1F05 becomes 0x05 and -1 becomes
    // 0xFF. A line may be set in both rows, as D4 is with 0x10 and 0x10.
    struct Case
    {
        const char* name;
        Ints ints;
        Ints saved;
    };
    // The previous step: on 129, off 8.
    const std::vector<Case> cases = {
        {"fresh step keeps the boxes", {}, {129, 8}}, {"one int keeps the boxes", {255}, {129, 8}},
        {"bits above 7", {0x1F05, -1}, {0x05, 0xFF}}, {"long", {2, 4, 6, 8}, {2, 4}},
        {"both rows", {0x10, 0x10}, {0x10, 0x10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ticks known boxes before each case, which the two short steps must then leave as they
        // are.
        Loaded(page, 3, {129, 8});
        CMacroObject loaded = Loaded(page, 3, c.ints);
        page->SaveMacroObject(&loaded);
        EXPECT_EQ(loaded.m_int_params, c.saved);
    }
}

// ---- Message.

TEST_F(MacroOutputPagesTest, MessageLoadAndSave)
{
    CMacroMessagePanel* page = Page().m_message_page;
    // Ints and text are read separately: {0} is one int short, so kind and wait stay as before,
    // yet its string is taken. A kind outside 0 and 1 becomes 0, not the previous 1, and any wait
    // other than 0 ticks the box.
    struct Case
    {
        const char* name;
        Ints ints;
        Strings strings;
        int kind;
        bool wait;
        const char* text;
    };
    // The previous step: HTML, waiting, "<b>before</b>".
    const std::vector<Case> cases = {
        {"fresh step", {}, {}, 1, true, "<b>before</b>"},
        {"one int, one string", {0}, {wxT("new")}, 1, true, "new"},
        {"text, no wait", {0, 0}, {wxT("line 1\nline 2")}, 0, false, "line 1\nline 2"},
        {"wait 5", {1, 5}, {}, 1, true, "<b>before</b>"},
        {"kind 2", {2, 0}, {wxT("x")}, 0, false, "x"},
        {"kind -1", {-1, 1}, {wxT("x")}, 0, true, "x"},
        {"long", {0, 1, 7}, {wxT("a"), wxT("b")}, 0, true, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded(page, 10, {1, 1}, {}, {wxT("<b>before</b>")});
        CMacroObject step = Loaded(page, 10, c.ints, {2.0f}, c.strings);
        EXPECT_EQ(page->m_kind_choice->GetSelection(), c.kind);
        EXPECT_EQ(page->m_wait_check->GetValue(), c.wait);
        EXPECT_EQ(page->m_message->GetValue(), wxString::FromUTF8(c.text));
        page->SaveMacroObject(&step);
        // Stored in normal form, so a wait of 5 is written back as 1 and a third int is dropped.
        EXPECT_EQ(step.m_int_params, (Ints{c.kind, c.wait ? 1 : 0}));
        EXPECT_EQ(step.m_string_params, Strings{wxString::FromUTF8(c.text)});
        // This page has no use for floats and must leave the step's own in place.
        EXPECT_EQ(step.m_float_params, Floats{2.0f});
    }
}

// ---- Text.

TEST_F(MacroOutputPagesTest, TextLoadAndSave)
{
    CMacroTextPanel* page = Page().m_text_page;
    // `shown` is also what the ints must be after saving. The strings are read only when text and
    // both colours are there: {"a", "b"} is one short, so even "a" is ignored and all three stay
    // as before.
    struct Case
    {
        const char* name;
        Ints ints;
        Strings strings;
        Ints shown; // source, style, size, angle
        Strings saved;
    };
    // The previous step: Custom, Bold, 30, 90, "before", red on yellow.
    const Strings before = {wxT("before"), wxT("red"), wxT("yellow")};
    // Size is held to 1 to 100 and angle to 0 to 360, so 0 and 400 become 1 and 360, and 250 and
    // -5 become 100 and 0. A source or style outside its list becomes 0. A step without ints keeps
    // size 30 and angle 90, but its style goes from 1 to 0.
    const std::vector<Case> cases = {
        {"fresh step", {}, {}, {0, 0, 30, 90}, before},
        {"from sheet",
         {1, 2, 20, 45},
         {wxT("t"), wxT("rgb(10, 20, 30)"), wxT("white")},
         {1, 2, 20, 45},
         {wxT("t"), wxT("rgb(10, 20, 30)"), wxT("white")}},
        {"two strings", {0, 3, 12, 0}, {wxT("a"), wxT("b")}, {0, 3, 12, 0}, before},
        {"sizes and angles beyond the range", {0, 0, 0, 400}, {}, {0, 0, 1, 360}, before},
        {"large size, negative angle", {0, 0, 250, -5}, {}, {0, 0, 100, 0}, before},
        {"source and style outside the lists", {2, 4, 12, 0}, {}, {0, 0, 12, 0}, before},
        {"several lines",
         {0, 0, 12, 0},
         {wxT("one\ntwo"), wxT("black"), wxT("white")},
         {0, 0, 12, 0},
         {wxT("one\ntwo"), wxT("black"), wxT("white")}},
        {"long",
         {0, 1, 12, 0, 9},
         {wxT("x"), wxT("blue"), wxT("red"), wxT("y"), wxT("z")},
         {0, 1, 12, 0},
         {wxT("x"), wxT("blue"), wxT("red")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded(page, 4, {0, 1, 30, 90}, {}, before);
        CMacroObject step = Loaded(page, 4, c.ints, {3.0f}, c.strings);
        EXPECT_EQ((Ints{page->m_source_choice->GetSelection(), page->m_style_choice->GetSelection(),
                        page->m_size->GetValue(), page->m_angle->GetValue()}),
                  c.shown);
        // Source 0 shows the text and its format, source 1 hides them. Hidden values are still
        // saved, as the "from sheet" case expects its three strings back.
        EXPECT_EQ(page->m_text->IsShown(), c.shown[0] == 0);
        EXPECT_EQ(page->m_background_button->IsShown(), c.shown[0] == 0);
        page->SaveMacroObject(&step);
        EXPECT_EQ(step.m_int_params, c.shown);
        EXPECT_EQ(step.m_string_params, c.saved);
        EXPECT_EQ(step.m_float_params, Floats{3.0f});
    }
    // "Custom" shows the text and its format again.
    Loaded(page, 4, {1, 0, 12, 0});
    EXPECT_FALSE(page->m_size->IsShown());
    Pick(page->m_source_choice, 0);
    EXPECT_TRUE(page->m_size->IsShown());
    EXPECT_TRUE(page->m_text->IsShown());
}

TEST_F(MacroOutputPagesTest, TextColoursComeFromTheColourDialogAndRoundTrip)
{
    CMacroTextPanel* page = Page().m_text_page;
    CMacroObject step = Loaded(page, 4, {0, 0, 12, 0}, {}, {wxT(""), wxT("black"), wxT("white")});
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_string_params, (Strings{wxT(""), wxT("black"), wxT("white")}));

    // A colour without a name in wxWidgets, so it has to be stored as rgb(12, 34, 56) and not as a
    // word like "black".
    const wxColour unnamed(12, 34, 56);
    wxCommandEvent click;
    wxTEST_DIALOG(page->OnTextColorButtonClick(click), ExpectDriven<wxColourDialog>([&](wxColourDialog& dialog) {
                      zvotest::ChooseColourInDialog(dialog, unnamed);
                      return wxID_OK;
                  }));
    // Cancel must leave the background as it was, so the step still stores "white".
    wxTEST_DIALOG(page->OnTextBkgndColorButtonClick(click),
                  ExpectDriven<wxColourDialog>([](wxColourDialog&) { return wxID_CANCEL; }));
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_string_params[1], "rgb(12, 34, 56)");
    EXPECT_EQ(step.m_string_params[2], "white");
    // Turns both buttons black first, so that the next load has to change both of them for the
    // checks below to pass.
    Loaded(page, 4, {0, 0, 12, 0}, {}, {wxT(""), wxT("black"), wxT("black")});
    Loaded(page, 4, {0, 0, 12, 0}, {}, step.m_string_params);
    EXPECT_EQ(page->m_text_colour_button->GetBackgroundColour(), unnamed);
    EXPECT_EQ(page->m_background_button->GetBackgroundColour(), *wxWHITE);
}

// A colour text that names no colour shows the default colour and is stored again as it
// was, until the user picks a colour.
TEST_F(MacroOutputPagesTest, TextKeepsAColourTextItCannotRead)
{
    CMacroTextPanel* page = Page().m_text_page;
    CMacroObject step = Loaded(page, 4, {0, 0, 12, 0}, {}, {wxT("t"), wxT("no such colour"), wxT("#zz")});
    // The defaults differ by button: black for the text, white for the background.
    EXPECT_EQ(page->m_text_colour_button->GetBackgroundColour(), *wxBLACK);
    EXPECT_EQ(page->m_background_button->GetBackgroundColour(), *wxWHITE);
    page->SaveMacroObject(&step);
    EXPECT_EQ(step.m_string_params, (Strings{wxT("t"), wxT("no such colour"), wxT("#zz")}));
    wxCommandEvent click;
    wxTEST_DIALOG(page->OnTextColorButtonClick(click), ExpectDriven<wxColourDialog>([](wxColourDialog& dialog) {
                      zvotest::ChooseColourInDialog(dialog, wxColour(0, 0, 255));
                      return wxID_OK;
                  }));
    page->SaveMacroObject(&step);
    // The unread texts are kept per colour: picking blue replaces "no such colour" with the
    // colour's name, while "#zz" stays because the background was not picked.
    EXPECT_EQ(step.m_string_params, (Strings{wxT("t"), wxT("blue"), wxT("#zz")}));
}

} // namespace
