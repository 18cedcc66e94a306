// The frame, document and analysis dialogs of the analysis dialog tests: a real main frame,
// a test document of two recorded blocks with a file name and a display window, and probe
// modules opened on it under a type.
#pragma once

#include "AnalysisModuleProbe.h"
#include "../document/DataFileDocument.h"
#include "../frame/FrameTestSupport.h"

#include "CMainFrame.h"
#include "MainFrameIds.h"

#include <gtest/gtest.h>

#include <set>

namespace zvotest {

class AnalysisDialogFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
        AddRecordedBlock(document.Module(), 0, 1000, 3000, 2, {});
        AddRecordedBlock(document.Module(), 1, 250, 700, 3, {});
        document.Module().UpdateBlockList();
        document.doc.SetFileName(wxT("/lab data/second year/rat 12 baseline.v2.zvo"));
        document.doc.SetDisplayStart(2.0);
        document.doc.SetDisplayTimeValue(10.0);
    }
    void TearDown() override
    {
        // The frame takes its dialogs with it.
        delete frame;
        Settle();
    }
    AnalysisModuleProbe* Open(int type, const ProbeLayout& layout = {}, bool* destroyed = nullptr)
    {
        auto* dialog =
            new AnalysisModuleProbe(frame, CCalculationsDialogBase::FIRST_DIALOG_ID + type, layout, destroyed);
        dialogs.insert(dialog);
        frame->SetAnalysisDialog(type, dialog);
        dialog->UpdateBaseDialogWithData(&document.doc, type);
        return dialog;
    }
    // Closed dialogs destroy themselves; the fixture forgets them.
    void Forget(wxWindow* dialog) { dialogs.erase(dialog); }

    zvotest::ToolkitChooserEnvironment environment;
    TraceFile trace{environment.Cwd() + wxT("/trace.log")};
    TestDocument document{environment.UserFolder()};
    CMainFrame* frame = nullptr;
    std::set<wxWindow*> dialogs;
};

} // namespace zvotest
