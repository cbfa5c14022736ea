// The drug component's members for returns: issued and returned quantities, the credit memo
// counters, the credit line of a return and the list of posted lines.
#include "components/column_limits.h"
#include "components/counter_refusal.h"
#include "components/drug_item.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/field_position.h"
#include "platform/values/value_rules.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace components::DrugItemLib {

// These two are defined in drug_item.cpp and are not in the header, so their parameters must be
// kept the same in both files.
data::Connection &connectionOf(const Component &component); // drug_item.cpp
void refuseBelowIssued(data::Connection &db, const QString &idNum, const QString &item,
                       const QString &slip, const QString &location, double quantity);

namespace {

// Stock-card kinds: "" issue, "D" revoke, "C" return.
QString kindText(const QString &transType)
{
    // Every kind other than "C" and "D" reads as an issue, the empty one included. The text
    // "Returned" is also compared literally in note and listPosted, so a change of its spelling
    // has to be made there too.
    const QString kind = transType.trimmed().toUpper();
    if (kind == u"C")
        return QStringLiteral("Returned");
    if (kind == u"D")
        return QStringLiteral("ADJUSTED");
    return QStringLiteral("ISSUED");
}

QString note(const QString &kind, const QString &slip, const QString &memo, const QString &remarks)
{
    // The kind must not be empty, as its first letter is taken; kindText always gives a text.
    // "ADJUSTED" becomes "Adjusted on charge slip 123". The memo and the slip are filled in by one
    // arg call, so a percent sign inside the memo is not taken for a place to fill.
    QString text = kind == u"Returned"
        ? QStringLiteral("Returned under credit memo %1 from charge slip %2").arg(memo, slip)
        : QStringLiteral("%1 on charge slip %2").arg(kind.at(0) + kind.mid(1).toLower(), slip);
    if (!remarks.trimmed().isEmpty())
        text += QStringLiteral(": ") + remarks.trimmed();
    return text;
}

} // namespace

QString nextCounterText(const QString &number)
{
    const QString text = number.trimmed();
    // Walks back from the end to the first of the trailing digits: for "CM0009" it stops at 2,
    // leaving "CM" as the prefix and "0009" to count up. Digits further left, before a letter,
    // belong to the prefix.
    int start = text.size();
    while (start > 0 && text.at(start - 1).isDigit())
        --start;
    const QString digits = text.mid(start);
    if (digits.isEmpty())
        return text + QLatin1Char('1');
    // Add one to the digit string itself so that no width limit of a number type applies.
    QString next = digits;
    // Adds with a carry from the right: in "0009" the 9 turns to 0 and the carry makes the next 0
    // a 1, giving "0010". The loop ends at the first digit that is not 9.
    int i = next.size() - 1;
    for (; i >= 0; --i) {
        if (next.at(i) != u'9') {
            next[i] = QChar(next.at(i).unicode() + 1);
            break;
        }
        next[i] = u'0';
    }
    // The index falls below 0 only when every digit was a 9, so the carry needs a new place: "99"
    // has become "00" and now reads "100". This is the one case where the text grows.
    if (i < 0)
        next.prepend(QLatin1Char('1'));
    return text.left(start) + next;
}

QString uncreditedReturnsSql(const QString &idNum, const QString &chargeSlip,
                             const QString &itemCode, ReturnedFigure figure)
{
    // The arguments are put into the statement as they are, so they must be column names or "?"
    // and not values. NOT EXISTS keeps a return from counting twice: a record of 5 units counts 5
    // until a "C" line with the same admission, slip, item and memo exists, then 0. Records with
    // status 'R' are left out, and ABS makes the stored sign irrelevant.
    return QStringLiteral(
               "(SELECT ISNULL(SUM(ABS(R.%4)), 0) FROM STATION..tbNurseCommunicationFile R "
               "WHERE R.IDNum = %1 AND R.ReferenceNum = %2 AND R.ItemID = %3 "
               "AND R.Remarks = 'RETURNED' AND ISNULL(R.RecordStatus, '') <> 'R' "
               "AND NOT EXISTS (SELECT 1 FROM INVENTORY..tbInvStockCard K WHERE K.IDNum = R.IDNum "
               "AND K.RefNum = R.ReferenceNum AND K.ItemID = R.ItemID "
               "AND K.CreditMemoNum = R.RequestNum AND K.TransType = 'C'))")
        .arg(idNum, chargeSlip, itemCode,
             figure == ReturnedFigure::Amount ? QStringLiteral("Amount")
                                              : QStringLiteral("Quantity"));
}

