// Edits of the stored blocks: rename, delete and cut a block, lower the sampling speed of a
// block or of the file, and crop the file to the span between the cursors.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"

#include "CDisplayChannel.h"
#include "CPlurimondConstants.h"
#include "CZvoMessageHook.h"
#include "CZvoPromptHook.h"
#include "CZvoUiHook.h"

#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace {

// The entries of the Edit Block choice; with one cursor only the first three are offered.
enum EditBlockEntry
{
    EDIT_NAME = 0,
    DELETE_BLOCK = 1,
    DELETE_TO_FIRST = 2,    // keeps from the cursor to the end
    DELETE_FROM_SECOND = 3, // keeps up to the second cursor
    CROP_BETWEEN = 4,       // keeps the span between the cursors
    DELETE_BETWEEN = 5,
};
constexpr int ONE_CURSOR_ENTRIES = 3;
// CBlock::CropData kinds: the entries above use their own numbers.
constexpr int KEEP_FROM_START = 2;
constexpr int KEEP_UP_TO_END = 3;
constexpr int KEEP_SPAN = 4;

// A selection ending within this share of a second after a block's end still lies in it:
// the cursor times come from single-precision display positions.
double BlockEndTolerance(double duration)
{
    return 1e-6 * std::max(1.0, duration);
}

void LogPlaceCursors()
{
    wxLogMessage("%s", _("Please position the cursors properly."));
}

// The speeds of the speed table below `speed`, as texts and values.
void SpeedsBelow(double speed, wxArrayString& texts, std::vector<int>& values)
{
    for (int k = 0; k < CPlurimondConstants::MAX_NUM_SPEEDS; ++k) {
        if (!(CPlurimondConstants::m_speed_combo_values[k] < speed))
            break;
        texts.Add(CPlurimondConstants::m_speed_comboStrings[k]);
        values.push_back(CPlurimondConstants::m_speed_combo_values[k]);
    }
}

} // namespace

// ---- Shared steps ------------------------------------------------------------------------------

bool CDataModule::ReportBlockResult(int code)
{
    if (code == 0)
        return true;
    wxLogError("%s", CPlurimondConstants::GetError(code).Strip(wxString::trailing));
    return false;
}

bool CDataModule::RefuseBlockEdit(int& code)
{
    if (!RefuseWhileWorker(code))
        return false;
    ReportBlockResult(code);
    return true;
}

bool CDataModule::FindEditPlace(EditPlace& place, bool one_cursor_at_display_start)
{
    long c1 = -1;
    long c2 = -1;
    m_display_window.GetCursorPosition(c1, c2);
    if (c1 < 0) {
        LogPlaceCursors();
        return false;
    }
    float speed = m_display_window.m_current_display_speed;
    if (!(speed > 0))
        speed = DisplaySpeed();
    const double start = m_display_start_time.load(std::memory_order_acquire);
    place.cursors = c2 >= 0 ? 2 : 1;
    place.span = c2 >= 0 ? static_cast<double>(static_cast<float>(c2 - c1) / speed) : 0.0;
    double t = start + static_cast<double>(static_cast<float>(c1) / speed);
    if (place.cursors == 1 && one_cursor_at_display_start)
        t = start;
    const TimelinePoint point = PointAt(t);
    if (point.block == m_block_list.end()) {
        LogPlaceCursors();
        return false;
    }
    place.block = point.block;
    place.position = static_cast<int>(std::distance(m_block_list.begin(), point.block));
    place.in_block = point.in_block;
    const double duration = BlockDuration(**place.block);
    if (place.cursors == 2 && place.in_block + place.span > duration + BlockEndTolerance(duration)) {
        wxLogMessage("%s", _("Selection across multiple Blocks."));
        return false;
    }
    return true;
}

int CDataModule::CropBlock(COnlineBlock& block, int kind, double start, double time, const wxString& suffix)
{
    block.ResetPointers();
    return block.CropData(m_progress, kind, start, time, suffix);
}

void CDataModule::FinishBlockEdit()
{
    RenumberBlocks();
    OnDoneReadingFile(DoneReading::BLOCKS_EDITED);
}

// The block being set up is the list's last; only the blocks before it count.
wxString CDataModule::UnusedBlockFolder(int from) const
{
    const auto kept_end = m_block_list.empty() ? m_block_list.end() : std::prev(m_block_list.end());
    for (int k = std::max(from, 0);; ++k) {
        const wxString folder = m_current_file_folder + wxFILE_SEP_PATH + wxString::Format("blk%d", k);
        const bool used =
            std::any_of(m_block_list.begin(), kept_end, [&folder](const std::unique_ptr<COnlineBlock>& block) {
                return block->m_block_folder == folder;
            });
        if (!used)
            return folder;
    }
}

// ---- Edit Block --------------------------------------------------------------------------------

