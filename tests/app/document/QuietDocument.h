// A document that shows nothing: its prompts and messages go to a recorder. For the
// probe programs that write and read data files.
#pragma once

#include "CPlxDocument.h"
#include "DocumentUiRecorder.h"

#include <memory>

namespace zvotest {

inline CPlxDocument& QuietDocument(CPlxDocument& doc)
{
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    return doc;
}

} // namespace zvotest
