/*
 * Defines the feed's destructor, which leaves the followed record alone.
 */
#include "CZvoOnlineResultFeed.h"

CZvoOnlineResultFeed::~CZvoOnlineResultFeed() = default;