QString SlipCounters::current(const QString &column)
{
    // The column name becomes part of the statement text, so it has to be a fixed name, as the two
    // callers below pass. The counters share the single row with CounterID 1.
    const data::Recordset row = connectionOf(m_owner).open(
        QStringLiteral("SELECT %1 FROM INVENTORY..tbInvSlipCounter WHERE CounterID = 1")
            .arg(column));
    return row.eof() ? QString() : row.text(column).trimmed();
}

QString SlipCounters::CurrentCreditMemo()
{
    return current(QStringLiteral("CreditMemo"));
}

QString SlipCounters::CurrentAdjustmentSlip()
{
    return current(QStringLiteral("AdjustmentSlip"));
}

QString creditMemoCounterUnusableText(const QVariant &stored)
{
    return counterRefusalText(
        QStringLiteral("credit memo counter"), stored,
        QStringLiteral("which does not end in digits, so no credit memo number can be drawn from "
                       "it."),
        QStringLiteral("Nothing was posted."), QStringLiteral("credit memo counter"));
}

int CreditMemoNumberSize()
{
    // The number is written to both columns, so the narrower one sets the limit: sizes of 10 and 8
    // would allow 8 characters.
    return std::min(columnSize(QStringLiteral("INVENTORY..tbInvSlipCounter.CreditMemo")),
                    columnSize(QStringLiteral("INVENTORY..tbInvCMPrint.CreditMemoNum")));
}

QString creditMemoCounterFullText(const QVariant &stored)
{
    // The message shows the number that would come next, because the stored one may still fit and
    // would not explain the refusal.
    return counterRefusalText(
        QStringLiteral("credit memo counter"), stored,
        QStringLiteral("whose next number, \"%1\", would have more than the %2 characters a credit "
                       "memo number can have, so no credit memo number can be drawn from it.")
            .arg(nextCounterText(stored.toString()))
            .arg(CreditMemoNumberSize()),
        QStringLiteral("Nothing was posted."), QStringLiteral("credit memo counter"));
}

// The counter as a number can be drawn from it: read as stored (a prefix before the digits
// stays), refused without trailing digits, and refused when the counter could not hold the
// number after it: the post would leave it there, and every later return would fail.
QString SlipCounters::usableCreditMemo()
{
    // Read here and not through current(), which turns a missing row into an empty text: a missing
    // row and an unusable value are refused with different exceptions, and the refusal is given
    // the value as stored.
    const data::Recordset row = connectionOf(m_owner).open(
        QStringLiteral("SELECT CreditMemo FROM INVENTORY..tbInvSlipCounter WHERE CounterID = 1"));
    if (row.eof())
        throw data::DbError(QStringLiteral("Credit memo counter not found."));
    const QVariant stored = row.field(0);
    const QString number = stored.toString().trimmed();
    // The test for an empty text must stand before back(), which may not be called on an empty
    // string.
    if (stored.isNull() || number.isEmpty() || !number.back().isDigit())
        throw CounterRefused(creditMemoCounterUnusableText(stored).toStdString());
    // With trailing digits present, the next number is longer only when all of them are 9:
    // "CM0999" goes to "CM1000" at the same length, while "CM9999" needs one character more.
    if (nextCounterText(number).size() > CreditMemoNumberSize())
        throw CounterRefused(creditMemoCounterFullText(stored).toStdString());
    return number;
}

void SlipCounters::RequireCreditMemo()
{
    // Only the exceptions matter here, so the number is dropped. Nothing is reserved: another
    // workstation may draw it meanwhile, which is why DrawCreditMemo reads and checks the counter
    // again.
    usableCreditMemo();
}

