#include "platform/system/local_time.h"

#include <QtGlobal>
#include <ctime>

namespace sys {

void readLocalTimeZoneOnce()
{
    // ":/etc/localtime" names the same zone the C library and Qt take when TZ is unset.
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace sys