int CDataModule::EditBlock()
{
    int refused = 0;
    if (RefuseBlockEdit(refused))
        return refused;
    EditPlace place;
    if (!FindEditPlace(place, false))
        return 0;
    wxArrayString choices;
    choices.Add(_("Edit Block Name"));
    choices.Add(_("Delete All Data in Block"));
    choices.Add(_("Delete To First Cursor"));
    if (place.cursors == 2) {
        choices.Add(_("Delete From Second Cursor"));
        choices.Add(_("Crop data between Cursors"));
        choices.Add(_("Delete data between Cursors"));
    }
    const int choice =
        CZvoPromptHook::GetSingleChoice(_("Choose the operation you would like to perform"), _("Edit Block"), choices);
    if (choice < 0 || (place.cursors < 2 && choice >= ONE_CURSOR_ENTRIES))
        return 0;
    CZvoUiHook::BusyCursor busy;
    if (EditBlockChoice(choice, place))
        FinishBlockEdit();
    return 0;
}

bool CDataModule::EditBlockChoice(int choice, EditPlace& place)
{
    COnlineBlock& block = **place.block;
    const wxString name = block.GetBlockName();
    switch (choice) {
    case EDIT_NAME: {
        wxString title = name;
        if (!CZvoPromptHook::GetTextEntry(_("Please enter the new title"), _("Edit Block Name Dialog"), title))
            return false;
        block.m_acq_settings.m_sweep_title = title;
        return true;
    }
    case DELETE_BLOCK:
        if (CZvoMessageHook::ShowMessage(_("Are you sure you want to delete all data in Block?"), _("Delete Block"),
                                         wxYES_NO | wxCANCEL | wxICON_QUESTION) != wxYES)
            return false;
        WriteAuditData(0, _("Delete All Data in Block") + name);
        RemoveBlockAt(place.position);
        return true;
    case DELETE_TO_FIRST:
    case DELETE_FROM_SECOND:
    case CROP_BETWEEN: {
        const int64_t before = block.m_acq_settings.m_num_points;
        const int kind =
            choice == DELETE_TO_FIRST ? KEEP_FROM_START : (choice == CROP_BETWEEN ? KEEP_SPAN : KEEP_UP_TO_END);
        const bool done = ReportBlockResult(CropBlock(block, kind, place.in_block, place.span, wxT("_c")));
        if (done)
            WriteAuditData(0, _("Crop data between cursors in Block") + name);
        return done || block.m_acq_settings.m_num_points != before;
    }
    case DELETE_BETWEEN:
        return DeleteBetweenCursors(place);
    default:
        return false;
    }
}

// The block is split in two around the span between the cursors. The part after the second
// cursor is cut from a copy first: when that fails the block is as it was and the copy goes.
bool CDataModule::DeleteBetweenCursors(EditPlace& place)
{
    COnlineBlock& block = **place.block;
    auto second = std::make_unique<COnlineBlock>(block);
    second->CopyBlockData(block);
    const wxString second_name = second->GetBlockName();
    if (!ReportBlockResult(CropBlock(*second, KEEP_FROM_START, place.in_block + place.span, -1, wxT("_b"))))
        return false;
    const int64_t before = block.m_acq_settings.m_num_points;
    const bool done = ReportBlockResult(CropBlock(block, KEEP_UP_TO_END, 0, place.in_block, wxT("_a")));
    // A first part whose samples were cut although one of its files failed keeps the second
    // part beside it, so that nothing after the second cursor is lost.
    if (!done && block.m_acq_settings.m_num_points == before)
        return false;
    m_block_list.insert(std::next(place.block), std::move(second));
    InsertedBlockAt(place.position + 1);
    if (done)
        WriteAuditData(0, _("Delete data between cursors in Block") + second_name);
    return true;
}

// ---- Down-sample -------------------------------------------------------------------------------

bool CDataModule::DownSampleOne(COnlineBlock& block, int speed, const wxString& speed_text)
{
    const double old_speed = block.m_acq_settings.m_speed;
    if (!(old_speed > speed))
        return false;
    const wxString name = block.GetBlockName();
    const int code = block.DownSample(static_cast<float>(speed), m_progress);
    const bool changed = block.m_acq_settings.m_speed != old_speed;
    if (ReportBlockResult(code) && changed)
        WriteAuditData(0, _("Downsample Block") + name + _(" to ") + speed_text);
    return changed;
}