void SlipCounters::advanceCreditMemo(const QString &now)
{
    // The number passed in must have gone through usableCreditMemo: nextCounterText would append
    // "1" to a text without trailing digits, and the length is not tested here.
    connectionOf(m_owner).execute(QStringLiteral("UPDATE INVENTORY..tbInvSlipCounter "
                                                 "SET CreditMemo = ? WHERE CounterID = 1"),
                                  {nextCounterText(now)});
}

void SlipCounters::UpdateCreditMemo()
{
    // The read and the write share one transaction, so the number written follows from the number
    // read. A refusal is thrown before the update.
    data::Transaction transaction(connectionOf(m_owner));
    advanceCreditMemo(usableCreditMemo());
    transaction.commit();
}

QString SlipCounters::DrawCreditMemo()
{
    data::Connection &db = connectionOf(m_owner);
    // The transaction takes the write lock before the counter is read.
    data::Transaction transaction(db);
    QString number;
    for (;;) {
        // Every pass reads the counter that the pass before has moved. With the counter at
        // "CM0009" and that number already used, the first pass leaves "CM0010", and the second
        // takes it and leaves "CM0011". The loop cannot run on for ever, since a counter that is
        // full is refused by a throw.
        number = usableCreditMemo();
        // Moved on before the number is tested, so that a used number is already skipped when the
        // loop comes round, and a free one is already passed when the loop ends.
        advanceCreditMemo(number);
        const data::Recordset used
            = db.open(QStringLiteral("SELECT TOP 1 IDNum FROM INVENTORY..tbInvStockCard "
                                     "WHERE CreditMemoNum = ?"),
                      {number});
        if (used.eof())
            break;
    }
    transaction.commit();
    return number;
}

void DrugRecord::readDetails()
{
    // The left joins keep the classification of an item that has no generic, and the other way
    // round; the part not found reads as an empty text.
    const data::Recordset details = connectionOf(m_owner).open(
        QStringLiteral("SELECT ISNULL(G.GenericName, '') AS GenericName, "
                       "ISNULL(P.ClassificationCode, '') AS ClassificationCode, "
                       "ISNULL(C.Classification, '') AS Classification "
                       "FROM INVENTORY..tbInvItemProfile P "
                       "LEFT JOIN INVENTORY..tbInvGeneric G ON G.GenericID = P.GenericID "
                       "LEFT JOIN INVENTORY..tbInvClassification C "
                       "ON C.ClassificationCode = P.ClassificationCode WHERE P.ItemID = ?"),
        {DrugCode});
    // An item found by location may have no profile row; its details then stay empty, as clear()
    // left them, and the look-up still succeeds.
    if (details.eof())
        return;
    GenericName = details.text(QStringLiteral("GenericName"));
    Classification.ClassificationCode = details.text(QStringLiteral("ClassificationCode"));
    Classification.Classification = details.text(QStringLiteral("Classification"));
}

double DrugRecord::QuantityIssued(const QString &idNum, const QString &itemCode)
{
    if (itemCode.trimmed().isEmpty())
        return 0;
    // Revokes are stored negative, so they lower the sum, while credits are left out: 10 issued, 2
    // revoked and 3 returned give 8.
    const data::Recordset issued = connectionOf(m_owner).open(
        QStringLiteral("SELECT ISNULL(SUM(Quantity), 0) FROM INVENTORY..tbInvStockCard "
                       "WHERE IDNum = ? AND ItemID = ? AND ISNULL(TransType, '') <> 'C'"),
        {idNum.trimmed(), itemCode.trimmed()});
    return issued.field(0).toDouble();
}

double DrugRecord::QuantityReturned(const QString &idNum, const QString &chargeSlip,
                                    const QString &itemCode)
{
    const QString id = idNum.trimmed(), slip = chargeSlip.trimmed(), item = itemCode.trimmed();
    // Credits are stored negative and are turned positive before the uncredited units are added: a
    // credit of 2 and an uncredited return of 1 give 3. The values are bound as admission, item,
    // slip for the stock card but as admission, slip, item for the second part, which follows the
    // order of uncreditedReturnsSql.
    const data::Recordset returned = connectionOf(m_owner).open(
        QStringLiteral("SELECT (SELECT ISNULL(SUM(ABS(Quantity)), 0) FROM "
                       "INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = ? AND RefNum = ? "
                       "AND TransType = 'C') + %1")
            .arg(uncreditedReturnsSql(QStringLiteral("?"), QStringLiteral("?"),
                                      QStringLiteral("?"))),
        {id, item, slip, id, slip, item});
    return returned.field(0).toDouble();
}

