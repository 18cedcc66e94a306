/*
 * Defines the one shared category string, which starts out empty.
 */
#include "wbPropertyCategory.h"

wxString wbPropertyCategory::sm_category;
