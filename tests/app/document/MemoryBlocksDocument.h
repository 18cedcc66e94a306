// A document whose recording is blocks in memory, one analog channel each, with a recording
// user interface: the fixture of the display-window and scrolling tests.
#pragma once

#include "CPlxDocument.h"

#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../../base/datamodule/RecordedBlocks.h"
#include "DocumentUiRecorder.h"

#include <wx/datetime.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace zvotest {

struct MemoryBlock
{
    // What the samples of the analog channel hold at sample i.
    enum Samples
    {
        RAMP,     // i
        SAWTOOTH, // i % 100
        FLAT,     // 0
    };

    double speed;
    int64_t points;
    double clock_start = 0; // seconds after the first block's start
    std::vector<std::pair<long, const char*>> marks = {};
    Samples samples = SAWTOOTH;
};

// What the samples of a block hold at sample i.
inline double MemoryBlockSample(MemoryBlock::Samples samples, int64_t i)
{
    switch (samples) {
    case MemoryBlock::RAMP:
        return static_cast<double>(i);
    case MemoryBlock::SAWTOOTH:
        return static_cast<double>(i % 100);
    default:
        return 0.0;
    }
}

// Gives the document's data module the blocks, one analog channel each, with acquisition
// settings at `speed` (the first block's, 200/s without blocks, when it is 0), and builds
// its display channels and views.
inline void FillMemoryBlocks(CPlxDocument& doc, const std::vector<MemoryBlock>& blocks, double speed = 0)
{
    CDataModule& dm = doc.DataModule();
    if (!(speed > 0))
        speed = blocks.empty() ? 200 : blocks[0].speed;
    RecordedSettings(dm.GetAcquisitionSettings(), speed, 0, 1);
    dm.GetAcquisitionSettings().m_ain_calibration[0].m_mode_index = 0;
    CDataModuleTestPeer::m_block_list(dm).clear();
    for (size_t b = 0; b < blocks.size(); ++b) {
        auto block = std::make_unique<COnlineBlock>();
        block->m_block_number = static_cast<int>(b);
        RecordedSettings(block->m_acq_settings, blocks[b].speed, blocks[b].points, 1);
        block->m_acq_settings.m_start_time +=
            wxTimeSpan::Milliseconds(static_cast<wxLongLong_t>(blocks[b].clock_start * 1000));
        block->SetupDataChannels();
        for (int64_t i = 0; i < blocks[b].points; ++i)
            block->m_analog_channels[0].AppendToOfflineDisplayData(MemoryBlockSample(blocks[b].samples, i));
        for (const auto& [index, text] : blocks[b].marks)
            block->AddMark(wxString::FromUTF8(text), index, -1);
        CDataModuleTestPeer::m_block_list(dm).push_back(std::move(block));
    }
    dm.UpdateBlockList();
    dm.OnAcquisitionSettingsChanged(false);
    doc.OnAcquisitionSettingsChanged();
}

// Undoes FillMemoryBlocks on the application's document: no blocks, the given acquisition
// settings again, and no display channel left pointing at the blocks' marks.
inline void EmptyMemoryBlocks(CPlxDocument& doc, const CAcquisitionSettings& settings)
{
    CDataModule& dm = doc.DataModule();
    CDataModuleTestPeer::m_block_list(dm).clear();
    dm.UpdateBlockList();
    dm.GetAcquisitionSettings() = settings;
    dm.OnAcquisitionSettingsChanged(false);
    doc.OnAcquisitionSettingsChanged();
    doc.GetDisplayWindow().m_block_separator_vector.clear();
    doc.GetDisplayWindow().p_mark_vector = nullptr;
}

// Gives a document's blocks and acquisition settings back as they were, with the window
// shown over them (the document's and its data module's, which the cursors of the strips
// count from): tests that fill the application's own document keep one while they run.
class DocumentBlocksRestore
{
public:
    explicit DocumentBlocksRestore(CPlxDocument& doc)
        : m_doc(doc), m_settings(std::make_unique<CAcquisitionSettings>(doc.DataModule().GetAcquisitionSettings())),
          m_window(ShownWindow::Of(doc))
    {
    }
    ~DocumentBlocksRestore()
    {
        EmptyMemoryBlocks(m_doc, *m_settings);
        m_window.ApplyTo(m_doc);
    }
    DocumentBlocksRestore(const DocumentBlocksRestore&) = delete;
    DocumentBlocksRestore& operator=(const DocumentBlocksRestore&) = delete;

private:
    struct ShownWindow
    {
        double display_start;
        double display_time;
        double sweep_time_offset;
        double sweep_display_start;
        double module_start;
        double module_time;
        double module_points;
        float module_speed;

        static ShownWindow Of(CPlxDocument& doc)
        {
            CDataModule& dm = doc.DataModule();
            return {doc.DisplayStart(),
                    doc.DisplayTime(),
                    doc.SweepTimeOffset(),
                    doc.SweepDisplayStart(),
                    CDataModuleTestPeer::m_display_start_time(dm).load(),
                    CDataModuleTestPeer::m_last_display_time(dm),
                    CDataModuleTestPeer::m_display_points(dm).load(),
                    CDataModuleTestPeer::m_current_max_speed(dm).load()};
        }
        void ApplyTo(CPlxDocument& doc) const
        {
            CDataModule& dm = doc.DataModule();
            doc.SetDisplayStart(display_start);
            doc.SetDisplayTimeValue(display_time);
            doc.SetSweepTimeOffset(sweep_time_offset);
            doc.SetSweepDisplayStart(sweep_display_start);
            CDataModuleTestPeer::m_display_start_time(dm).store(module_start);
            CDataModuleTestPeer::m_last_display_time(dm) = module_time;
            CDataModuleTestPeer::m_display_points(dm).store(module_points);
            CDataModuleTestPeer::m_current_max_speed(dm).store(module_speed);
        }
    };

    CPlxDocument& m_doc;
    std::unique_ptr<CAcquisitionSettings> m_settings;
    ShownWindow m_window;
};

struct MemoryBlocksDocument
{
    explicit MemoryBlocksDocument(const std::vector<MemoryBlock>& blocks, double speed = 0)
    {
        auto recorder = std::make_unique<DocumentUiRecorder>();
        ui = recorder.get();
        doc.SetUi(std::move(recorder));
        FillMemoryBlocks(doc, blocks, speed);
        ui->busy_periods = 0;
    }
    ~MemoryBlocksDocument()
    {
        doc.GetDisplayWindow().m_block_separator_vector.clear();
        doc.GetDisplayWindow().p_mark_vector = nullptr;
    }
    MemoryBlocksDocument(const MemoryBlocksDocument&) = delete;
    MemoryBlocksDocument& operator=(const MemoryBlocksDocument&) = delete;

    // The window applied as the redraw applies it.
    void Show(double start, double time)
    {
        doc.SetDisplayStart(start);
        ASSERT_EQ(doc.SetDisplayTime(time), 0);
    }

    static double Sample(MemoryBlock::Samples samples, int64_t i) { return MemoryBlockSample(samples, i); }

    CPlxDocument doc;
    DocumentUiRecorder* ui = nullptr;
};

} // namespace zvotest
