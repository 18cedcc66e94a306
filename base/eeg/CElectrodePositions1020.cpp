/*
 * Keeps a constant table of electrode names with head positions and hands out pointers to its rows
 * by index.
 */
#include "CElectrodePositions1020.h"

namespace {

// The row order is the index callers use: index 3 is F3. A surplus row fails to compile; a missing
// one would leave a last entry with a null name.
const CElectrodePositions1020::Entry ENTRIES[CElectrodePositions1020::COUNT] = {
    {"Fp1", 0.9511f, 0.309f, 0.0001f},   {"Fp2", 0.9511f, -0.3091f, 0.0f},
    {"F7", 0.5878f, 0.809f, 0.0f},       {"F3", 0.6726f, 0.5399f, 0.5043f},
    {"Fz", 0.7067f, 0.0f, 0.7067f},      {"F4", 0.6726f, -0.5399f, 0.5043f},
    {"F8", 0.5878f, -0.809f, 0.0f},      {"T3", 0.0f, 1.0f, 0.0f},
    {"C3", 0.0001f, 0.7066f, 0.7066f},   {"Cz", 0.0002f, 0.0f, 1.0f},
    {"C4", 0.0001f, -0.7066f, 0.7066f},  {"T4", 0.0f, -1.0f, 0.0f},
    {"T5", -0.5878f, 0.809f, -0.0001f},  {"P3", -0.6724f, 0.5401f, 0.5045f},
    {"Pz", -0.7063f, 0.0f, 0.7065f},     {"P4", -0.6724f, -0.5401f, 0.5045f},
    {"T6", -0.5878f, -0.809f, -0.0001f}, {"O1", -0.9511f, 0.309f, 0.0f},
    {"O2", -0.9511f, -0.309f, 0.0f},     {"Oz", -1.0f, 0.0f, 0.0f},
};

} // namespace

const CElectrodePositions1020::Entry* CElectrodePositions1020::At(size_t index)
{
    // A negative int converts to a huge size_t and so gives null too.
    return index < COUNT ? &ENTRIES[index] : nullptr;
}
