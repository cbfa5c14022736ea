#pragma once

// Post Charges over a small hospital: the delivery-room admission A001 of patient H001 (room
// DR-1, class B), departments MS (supplies at CSR, central supply), PH (medicines at PHA,
// revenue group P), OX (oxygen), DR, MD (a fee department) and XX (listed, not catalogued),
// stock items and the drug components. The window is opened through the workspace's
// showCharge seam.

#include "charges/frmCharge.h"
#include "support/test_bases.h"

#include <QString>

namespace widgets {
class FlexGrid;
}

class ChargeTest : public testsupport::WindowTest
{
protected:
    void SetUp() override;

    // The admission's header as the workspace hands it over, and the opening through the seam.
    static workspace::ChargeWindowSetup setupFor(const QString &idNum, const QString &hospNum,
                                                 const QString &patient);
    charges::frmCharge &open(const QString &idNum = QStringLiteral("A001"),
                             const QString &hospNum = QStringLiteral("H001"));

    // A stock item at a location: catalogue row and stock on hand.
    void stockItem(const QString &location, const QString &id, const QString &name, double priceIn,
                   double onHand, const QVariantMap &more = {});

    // Rows the test writes directly (columns from 1 on).
    void writeRow(int row, const QStringList &cells);
    QString at(int row, int col) const;
    // Puts the box on a cell as a click does.
    void go(int row, int col);
    // Types into the box (replacing its text) and presses Enter.
    void enter(const QString &text);
    void key(Qt::Key k);
    // Types `quantity` over an item without a unit price: the one box says the price is missing,
    // and the keyboard stays on the quantity.
    void expectQuantityRefusedForMissingPrice(const QString &quantity);

    charges::frmCharge *w = nullptr;
};
