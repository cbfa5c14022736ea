#pragma once

// Station users with access codes and rights over the core state fixture, for the tests of
// the rights check, the rights editor and the validation dialogs.

#include "components/scramble.h"
#include "core_state_fixture.h"
#include "database/procedures/components_sign_in.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/script_failure_gtest.h"
#include "platform/widgets/window_model.h"

#include <QVariantMap>

class AccessTest : public CoreStateTest
{
protected:
    void SetUp() override
    {
        CoreStateTest::SetUp();
        core::app().StationCode = QStringLiteral("DR");
        core::app().StationDescription = QStringLiteral("Delivery Room");
        components::loadScrambleSettings(fixture.connection(), true);
        // A small work factor, so a check's renewal of the one-iteration hashes below stays
        // quick (the process guard puts the program's back).
        database::setHashIterationsFloorForTests(1000);
    }

    // A user of `department` with an access code (hashed as the store keeps it, with one
    // iteration so tests stay fast) and, unless Null, a rights text.
    void addUser(const QString &id, const QString &last, const QString &first,
                 const QString &middle, const QString &accessCode,
                 const QVariant &rights = QVariant(),
                 const QString &department = QStringLiteral("82"))
    {
        fixture.insert(QStringLiteral("PASSWORD..tbPasswordMain"),
                       {{QStringLiteral("EmployeeID"), id},
                        {QStringLiteral("LastName"), last},
                        {QStringLiteral("FirstName"), first},
                        {QStringLiteral("MiddleName"), middle},
                        {QStringLiteral("Position"), QStringLiteral("NURSE")},
                        {QStringLiteral("OriginalDepartment"), department},
                        {QStringLiteral("Status"), QStringLiteral("A")}});
        const QByteArray salt("0123456789abcdef");
        const QString scrambled = components::scrambleAccessCode(fixture.connection(), accessCode);
        fixture.insert(
            QStringLiteral("PASSWORD..tbPasswordHash"),
            {{QStringLiteral("EmployeeID"), id},
             {QStringLiteral("Salt"), QString::fromLatin1(salt.toHex())},
             {QStringLiteral("Iterations"), 1},
             {QStringLiteral("Hash"),
              QString::fromLatin1(database::pbkdf2Sha256(scrambled.toUtf8(), salt, 1).toHex())}});
        if (rights.isValid())
            setRights(id, rights);
    }

    void setRights(const QString &id, const QVariant &rights)
    {
        fixture.connection().execute(
            QStringLiteral("DELETE FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {id});
        fixture.insert(
            QStringLiteral("STATION..tbNurseUserRights"),
            {{QStringLiteral("EmployeeID"), id}, {QStringLiteral("EmployeeRights"), rights}});
    }

    QVariant storedRights(const QString &id)
    {
        data::Recordset rs = fixture.connection().open(
            QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights "
                           "WHERE EmployeeID = ?"),
            {id});
        return rs.eof() ? QVariant(QStringLiteral("<no row>")) : rs.field(0);
    }

    void signIn(const QString &id) { core::app().User.EmployeeCode = id; }

    static QString refusalText()
    {
        return QStringLiteral("Unauthorized User for this department(DR-Delivery Room)");
    }
};
