/*
 * Reads the cells of a sheet's current row and moves that row through a shuffled order. The
 * readers go through CurrentRowCells, so a missing row yields a default instead of an access out
 * of range. The shuffled order and the position in it live in the object, so each random step
 * continues where the last one stopped.
 */
#include "MacroSheetData.h"

#include <wx/intl.h>

#include <cstdlib>
#include <ctime>
#include <random>
#include <utility>

const std::vector<wxString>* MacroSheetData::CurrentRowCells() const
{
    // The row count and the rows are separate public fields, so the index is checked against both.
    if (m_current_row < 0 || m_current_row >= m_row_count || m_current_row >= static_cast<int>(m_rows.size()))
        return nullptr;
    return &m_rows[static_cast<size_t>(m_current_row)];
}

wxString MacroSheetData::GetColValueforCurrentRow(int column) const
{
    const std::vector<wxString>* cells = CurrentRowCells();
    if (!cells || column < 0 || column >= static_cast<int>(cells->size()))
        return wxString();
    return (*cells)[static_cast<size_t>(column)];
}

std::vector<wxString> MacroSheetData::GetCurrentRow() const
{
    const std::vector<wxString>* cells = CurrentRowCells();
    return cells ? *cells : std::vector<wxString>();
}

wxString MacroSheetData::GetColorFromSheet(int column) const
{
    const std::vector<wxString>* cells = CurrentRowCells();
    if (!cells || column < 0 || column >= static_cast<int>(cells->size()))
        return wxT("#FFFFFF");
    return (*cells)[static_cast<size_t>(column)];
}

void MacroSheetData::Shuffle(std::vector<int>& order, unsigned long value)
{
    const unsigned long modulus = 2147483647UL;
    const unsigned long seed = value % modulus;
    // A multiplicative generator cannot leave state 0, so the values 0 and 2147483647, both 0
    // after the modulo, start from 1.
    std::minstd_rand generator(seed == 0 ? 1 : seed);
    const size_t count = order.size();
    // Written as i + 1 < count because count - 1 would wrap around for an empty order.
    for (size_t i = 0; i + 1 < count; ++i) {
        // The draw is an offset from i: with 5 entries and i = 1 it is 0 to 3, which reaches
        // positions 1 to 4.
        std::uniform_int_distribution<size_t> draw(0, count - 1 - i);
        const size_t j = draw(generator);
        if (j != 0)
            std::swap(order[i], order[i + j]);
    }
}

// The C library's generator is seeded with the time, and its first value seeds the
// shuffle; the runner's other random choices continue from that seed.
void MacroSheetData::ShuffleRandomOrder()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Shuffle(m_random_order, static_cast<unsigned long>(std::rand()));
}

void MacroSheetData::GetRandomRowWithoutDuplicates()
{
    // The order is built from the row count on first use and then kept; a changed count takes
    // effect only after m_random_order is emptied.
    if (m_random_order.empty()) {
        for (int row = 0; row < m_row_count; ++row)
            m_random_order.push_back(row);
        ShuffleRandomOrder();
        // The increment below turns -1 into 0, the first entry of the new order.
        m_random_position = -1;
        if (m_random_order.empty())
            return;
    }
    ++m_random_position;
    // Repeats are excluded within one round only: the first row of a new round can be the last of
    // the old one.
    if (m_random_position >= static_cast<int>(m_random_order.size())) {
        ShuffleRandomOrder();
        m_random_position = 0;
    }
    m_current_row = m_random_order[static_cast<size_t>(m_random_position)];
}

void MacroSheetData::GetTextDisplayInfo(TextDisplayInfo& info) const
{
    info.m_text.clear();
    const std::vector<wxString>* cells = CurrentRowCells();
    if (!cells || cells->size() < 6)
        return;
    info.m_text = (*cells)[0];
    long size = 0;
    const wxString size_cell = (*cells)[1].Strip(wxString::both);
    size_t digits = 0;
    // Only a leading sign and digits are read, since ToLong rejects trailing text: "24pt" gives
    // 24, while "abc" leaves nothing to convert and gives 0.
    while (digits < size_cell.length() &&
           (wxIsdigit(size_cell[digits]) || (digits == 0 && (size_cell[0] == '-' || size_cell[0] == '+'))))
        ++digits;
    if (!size_cell.Left(digits).ToLong(&size))
        size = 0;
    info.m_point_size = static_cast<double>(size);
    const wxString style = (*cells)[2].Lower();
    info.m_weight = style.Contains(_("bold")) ? TextDisplayInfo::WEIGHT_BOLD : TextDisplayInfo::WEIGHT_NORMAL;
    info.m_flags = style.Contains(_("italic")) ? TextDisplayInfo::FLAG_ITALIC : 0;
    double angle = 0;
    // ToCDouble expects a decimal point whatever the locale; a cell that is no number leaves the
    // caller's angle unchanged.
    if ((*cells)[3].ToCDouble(&angle))
        info.m_angle = angle;
    info.m_text_colour = (*cells)[4];
    info.m_background_colour = (*cells)[5];
}
