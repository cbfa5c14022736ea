#pragma once

// The Receivable Update over a small ward whose mothers have left: A001 (H001, discharged, room
// DR-1 class B, not invoiced), A002 (H002, billed), A003 (H003, invoiced), the visit V004B (H004,
// discharged) and A005 (H005, discharged, cash basis). Departments MS (supplies at CSR), OX and
// DR; the counter row at 57; a fixed server clock. The window opens through showReceivable.

#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "support/test_bases.h"

#include <QString>

class ReceivableTest : public testsupport::WindowTest
{
protected:
    void SetUp() override;

    receivables::frmRecievable &open();
    // Drives the search dialog when "Search Patient" shows it: `type` 0 in-patients / 1 out,
    // the admission number typed and Enter, then the row picked.
    void searchAndPick(const QString &idNum, int type = 0);
    void pickPatient(const QString &idNum, int type = 0);
    // Stands in for the user-validation dialog: `user` validated ("" refused).
    void validateAs(const QString &user);

    void writeRow(int row, const QStringList &cells);
    QString at(int row, int col) const;
    QVariant value(const QString &sql, const data::Params &params = {});
    int counter();
    // Every statement of `event` on the table fails from now on.
    void failOn(const QString &database, const QString &table, const QString &event);
    void hospitalSetting(const char *column, const QVariant &value);

    receivables::frmRecievable *w = nullptr;
};
