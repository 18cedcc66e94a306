// Writes the seed corpus of the fuzz harnesses with our own writers:
// "WriteFuzzSeeds <corpus folder>" fills <corpus folder>/<Reader>/ for every harness whose
// seeds a writer makes (the hostile archives come from make_hostile_seeds.py). Run by hand
// when a format changes; the corpus is committed.
#include "../FuzzHarness.h"
#include "FuzzSeeds.h"
#include "AnalysisSettingsFill.h"
#include "CCompChannelSettings.h"
#include "CDacChannelSettings.h"
#include "CDisplaySettings.h"
#include "CDoseResponseData.h"
#include "CFindCalculation.h"
#include "CFlowCalFile.h"
#include "PVLoopOcclusionFile.h"
#include "CGazePointData.h"
#include "CJournalTableFile.h"
#include "CMainWinChView.h"
#include "CMetabolicReport.h"
#include "CMark.h"
#include "CPlaybackExerciseSettings.h"
#include "CStimRespMeasurementSettings.h"
#include "CVideoCaptureData.h"
#include "DoseResponseArchive.h"
#include "COfflineCalcData.h"
#include "COutputSequence.h"
#include "CSettingInfo.h"
#include "CSimAntStickHost.h"
#include "CSubject.h"
#include "DataFileDocument.h"
#include "ListEntriesFill.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/filefn.h>
#include <wx/mstream.h>

#include <cstdio>
#include <functional>
#include <string>

namespace zvoseeds {

namespace {

// Builds a filled test document, lets the program's own writers turn its parts into bytes, and
// stores them as one file per seed in a folder per reader. Seed captures what a writer streams,
// SeedText stores bytes that are already at hand, and CopySeed takes over files from disk. They
// share this corpus path, which WriteSeeds sets before anything else; the journal, USB and ANT
// stick seeds are started from there too. The document must be filled before its parts are
// written, and it is saved whole only at the end, for the seeds that are complete files.
wxString g_corpus;

} // namespace

// Calls write once, before it returns, so the lambdas passed in may hold references to locals of
// the caller. A writer that puts out nothing gives an empty seed.
void Seed(const wxString& reader, const wxString& name, const std::function<void(wxOutputStream&)>& write)
{
    wxMemoryOutputStream out;
    write(out);
    const size_t size = out.GetSize();
    // CopyTo fills memory that must already exist, hence the sizing beforehand. The string carries
    // its length, so zero bytes inside a binary record survive.
    std::string bytes(size, '\0');
    out.CopyTo(bytes.data(), size);
    zvotest::WriteBytes(g_corpus + "/" + reader + "/" + name, bytes);
}

// Despite the name the content may be binary: the USB recordings and the ANT pages come through
// here, zero bytes included.
void SeedText(const wxString& reader, const wxString& name, const std::string& text)
{
    zvotest::WriteBytes(g_corpus + "/" + reader + "/" + name, text);
}

} // namespace zvoseeds

