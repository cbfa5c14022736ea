#pragma once

#include "components/component.h"

namespace components::KeyAssistLib {

// The keystroke filter: typed character codes in, the code to deliver out.
class KeyPress : public Component
{
public:
    // Letters upper-cased (also accented Latin-1 letters), every other code unchanged.
    int AllUppers(int keyAscii) const;
    // True for the digit keys "0" to "9".
    bool IsNumber(int keyAscii) const;
};

} // namespace components::KeyAssistLib
