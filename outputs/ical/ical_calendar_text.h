// SPDX-License-Identifier: GPL-2.0-or-later
// The calendar text made with libical.
#pragma once

#include "outputs/calendar_text.h"

namespace orvanta::chart {

class IcalCalendarText final : public CalendarText {
 public:
  std::pair<std::string, std::string> Frame(const std::string& product_id,
                                            const std::string& calendar_name) override;
  std::string Event(const CalendarEvent& event, std::time_t created_utc) override;
};

}  // namespace orvanta::chart
