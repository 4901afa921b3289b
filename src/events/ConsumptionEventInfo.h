#pragma once
#include "events/EventInfo.h"

// The empty consumption event (kind 2): no document, no package daily rewards.
class ConsumptionEventInfo : public EventInfo {};
