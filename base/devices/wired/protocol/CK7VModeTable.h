// The channel and mode tables of the K7V bio-amplifier line, as data.
#pragma once

#include "CAfeModeTable.h"

// The six models of the line share one set of rows and differ in their inputs and the
// modes each input offers. Every model number the line does not know gets model 24's
// tables.
class CK7VModeTable
{
public:
    CK7VModeTable() = delete;

    static const AfeChannelTable& ForModel(int model);
};
