// What the two eye-tracking set-up dialogs do alike with their choices and the
// confirmation flag.
#pragma once

class CCompChannelSettings;
class wxChoice;

namespace eye_tracking_setup {

// The item at the stored value truncated to a whole number; nothing selected when that is
// no position of the list.
void SelectStored(wxChoice* choice, double stored);
// param3 flipped: 0 when it was above 0, else 1.
void FlipConfirmation(CCompChannelSettings& entry);

} // namespace eye_tracking_setup
