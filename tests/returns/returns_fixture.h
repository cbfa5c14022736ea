#pragma once

// The return window over a small ward: A001 (H001, room DR-1 of the Delivery Room, doctor D001)
// was issued 4 OXYTOCIN (20001, unit 10.00) and 2 CEFAZOLIN (20002, unit 25.00) on slip C10D
// and 6 GAUZE (21001, unit 5.00) on slip C20D; V002B (H002) was issued nothing. The credit memo
// counter stands at CM0001; a fixed server clock. The window loads for A001 in medicine mode.

#include "returns/frmReturn.h"
#include "support/test_bases.h"

#include <QString>
#include <functional>

class ReturnsTest : public testsupport::WindowTest
{
protected:
    void SetUp() override;

    // Loads the window (without showing it) for the admission in the mode.
    returns::frmReturn &open(const QString &patientId = QStringLiteral("A001"),
                             bool supplies = false);
    // Stands in for the issued list: picks `code` of `slip`, or nothing when `code` is empty.
    void pickIssued(const QString &code, const QString &slip = QString(), double issued = 0);
    // Types into the box of the current cell and presses Enter.
    void enter(const QString &text);
    // Picks an issued item into line `line` and enters the quantity returned.
    void entry(int line, const QString &code, const QString &slip, double issued,
               const QString &quantity);
    // Stands in for the user-validation dialog: `user` validated ("" refused), with remarks,
    // after `meanwhile` (what another workstation does while the dialog is open).
    void validateAs(const QString &user, const QString &remarks = QString(),
                    const std::function<void()> &meanwhile = {});
    void issue(const QString &idNum, const QString &slip, const QString &item,
               const QString &location, double quantity, double amount);
    // One unit of OXYTOCIN (20001) on slip C10D of A001 went back earlier (credit memo CM0000).
    void oneOxytocinReturnedEarlier();
    QString at(int line, int col) const;
    QVariant value(const QString &sql, const data::Params &params = {});
    QString counter();
    void failOn(const QString &database, const QString &table, const QString &event);

    returns::frmReturn *w = nullptr;
};
