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
-- step 3 (schema_steps.cpp): HospNum, PatientType, RoomID, RequestDocCode, RequestDocName, ARCode,
-- TransType, ApprovedBy, Remarks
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
-- step 3 (schema_steps.cpp): HospNum, PatientType, RoomID, RequestDocCode, RequestDocName, ARCode,
-- TransType, ApprovedBy, Remarks
CREATE INDEX IF NOT EXISTS BILLING.ixBillOPDailyOut_Admission ON tbBillOPDailyOut (IDNum);
CREATE INDEX IF NOT EXISTS BILLING.ixBillOPDailyOut_RefNum ON tbBillOPDailyOut (RefNum);

-- Invoices of closed accounts; an invoiced account takes no more late charges (receivable
-- update search).
CREATE TABLE IF NOT EXISTS BILLING.tbBillInvoice (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    InvoiceNum VARCHAR(20) COLLATE TSQL,
    InvoiceDate DATETIME
);

-- CDF amounts recorded against a hospital number, with what of each was utilised.
CREATE TABLE IF NOT EXISTS BILLING.tbParsCDFTransaction (
    CDFID INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum VARCHAR(15) COLLATE TSQL NOT NULL,
    Amount MONEY,
    UtilizedAmount MONEY DEFAULT 0,
    TransDate DATETIME
);
CREATE INDEX IF NOT EXISTS BILLING.ixParsCDFTransaction_HospNum ON tbParsCDFTransaction (HospNum);

-- Adjustments of posted stock lines (a revoked medicine or supply), read by the posted list.
CREATE TABLE IF NOT EXISTS BILLING.tbBillAdjustInfo (
    AdjustID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL,
    LocationType VARCHAR(2) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Amount MONEY DEFAULT 0,
    ApprovedBy VARCHAR(20) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    RefNum VARCHAR(20) COLLATE TSQL,
    Remarks VARCHAR(500) COLLATE TSQL,
    TransDate DATETIME,
    HostName VARCHAR(50) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS BILLING.ixBillAdjustInfo_Admission ON tbBillAdjustInfo (IDNum, RefNum);

-- The running number of the pharmacy transcription notes ("AS" + AssessmentNum): one row, drawn
-- and increased by one statement inside the save.
CREATE TABLE IF NOT EXISTS BILLING.tbAssessmentNum (
    AssessmentNum INTEGER NOT NULL DEFAULT 1
);
