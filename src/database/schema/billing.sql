-- BILLING: bill lines posted to accounts (the credit-line check sums them; slip numbers must
-- not repeat a booked reference).
CREATE TABLE IF NOT EXISTS BILLING.tbBillDailyBill (
    BillID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    RefNum VARCHAR(20) COLLATE TSQL,
    RevenueID VARCHAR(5) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    Amount MONEY DEFAULT 0,
    TransDate DATETIME,
    UserID VARCHAR(20) COLLATE TSQL
);
-- step 2 (schema_steps.cpp): StationID, Description, LocationID, PackageID, DosageID
CREATE INDEX IF NOT EXISTS BILLING.ixBillDailyBill_Admission ON tbBillDailyBill (IDNum);
CREATE INDEX IF NOT EXISTS BILLING.ixBillDailyBill_RefNum ON tbBillDailyBill (RefNum);

-- The same for outpatient visits.
CREATE TABLE IF NOT EXISTS BILLING.tbBillOPDailyOut (
    BillID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    RefNum VARCHAR(20) COLLATE TSQL,
    RevenueID VARCHAR(5) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    Amount MONEY DEFAULT 0,
    TransDate DATETIME,
    UserID VARCHAR(20) COLLATE TSQL
);
-- step 2 (schema_steps.cpp): StationID, Description, LocationID, PackageID, DosageID
CREATE INDEX IF NOT EXISTS BILLING.ixBillOPDailyOut_Admission ON tbBillOPDailyOut (IDNum);
CREATE INDEX IF NOT EXISTS BILLING.ixBillOPDailyOut_RefNum ON tbBillOPDailyOut (RefNum);

-- Invoices of closed accounts; an invoiced account takes no more late charges (receivable
-- update search).
CREATE TABLE IF NOT EXISTS BILLING.tbBillInvoice (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    InvoiceNum VARCHAR(20) COLLATE TSQL,
    InvoiceDate DATETIME
);