// Shared with drug_item.cpp: what the slip still holds of the item for the admission, every
// location, less the returns recorded without a credit.
double leftOnSlip(data::Connection &db, const QString &idNum, const QString &chargeSlip,
                  const QString &itemCode)
{
    const QString id = idNum.trimmed(), slip = chargeSlip.trimmed(), item = itemCode.trimmed();
    // The sum takes in every kind of line, so credits are already off it and only the uncredited
    // returns remain to be subtracted: 10 issued, 2 revoked, 3 credited and 1 uncredited leave 4.
    // Leaving the "C" lines out here would let returned units be taken back again. The two parts
    // bind slip and item in opposite order.
    const data::Recordset left = db.open(
        QStringLiteral("SELECT (SELECT ISNULL(SUM(Quantity), 0) FROM INVENTORY..tbInvStockCard "
                       "WHERE IDNum = ? AND ItemID = ? AND RefNum = ?) - %1")
            .arg(uncreditedReturnsSql(QStringLiteral("?"), QStringLiteral("?"),
                                      QStringLiteral("?"))),
        {id, item, slip, id, slip, item});
    return left.field(0).toDouble();
}

double DrugRecord::QuantityLeftOnSlip(const QString &idNum, const QString &chargeSlip,
                                      const QString &itemCode)
{
    // Uses the same function as refuseBelowIssued, so the quantity a caller is shown and the limit
    // a movement is held to come from one calculation.
    return leftOnSlip(connectionOf(m_owner), idNum, chargeSlip, itemCode);
}

void DrugRecord::appendCredit(const StockCardLine &line)
{
    data::Connection &db = connectionOf(m_owner);
    const QDateTime when = values::toDateTime(line.TransDate).value_or(QDateTime());
    const QString idNum = line.IDNum.trimmed();
    const QString item = line.ItemID.trimmed();
    const QString slip = line.RefNum.trimmed();
    // The caller may pass either sign. From here on the figures are positive, and the minus is put
    // on where the stock-card and bill lines are written.
    const double quantity = std::abs(line.Quantity);
    const double amount = std::abs(line.Amount);
    data::Transaction transaction(db);
    // The stock goes back where it was issued from; the credit keeps the issue's package.
    const data::Recordset issue = db.open(
        QStringLiteral("SELECT TOP 1 LocationID, Description, ISNULL(PackageID, '') AS PackageID "
                       "FROM INVENTORY..tbInvStockCard WHERE IDNum = ? AND ItemID = ? AND "
                       "RefNum = ? AND ISNULL(TransType, '') = '' ORDER BY StockCardID"),
        {idNum, item, slip});
    // Without an issue line the location stays empty, and the check below then counts only
    // stock-card lines that have an empty location.
    const QString location = issue.eof() ? QString() : issue.text(QStringLiteral("LocationID"));
    const QString description = issue.eof() ? QString() : issue.text(QStringLiteral("Description"));
    const QString package = issue.eof() ? QString() : issue.text(QStringLiteral("PackageID"));
    // The quantity is handed over negative, as the check expects. It has to run before the insert:
    // for 5 issued and 5 returned it sees 5 - 5 = 0 and passes, but with the credit already
    // written it would see 0 - 5 and refuse. A station record of this same return, written earlier
    // without its credit, would count against it as well.
    refuseBelowIssued(db, idNum, item, slip, location, -quantity);
    const int sequence = db.open(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard "
                                                "WHERE RefNum = ?"),
                                 {slip})
                             .field(0)
                             .toInt()
        + 1;
    // A return may name an item class where other movements name a stock location. Only a class is
    // kept for the ItemClass column; the location written comes from the issue line.
    const QString itemClass = isItemClass(line.LocationID) ? line.LocationID.trimmed() : QString();
    // RefNum keeps the charge slip, with the memo in its own column: the sums by slip find the
    // credit through the first, and uncreditedReturnsSql matches a return record through the
    // second. The kind is the literal 'C', so there is one value fewer than there are columns.
    // LocationType is bound twice, the second time as the RevenueID.
    db.execute(
        QStringLiteral(
            "INSERT INTO INVENTORY..tbInvStockCard (HospNum, IDNum, RefNum, CreditMemoNum, "
            "LocationID, ItemID, Description, Quantity, Amount, TransDate, UserID, DosageID, "
            "RoomID, LocationType, TransType, PatientType, PackageID, SequenceNumber, QtyIssued, "
            "DoctorID, ItemClass, RevenueID, TransKind, EncoderID) VALUES (?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, 'C', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {line.HospNum.trimmed(),
         idNum,
         slip,
         line.CreditMemoNum.trimmed(),
         location,
         item,
         description,
         -quantity,
         -amount,
         when,
         line.UserID,
         line.DosageID,
         line.RoomID,
         line.LocationType,
         line.PatientType,
         package,
         sequence,
         line.QuantityIssued,
         line.Position11.trimmed(),
         itemClass,
         line.LocationType.trimmed(),
         line.Position24.toInt(),
         line.EncoderID.trimmed()});
    const QString bill = idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
        ? QStringLiteral("BILLING..tbBillOPDailyOut")
        : QStringLiteral("BILLING..tbBillDailyBill");
    // On the bill the credit stands under the memo number, unlike the stock-card line, which keeps
    // the slip in RefNum. The revenue code is the line's LocationType and is not looked up by
    // location as for a charge.
    db.execute(QStringLiteral("INSERT INTO %1 (IDNum, HospNum, RefNum, RevenueID, ItemID, "
                              "Quantity, Amount, TransDate, UserID, StationID, Description, "
                              "LocationID, PackageID, DosageID, PatientType, RoomID, TransType) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'C')")
                   .arg(bill),
               {idNum, line.HospNum.trimmed(), line.CreditMemoNum.trimmed(),
                line.LocationType.trimmed(), item, -quantity, -amount, when, line.UserID,
                line.StationID, description, location, package, line.DosageID, line.PatientType,
                line.RoomID});
    // Needs no guard on the stock on hand, since it only adds. The quantity is the positive one,
    // and the location is that of the issue.
    db.execute(QStringLiteral("UPDATE INVENTORY..tbInvLocationStock SET OnHand = OnHand + ? "
                              "WHERE LocationID = ? AND ItemID = ?"),
               {quantity, location, item});
    transaction.commit();
}

