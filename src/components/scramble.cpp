/*
 * Turns an access code into chained hexadecimal text under a key and start value kept in the
 * database. loadScrambleSettings reads and checks the pair, creating it on request when neither
 * row exists, and scrambleAccessCode feeds it to ScrambleText. Changing either setting changes the
 * scrambled form of a code, so forms made before would no longer match.
 */
#include "components/scramble.h"

#include "platform/data/connection.h"
#include "platform/data/db_error.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace components {

namespace {

const QString keyName = QStringLiteral("ScrambleKey");
const QString startName = QStringLiteral("ScrambleStart");

QString hexPair(int value, QChar fill)
{
    return QStringLiteral("%1").arg(value, 2, 16, fill).toUpper();
}

bool validKey(const QString &key)
{
    static const QRegularExpression capitals(QStringLiteral("^[A-Z]{13}$"));
    return capitals.match(key).hasMatch();
}

// Both rows go in under one transaction, since loadScrambleSettings seeds only when it finds
// neither; a lone row would make it throw at each later load.
void seed(data::Connection &connection)
{
    QRandomGenerator *random = QRandomGenerator::system();
    QString key;
    for (int i = 0; i < 13; ++i)
        key += QChar(char16_t('A' + random->bounded(26)));
    const int start = 16 + random->bounded(240);
    data::Transaction transaction(connection);
    const QString insert = QStringLiteral(
        "INSERT INTO PASSWORD..tbSignInSettings (SettingName, SettingValue) VALUES (?, ?)");
    connection.execute(insert, {keyName, key});
    connection.execute(insert, {startName, hexPair(start, QLatin1Char('0'))});
    transaction.commit();
}

} // namespace

QString ScrambleText(const QString &mode, const QString &key, const QString &text, int start)
{
    if (mode != QLatin1String("E") || key.isEmpty())
        return QString();
    QString result = hexPair(start, QLatin1Char('0'));
    int previous = start;
    int position = -1;
    // Every byte of the UTF-8 form, so that different texts never scramble alike (a code page
    // would turn every character it lacks into the same "?"). ASCII scrambles as before.
    const QByteArray bytes = text.toUtf8();
    // Each byte is added to the previous output value, reduced modulo 255 and XORed with the next
    // key letter, the key repeating under a longer text. With start 32, first key letter K (75)
    // and text "A": 65 + 32 = 97, 97 XOR 75 = 42, so the result is "202A".
    for (const char c : bytes) {
        int value = (static_cast<unsigned char>(c) + previous) % 255;
        position = (position + 1) % key.size();
        value ^= key.at(position).unicode() & 0xFF;
        // Values below 16 are padded with a blank, not a zero: 10 gives " A".
        result += hexPair(value, QLatin1Char(' '));
        previous = value;
    }
    return result;
}

ScrambleSettings loadScrambleSettings(data::Connection &connection, bool seedWhenMissing)
{
    const QString sql
        = QStringLiteral("SELECT SettingName, SettingValue FROM PASSWORD..tbSignInSettings "
                         "WHERE SettingName IN (?, ?)");
    data::Recordset rows = connection.open(sql, {keyName, startName});
    if (rows.eof() && seedWhenMissing) {
        seed(connection);
        rows = connection.open(sql, {keyName, startName});
    }
    ScrambleSettings settings;
    bool startRead = false;
    for (; !rows.eof(); rows.moveNext()) {
        const QString value = rows.field(1).toString().trimmed();
        if (rows.field(0).toString().compare(keyName, Qt::CaseInsensitive) == 0)
            settings.key = value;
        else
            settings.start = value.size() == 2 ? value.toInt(&startRead, 16) : 0;
    }
    // startRead stays false when the start row is absent, is not two characters long or is not
    // hexadecimal, so those cases end here, as does "0F", which is below 16.
    if (!validKey(settings.key) || !startRead || settings.start < 16)
        throw data::DbError(QStringLiteral("The access-code settings of the sign-in are missing "
                                           "or not valid."));
    return settings;
}

QString scrambleAccessCode(data::Connection &connection, const QString &accessCode)
{
    const ScrambleSettings settings = loadScrambleSettings(connection);
    return ScrambleText(QStringLiteral("E"), settings.key, accessCode, settings.start).trimmed();
}

} // namespace components
