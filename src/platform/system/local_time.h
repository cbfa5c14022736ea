#pragma once

namespace sys {

// Has the C library read the workstation's time zone once instead of on every conversion of a
// local date and time: without a TZ setting it looks the zone file up again each time, which
// dominates filling a window of dates. A TZ the user set is kept. Call before any thread starts.
void readLocalTimeZoneOnce();

} // namespace sys
