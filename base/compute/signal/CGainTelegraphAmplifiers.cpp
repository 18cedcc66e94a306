/*
 * Lists amplifier makers and their models by position. A channel's definition holds these
 * positions and the gain-telegraph tables are looked up by the same ones, so reordering or
 * inserting entries would make an existing definition name another amplifier; a new model belongs
 * at the end of its list, together with its table.
 */
#include "CGainTelegraphAmplifiers.h"

#include <iterator>

const char* const CGainTelegraphAmplifiers::MAKER_NAMES[NUM_MAKERS] = {"Warner", "Dagan", "Misc"};

const char* const CGainTelegraphAmplifiers::GT_Warner_Amps[9] = {"PC501",  "PC505",  "BC525C", "BC525D", "OC725",
                                                                 "OC725A", "OC725B", "OC725C", "LPF8"};

const char* const CGainTelegraphAmplifiers::GT_Dagan_Amps[16] = {
    "PC-ONE x100", "PC-ONE x10", "PC-ONE x1",  "PC-ONE x0.1", "3900A x 1", "3900A x 0.1", "CHEM-CLAMP", "TEV_200A",
    "CA-1B x0.05", "CA-1B x0.1", "CA-1B x0.5", "CA-1B x 1",   "CA-1B x 5", "CA-1B x 10",  "CA-1B x 50", "CA-1B x 100"};

const char* const CGainTelegraphAmplifiers::GT_Misc_Amps[1] = {"TEV_200"};

const char* const* CGainTelegraphAmplifiers::Models(int maker, size_t& count)
{
    switch (maker) {
    case 0:
        count = std::size(GT_Warner_Amps);
        return GT_Warner_Amps;
    case 1:
        count = std::size(GT_Dagan_Amps);
        return GT_Dagan_Amps;
    // Any other maker, negative ones included, gets the Misc list, whereas the gain-telegraph
    // lookup has no table for makers outside 0 to 2.
    default:
        count = std::size(GT_Misc_Amps);
        return GT_Misc_Amps;
    }
}
