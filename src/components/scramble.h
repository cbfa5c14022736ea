#pragma once

#include <QString>

namespace data {
class Connection;
}

namespace components {

// The program's own scrambling of an access code before it is checked in the database. Mode "E"
// scrambles; no other mode is offered (the result is empty), so nothing here turns a scrambled
// code back. `start` is the start value (two hexadecimal digits: 16 to 255), `key` the key text.
// The text is taken as its UTF-8 bytes, two characters of result a byte: a character outside
// ASCII gives two to four pairs, so different texts always scramble differently.
QString ScrambleText(const QString &mode, const QString &key, const QString &text, int start);

// The key text (13 capital letters) and start value, read from PASSWORD..tbSignInSettings.
struct ScrambleSettings
{
    QString key;
    int start = 0;
};

// Reads the settings; when `seedWhenMissing` is set and they are missing, stores fresh random
// ones first (the first start of an embedded database). Throws data::DbError when they are
// missing or malformed.
ScrambleSettings loadScrambleSettings(data::Connection &connection, bool seedWhenMissing = false);

// The form of an access code sent to Station..sp_Check_User_Department_Access: ScrambleText
// with mode "E" and the database's settings, trimmed.
QString scrambleAccessCode(data::Connection &connection, const QString &accessCode);

} // namespace components