namespace {

using zvoseeds::g_corpus;
using zvoseeds::Seed;
using zvoseeds::SeedText;

void CopySeed(const wxString& reader, const wxString& name, const wxString& from)
{
    // wxCopyFile does not create folders, so the reader's folder must exist first; the full flag
    // also creates missing parents and accepts a folder that is already there.
    wxFileName::Mkdir(g_corpus + "/" + reader, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxCopyFile(from, g_corpus + "/" + reader + "/" + name);
}

// Three sequences over a few of the output states: the whole table of states would make
// a seed of 48 kB that says nothing more.
void WriteSequenceSeed(CDataModule& dm)
{
    COutputSequence train;
    train.m_name = wxT("Train");
    train.m_repeat = 2;
    train.m_states = {0, 35000, 1};
    COutputSequence lights;
    lights.m_name = wxString::FromUTF8("Licht \xc3\xbc");
    lights.m_states = {44002};
    COutputSequence none;
    none.m_name = wxT("Nothing yet");
    // Replaces the sequences in the shared module, not in a copy, so they stay in place for the
    // seeds written afterwards and when the document is saved.
    CDataModuleTestPeer::m_output_sequences(dm) = {train, lights, none};
    wxMemoryOutputStream out;
    dm.WriteSequenceFile(out);
    std::string text(out.GetSize(), '\0');
    out.CopyTo(text.data(), text.size());
    const size_t begin = text.find("BEGIN_STATES\n");
    size_t keep = begin;
    // The first newline found ends the BEGIN_STATES line itself, so 13 newlines keep that line and
    // 12 lines of the table. If the marker is missing or the text runs out, keep becomes npos and
    // the loop stops.
    for (int line = 0; line < 13 && keep != std::string::npos; ++line)
        keep = text.find('\n', keep + 1);
    const size_t end = text.find("END_STATES\n");
    // Cuts from behind the last kept line up to END_STATES, which stays: with keep at 100 and end
    // at 500, the 399 characters 101 to 499 go. In a table of fewer than 12 lines keep lies beyond
    // end, and the text is left whole.
    if (begin != std::string::npos && keep != std::string::npos && end != std::string::npos && keep < end)
        text.erase(keep + 1, end - keep - 1);
    SeedText("OutputSequences", "sequences", text);
}

// Expects the document to be filled already, as several seeds take the module's own content. The
// rest are built here with values chosen to strain a reader, such as carets, line breaks and
// non-ASCII letters within texts.
void WriteRecordSeeds(zvotest::TestDocument& test)
{
    CDataModule& dm = test.Module();
    CAcquisitionSettings& acq = dm.GetAcquisitionSettings();
    Seed("AcquisitionSettings", "recorded", [&](wxOutputStream& out) { acq.WriteFile(out, 10, 100, 200); });
    Seed("AcquisitionSettings", "default",
         [](wxOutputStream& out) { CAcquisitionSettings().WriteFile(out, -1, 0, 0); });
    Seed("ChannelUnits", "recorded", [&](wxOutputStream& out) {
        for (CChannelUnitsSettings& units : acq.m_ain_calibration)
            units.WriteHeader(out);
    });
    // The same object is written twice, first untouched and then filled, so one seed holds a
    // default record followed by one with an expression and extra parameters up to 1e300.
    Seed("ComputedChannel", "two", [](wxOutputStream& out) {
        CCompChannelSettings channel;
        channel.WriteHeader(out);
        channel.m_function_type = 3;
        channel.m_expression = wxT("Ch1*2+sin(t)");
        channel.m_title = wxT("Doubled ^ one");
        channel.m_extra_parameters = {1.5, -2, 1e300};
        channel.WriteHeader(out);
    });
    Seed("DisplaySettings", "default", [&](wxOutputStream& out) { CDisplaySettings().WriteFile(out); });
    Seed("Views", "document", [&](wxOutputStream& out) {
        for (CMainWinChView& view : test.doc.MainWindowViews())
            view.WriteFile(out);
    });
    Seed("AnalysisSettings", "fifteen", [&](wxOutputStream& out) {
        for (int t = 0; t < CDataModule::NUM_OFFLINE_ANALYSES; ++t)
            dm.GetAdvAnalysisTableSettings(t).WriteHeader(out);
    });
    Seed("Marks", "marks", [](wxOutputStream& out) {
        // Line ends and encoding are fixed here, so the seed has the same bytes on whichever
        // platform it is written.
        wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        CMark mark;
        mark.WriteHeader(text);
        mark.m_sample_index = 2500;
        mark.m_channel = 1;
        mark.m_text = wxT("Drug ^A2");
        mark.WriteMark(text, 0, 1);
        // The second mark lies before the first, at sample 10 after 2500, and has channel -1, so
        // the seed covers marks out of order and a negative channel.
        mark.m_sample_index = 10;
        mark.m_channel = -1;
        mark.m_text = wxString::FromUTF8("\xc3\xbc");
        mark.WriteMark(text, 0, 1);
    });
    Seed("Marks", "preferences", [&](wxOutputStream& out) { dm.WriteGenPrefFile(out); });
    Seed("Events", "events", [&](wxOutputStream& out) { dm.WriteEventFile(out); });
    WriteSequenceSeed(dm);
    Seed("Macros", "macros", [&](wxOutputStream& out) { dm.WriteMacroFile(out); });
    Seed("Montages", "montages", [&](wxOutputStream& out) { dm.WriteEEGMontageFile(out); });
    Seed("MetabolicProtocols", "protocols", [&](wxOutputStream& out) { dm.WriteMetabolicProtocolFile(out); });
    Seed("SubjectFiles", "two-tests", [](wxOutputStream& out) {
        CSubject subject;
        subject.m_name = wxString::FromUTF8("J\xc3\xb6rg: Lab 3");
        CSubjectTimedData test;
        test.m_start_time = wxDateTime(4, wxDateTime::Mar, 2021, 9, 15, 0);
        test.m_age = 41;
        test.m_height = 180.5;
        test.m_weight = 77.25;
        test.m_max_hr = 184;
        test.m_mean_rer = 0.95;
        // The list takes a copy, so the changes below do not reach the earlier test. The current
        // test then differs from it only in its start time.
        subject.m_earlier_tests.push_back(test);
        test.m_start_time = wxDateTime(5, wxDateTime::Mar, 2021, 10, 0, 0);
        subject.m_current_test = test;
        subject.WriteFile(out);
    });
    Seed("ReportTemplates", "default", [](wxOutputStream& out) {
        CMetabolicReport report;
        report.m_address = wxT("Sports Lab\nMain Street 1");
        // Relies on a new report having at least two sections.
        report.m_sections[1].m_side_text = wxT("<p>two\nlines</p>");
        report.WriteFile(out);
    });
    Seed("SettingInfo", "info", [&](wxOutputStream& out) { CDataModuleTestPeer::m_setting_info(dm).WriteFile(out); });
    CDoseResponseData dose;
    dose.m_data = {0.5, 1.25, -3, 1e-9};
    dose.m_concentration = 0.001;
    dose.m_response = 2.5;
    dose.m_compound_name = wxString::FromUTF8("Acetylcholin \xc3\xa9\nline^two");
    // The record is written twice in a row, so a reader that stops at the wrong place in the first
    // one fails on the second.
    Seed("DoseResponse", "record", [&](wxOutputStream& out) {
        dose.WriteFile(out);
        dose.WriteFile(out);
    });
    // The gaze record behind a first byte that chooses the record reader.
    Seed("EyeTracking", "record", [](wxOutputStream& out) {
        out.PutC('\x01');
        CGazePointData().WriteFile(out);
    });
    // The zero byte needs the explicit length; built from the bare literal, the string would end
    // before it and the seed would lose its selecting byte. The last REC tag breaks off in the
    // middle on purpose of the seed: it covers input cut short.
    SeedText("EyeTracking", "tracker",
             std::string("\0", 1) + "<REC TIME=\"12.5\" FPOGX=\"0.25\" FPOGY=\"0.75\" FPOGV=\"1\" />"
                                     "<REC TIME=\"12.6\" FPOGX=\"-1e9\" /><REC TIME=");
    CFlowCalData flow;
    // The three lists have different lengths, 4, 2 and 3, so a reader cannot take the length of
    // one for another.
    flow.step = 0.0125;
    flow.conductance = {1.5, 1.25, 1.0, 0.875};
    flow.measured = {0.1, 0.2};
    flow.coefficients = {1, -0.5, 0.01};
    Seed("FlowCalibration", "curve", [&](wxOutputStream& out) { CFlowCalFile::Write(out, flow); });
    // The last point repeats the first, which closes the loop.
    const std::vector<CycleGraphPoint> loop = {{0.1, 0.2}, {0.5, 0.9}, {0.9, 0.4}, {0.1, 0.2}};
    PVLoopOcclusionFile occlusion;
    occlusion.espvr_text = wxT("2.5*V + 1");
    occlusion.edpvr_text = wxT("0.1*exp(0.02*V) + 0.3");
    occlusion.v0 = 5;
    occlusion.max_esv = 80;
    occlusion.max_edv = 120;
    occlusion.prsw_slope = 70;
    occlusion.occlusion_text = wxT("fit\nreport");
    // Only the address is stored, so loop must outlive the Write call below. Both curves point to
    // the same points.
    occlusion.loop_pts = &loop;
    occlusion.avg_loop_pts = &loop;
    Seed("Occlusion", "loops", [&](wxOutputStream& out) { occlusion.Write(out); });
    // Covers cells with a comma, quotes, a line break or nothing in them, and a last row with one
    // cell where the width given is 3.
    SeedText("JournalTable", "table",
             CJournalTableFile::Text({{"a", "b,c", "\"q\""}, {"1", "", "line\nend"}, {"\xc3\xbc"}}, 3));
    // Mixes number forms and line ends: 4294967296 is one more than an unsigned 32-bit integer
    // holds, and 1e400 is beyond the range of a double.
    SeedText("TextStream", "words",
             "BEGIN_X:\t12\t-7\t0x1F\t3.25e-3\tnan\t-inf\n\xc3\xbc word\r\n4294967296 1e400 .5\n");
    // The byte E9 followed by a space is not valid UTF-8, so this seed covers text in a
    // single-byte encoding, together with a decimal comma and a negative zero.
    SeedText("TextStream", "latin1", "caf\xe9 12,5;\t-0\n");
    // The paths use both kinds of slash, and one climbs to a parent folder.
    SeedText("GroupFile", "group",
             "BEGIN_SETTING_GROUP:\nCardio^../Lab1/Heart.zvoset^\nzzzzzroot0^Intro.zvoset^\n"
             "N\xc3\xa9rf^Lab1\\Nerve.zvoset^\nEND_SETTING_GROUP:\n");
}

// The seeds of the readers of the set-ups' own files and of the entries the data module
// reads whole.
void WriteSetupSeeds(zvotest::TestDocument& test)
{
    CDataModule& dm = test.Module();
    Seed("StimulatorSettings", "default", [](wxOutputStream& out) { CDacChannelSettings().WriteHeader(out); });
    Seed("StimulusResponseTemplate", "default",
         [](wxOutputStream& out) { CStimRespMeasurementSettings().WriteFile(out); });
    Seed("StimulusResponseTemplate", "preferences",
         [&](wxOutputStream& out) { CDataModuleTestPeer::m_stim_resp_settings(dm).WriteFile(out); });
    Seed("FindSettings", "marks", [](wxOutputStream& out) {
        CFindCalculation find;
        find.m_find_cur1_mark = wxT("Drug ^A");
        find.m_mark_cur2_text = wxString::FromUTF8("\xc3\xbc end");
        find.m_export_filename = wxT("../results/find.txt");
        find.WriteFile(out);
    });
    // Writes at most three macros, and none when the module has none; the size is checked first,
    // so the index stays in range.
    for (size_t index = 0; index < dm.GetMacroVector().size() && index < 3; ++index)
        Seed("MacroImport", wxString::Format("macro%zu", index),
             [&](wxOutputStream& out) { dm.GetMacroVector()[index].WriteFile(out); });
    Seed("IMUSettings", "preferences",
         [&](wxOutputStream& out) { CDataModuleTestPeer::m_imu_settings(dm).WriteFile(out); });
    Seed("PlaybackList", "two", [](wxOutputStream& out) {
        CPlaybackExerciseSettings exercise;
        exercise.m_name = wxString::FromUTF8("Herz \xc3\xbc");
        exercise.m_block_index = {0, 2, 1};
        exercise.m_block_loopback = {0, 1, 0};
        exercise.WriteFile(out);
        // The emptied object is written again behind the first, which gives a second record
        // without name or blocks. Both block lists are cleared together, as they were filled with
        // the same number of entries.
        exercise.m_name.clear();
        exercise.m_block_index.clear();
        exercise.m_block_loopback.clear();
        exercise.m_header_value = 7;
        exercise.WriteFile(out);
    });
    Seed("MetabolicGraph", "default", [&](wxOutputStream& out) { dm.GetMetabolicGraphSetup().WriteFile(out); });
    Seed("VideoRecords", "video", [](wxOutputStream& out) {
        CVideoCaptureData video;
        video.m_start_time = wxDateTime(4, wxDateTime::Mar, 2021, 9, 15, 0, 450);
        video.m_time_offset = -1.5f;
        video.m_video_file = wxT("Media/clip one.mp4");
        video.WriteFile(out);
    });
    Seed("VideoRecords", "unset", [](wxOutputStream& out) { CVideoCaptureData().WriteFile(out); });
    CDoseResponseData dose;
    dose.m_data = {0.5, 1.25};
    dose.m_concentration = 0.01;
    dose.m_compound_name = wxT("Atropin");
    Seed("DoseResponseArchive", "two", [&](wxOutputStream& out) { WriteDoseResponseArchive(out, {dose, dose}); });
    // Two parts go into one stream, and their order is part of the seed: the display settings come
    // first, the paths after them.
    Seed("UserPreferences", "preferences", [&](wxOutputStream& out) {
        CDisplaySettings().WriteFile(out);
        dm.SavePaths(out);
    });
    Seed("PreferencesEntry", "preferences",
         [&](wxOutputStream& out) { CDataModuleTestPeer::SavePreferencesPiece(dm, out); });
    // These entries must be written before the audit file is copied at the end of this function,
    // or the seed would lack them. The second holds a caret, quotes and a line break.
    dm.WriteAuditData(0, wxT("File opened"));
    dm.WriteAuditData(3, wxString::FromUTF8("Mark \xc3\xbc ^ \"quoted\"\nsecond line"));
    // Besides a plain line there are one with spaces around the name and a third field, one
    // without a tab, and one that is only a tab.
    SeedText("SettingMenuHelp", "help",
             "Heart\tRecords the ECG and the pulse\n  Nerve \t\xc3\xbc conduction\textra\nalone\n\t\n");
    CopySeed("AuditTrail", "audit.txt", dm.GetAuditFilename());
}

// The pages the simulated sensors broadcast, behind the byte that chooses the decoding
// device: heart rate, bike power, muscle oxygen.
void WriteAntPageSeeds()
{
    const uint8_t device_types[] = {120, 11, 31};
    // The seed stores the position 0 to 2, not the device type: the file for type 11 starts with
    // byte 1. The limit must match the length of device_types.
    for (uint8_t device = 0; device < 3; ++device) {
        std::string bytes(1, static_cast<char>(device));
        for (uint32_t period = 0; period < 24; ++period) {
            std::array<uint8_t, 8> page{};
            // A period without a page adds nothing, so a seed has 1 byte plus 8 for each page, at
            // most 1 + 24 * 8 = 193.
            if (CSimAntStickHost::SensorPage(device_types[device], period, page))
                bytes.append(page.begin(), page.end());
        }
        SeedText("AntSensorPages", wxString::Format("device%d", device), bytes);
    }
}

int WriteSeeds(const wxString& corpus)
{
    // Must come first, because the seed functions build their paths from it.
    g_corpus = corpus;
    const wxString work = zvofuzz::ScratchFolder() + "/seeds";
    zvotest::TestDocument test(work + "/user");
    zvotest::FillDocument(test.doc, work + "/user");
    zvotest::FillAnalysisSettings(test.Module());
    zvotest::FillLists(test.Module());
    WriteRecordSeeds(test);
    WriteSetupSeeds(test);
    WriteAntPageSeeds();
    zvoseeds::WriteJournalSeeds();
    zvoseeds::WriteUsbReplySeeds();
    zvoseeds::WriteAntStickSeeds();
    const wxString data = work + "/full.zvodata";
    const wxString settings = work + "/settings.zvoset";
    // A result other than 0 from either save ends the run with 1. The second save is not tried
    // after a failed first one, and the seeds written so far stay in the corpus.
    if (test.doc.SaveFile(data, false, true) != 0 || test.doc.SaveFile(settings, true, false) != 0)
        return 1;
    CopySeed("DataFile", "full.zvodata", data);
    CopySeed("DataFile", "settings.zvoset", settings);
    // The settings file serves two readers, so it is copied into both folders.
    CopySeed("SettingInfo", "settings.zvoset", settings);
    return 0;
}

} // namespace

// Exits with 2 on a wrong number of arguments, 1 when the document cannot be saved and 0
// otherwise. The toolkit is started before WriteSeeds, which builds documents and dates with it.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: WriteFuzzSeeds <corpus folder>\n");
        return 2;
    }
    zvofuzz::StartToolkit();
    return WriteSeeds(wxString::FromUTF8(argv[1]));
}