data::Recordset DrugRecord::listPosted(const QString &idNum, const QString &itemClass,
                                       bool amountValues)
{
    // The inner join on the profile supplies the class filter, so an item without a profile row is
    // not listed. Master and user are left joins: a line whose item or user is no longer found
    // there still appears, with the user's ID in place of the name. StockCardID settles the order
    // of lines with the same date.
    data::Recordset lines = connectionOf(m_owner).open(
        QStringLiteral(
            "SELECT S.TransDate, S.RefNum, ISNULL(S.CreditMemoNum, '') AS CreditMemoNum, "
            "ISNULL(S.TransType, '') AS TransType, S.UserID, ISNULL(M.DrugName, '') AS DrugName, "
            "S.ItemID, S.Quantity, S.Amount, ISNULL(S.EncoderID, '') AS EncoderID, "
            "ISNULL(M.Description, S.Description) AS Description, S.LocationID, "
            "ISNULL(S.Remarks, '') AS Remarks, "
            "CASE WHEN U.EmployeeID IS NULL THEN S.UserID "
            "ELSE CONCAT(U.LastName, ', ', U.FirstName) END AS UserName "
            "FROM INVENTORY..tbInvStockCard S "
            "JOIN INVENTORY..tbInvItemProfile P ON P.ItemID = S.ItemID "
            "LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = S.ItemID "
            "LEFT JOIN PASSWORD..tbPasswordMain U ON U.EmployeeID = S.UserID "
            "WHERE S.IDNum = ? AND P.ItemClass = ? ORDER BY S.TransDate, S.StockCardID"),
        {idNum.trimmed(), itemClass});
    // The order of these names is the order in which each row's values are appended below; a field
    // added here needs its value at the same place in the row.
    QStringList names = {
        QStringLiteral("TransDate"),   QStringLiteral("RefNum"),     QStringLiteral("IssuedBy"),
        QStringLiteral("DrugName"),    QStringLiteral("ItemID"),     QStringLiteral("Transaction"),
        QStringLiteral("Quantity"),    QStringLiteral("Amount"),     QStringLiteral("Encoder"),
        QStringLiteral("Description"), QStringLiteral("LocationID"), QStringLiteral("ChargeSlip"),
        QStringLiteral("Remarks"),     QStringLiteral("Note")};
    // Has to be the last name, because its value is appended to each row after the fixed fourteen.
    if (amountValues)
        names << QStringLiteral("AmountValue");
    // "#,##0.00": thousands separated by ",", two decimals (a 2,000-line list formats fast).
    static const QLocale amounts(QLocale::English, QLocale::UnitedStates);
    static const QString dateMask = QStringLiteral("mm/dd/yyyy");
    using data::FieldPosition;
    // The positions are taken once from the result's column names, and the loop then reads each
    // row through them.
    const FieldPosition transType(lines, QStringLiteral("TransType"));
    const FieldPosition refNum(lines, QStringLiteral("RefNum"));
    const FieldPosition creditMemo(lines, QStringLiteral("CreditMemoNum"));
    const FieldPosition remarksField(lines, QStringLiteral("Remarks"));
    const FieldPosition transDate(lines, QStringLiteral("TransDate"));
    const FieldPosition encoderId(lines, QStringLiteral("EncoderID"));
    const FieldPosition amountField(lines, QStringLiteral("Amount"));
    const FieldPosition quantity(lines, QStringLiteral("Quantity"));
    const FieldPosition userName(lines, QStringLiteral("UserName"));
    const FieldPosition drugName(lines, QStringLiteral("DrugName"));
    const FieldPosition itemId(lines, QStringLiteral("ItemID"));
    const FieldPosition userId(lines, QStringLiteral("UserID"));
    const FieldPosition description(lines, QStringLiteral("Description"));
    const FieldPosition locationId(lines, QStringLiteral("LocationID"));
    QVector<QVariantList> rows;
    rows.reserve(lines.recordCount());
    for (; !lines.eof(); lines.moveNext()) {
        const QString kind = kindText(transType.text(lines));
        const QString slip = refNum.text(lines);
        const QString memo = creditMemo.text(lines);
        const QString remarks = remarksField.text(lines);
        const QDateTime when = transDate.value(lines).toDateTime();
        const QString encoder = encoderId.text(lines);
        // Revokes and credits are stored negative; the list shows them positive, and the
        // Transaction text tells the direction.
        const double amount = std::abs(amountField.value(lines).toDouble());
        // For a returned line the second field is the memo, while ChargeSlip further on still
        // holds the slip, so the return can be traced to its issue. A line without an encoder
        // shows the ID of the user who posted it.
        rows.append({values::format(when, dateMask), kind == u"Returned" ? memo : slip,
                     userName.text(lines), drugName.text(lines), itemId.text(lines), kind,
                     QString::number(std::abs(quantity.value(lines).toDouble())),
                     amounts.toString(amount, 'f', 2),
                     encoder.isEmpty() ? userId.text(lines) : encoder, description.text(lines),
                     locationId.text(lines), slip, remarks, note(kind, slip, memo, remarks)});
        // The totals add up the amounts as the lines show them, to the cent.
        if (amountValues)
            rows.last().append(std::round(amount * 100) / 100);
    }
    return data::Recordset(names, rows);
}

data::Recordset DrugRecord::ListPostedDrugs(const QString &idNum, int mode)
{
    Q_UNUSED(mode)
    return listPosted(idNum, QStringLiteral("20"), false);
}

data::Recordset DrugRecord::ListPostedCSR(const QString &idNum, int mode)
{
    Q_UNUSED(mode)
    return listPosted(idNum, QStringLiteral("21"), false);
}

data::Recordset DrugRecord::PostedLines(const QString &idNum, bool supplies)
{
    // The last argument adds the numeric amount, which the two lists above leave out; otherwise
    // the lines are the same as theirs.
    return listPosted(idNum, supplies ? QStringLiteral("21") : QStringLiteral("20"), true);
}

} // namespace components::DrugItemLib
