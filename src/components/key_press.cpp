#include "components/key_press.h"

#include <QChar>

namespace components::KeyAssistLib {

int KeyPress::AllUppers(int keyAscii) const
{
    if (keyAscii <= 0 || keyAscii > 0xFFFF)
        return keyAscii;
    const QChar c(static_cast<char16_t>(keyAscii));
    if (!c.isLetter())
        return keyAscii;
    const QChar upper = c.toUpper();
    // A letter whose capital lies outside the 16-bit range stays as typed.
    return upper.unicode() ? upper.unicode() : keyAscii;
}

bool KeyPress::IsNumber(int keyAscii) const
{
    return keyAscii >= '0' && keyAscii <= '9';
}

} // namespace components::KeyAssistLib