int CDataModule::DownSampleBlock()
{
    int refused = 0;
    if (RefuseBlockEdit(refused))
        return refused;
    if (!(m_total_recorded_time.load(std::memory_order_acquire) > 0)) {
        CZvoMessageHook::ShowMessage(_("No Data has been recorded"), _("DownSample Block"), wxOK);
        return 0;
    }
    const int answer = CZvoMessageHook::ShowMessage(
        _("Press Yes to downsample complete file.\n Press No to downsample the current block."), _("Downsample File"),
        wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer != wxYES && answer != wxNO)
        return 0;

    wxArrayString texts;
    std::vector<int> values;
    if (answer == wxNO) {
        EditPlace place;
        if (!FindEditPlace(place, true))
            return 0;
        SpeedsBelow((*place.block)->m_acq_settings.m_speed, texts, values);
        const int chosen =
            CZvoPromptHook::GetSingleChoice(_("Choose the new Sampling Speed"), _("DownSample Block"), texts);
        if (chosen < 0)
            return 0;
        CZvoUiHook::BusyCursor busy;
        if (DownSampleOne(**place.block, values[static_cast<size_t>(chosen)], texts[static_cast<size_t>(chosen)]))
            FinishBlockEdit();
        return 0;
    }

    SpeedsBelow(m_acquisition_settings.m_speed, texts, values);
    const int chosen =
        CZvoPromptHook::GetSingleChoice(_("Choose the new Sampling Speed"), _("DownSample Block"), texts);
    if (chosen < 0)
        return 0;
    CZvoUiHook::BusyCursor busy;
    const int speed = values[static_cast<size_t>(chosen)];
    // Blocks at or below the chosen speed keep their samples as they are.
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list)
        DownSampleOne(*block, speed, texts[static_cast<size_t>(chosen)]);
    m_acquisition_settings.m_speed = speed;
    FinishBlockEdit();
    return 0;
}

// ---- Crop the file -----------------------------------------------------------------------------

// The blocks before the one holding the earlier cursor and after the one holding the later
// cursor go; the two blocks at the ends are cut. The cuts come first: when one fails, no
// block has been removed.
int CDataModule::CropData()
{
    int refused = 0;
    if (RefuseBlockEdit(refused))
        return refused;
    long c1 = -1;
    long c2 = -1;
    m_display_window.GetCursorPosition(c1, c2);
    if (c1 < 0 || c2 < 0) {
        LogPlaceCursors();
        return 0;
    }
    float speed = m_display_window.m_current_display_speed;
    if (!(speed > 0))
        speed = DisplaySpeed();
    double t =
        m_display_start_time.load(std::memory_order_acquire) + static_cast<double>(static_cast<float>(c1) / speed);
    const double u = static_cast<float>(c2 - c1) / speed;

    // The first block kept and the time within it; a crop that would keep nothing changes
    // nothing.
    int first = 0;
    BlockIterator first_block = m_block_list.begin();
    while (first_block != m_block_list.end() && t >= BlockDuration(**first_block)) {
        t -= BlockDuration(**first_block);
        ++first_block;
        ++first;
    }
    if (first_block == m_block_list.end() || !(u > 0)) {
        LogPlaceCursors();
        return 0;
    }
    CZvoUiHook::BusyCursor busy;
    bool changed = false;
    const auto cut = [&](COnlineBlock& block, int kind, double from, double time) {
        const wxString name = block.GetBlockName();
        const int64_t before = block.m_acq_settings.m_num_points;
        const bool done = ReportBlockResult(CropBlock(block, kind, from, time, wxT("_c")));
        changed = changed || done || block.m_acq_settings.m_num_points != before;
        if (done)
            WriteAuditData(0, _("Crop data between cursors in Block") + name);
        return done;
    };

    ShowStatus(_("Deleting Data Before First Cursor"));
    const double first_duration = BlockDuration(**first_block);
    bool done = true;
    if (t > 0 || t + u < first_duration - BlockEndTolerance(first_duration))
        done = cut(**first_block, KEEP_SPAN, t, u);
    // The block that holds the later cursor, and the time within it.
    int last = first;
    BlockIterator last_block = first_block;
    double a = BlockDuration(**first_block);
    while (done && u > a + BlockEndTolerance(a) && std::next(last_block) != m_block_list.end()) {
        ++last_block;
        ++last;
        const double d = BlockDuration(**last_block);
        if (u <= a + d + BlockEndTolerance(d)) {
            ShowStatus(_("Deleting Data After Second Cursor"));
            if (u - a < d - BlockEndTolerance(d))
                done = cut(**last_block, KEEP_UP_TO_END, 0, u - a);
            break;
        }
        a += d;
    }
    if (!done) {
        if (changed)
            FinishBlockEdit();
        return 0;
    }

    int count = 0;
    const auto remove = [&](int position, const wxString& format) {
        ++count;
        ShowStatus(wxString::Format(format, count));
        WriteAuditData(0, _("Delete All Data in Block") + (*std::next(m_block_list.begin(), position))->GetBlockName());
        RemoveBlockAt(position);
        changed = true;
    };
    for (int k = 0; k < first; ++k)
        remove(0, _("Deleting Data Before First Cursor: Deleting Block# %d"));
    const int kept = last - first + 1;
    while (static_cast<int>(m_block_list.size()) > kept)
        remove(kept, _("Deleting Data After Second Cursor: Deleting Block# %d"));
    ShowStatus(_("Loading Cropped Data"));
    if (changed)
        FinishBlockEdit();
    return 0;
}
