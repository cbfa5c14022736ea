-- INVENTORY: stock locations, stock-card movements and packages.

-- Stock locations (InventoryType 'C' central supply, others pharmacy).
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvLocation (
    LocationID VARCHAR(5) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    InventoryType VARCHAR(1) COLLATE TSQL
);

-- Stock-card lines: issues and returns (credit memos) per admission.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvStockCard (
    StockCardID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL,
    RefNum VARCHAR(20) COLLATE TSQL,
    CreditMemoNum VARCHAR(20) COLLATE TSQL,
    LocationID VARCHAR(5) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    Amount MONEY DEFAULT 0,
    TransDate DATETIME,
    UserID VARCHAR(20) COLLATE TSQL
);
-- step 2 (schema_steps.cpp): HospNum, SequenceNumber, PackageID, DosageID, RoomID,
-- LocationType, TransType, PatientType
-- step 4 (schema_steps.cpp): QtyIssued, DoctorID, ItemClass, RevenueID, TransKind, EncoderID,
-- Remarks
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvStockCard_RefNum ON tbInvStockCard (RefNum);
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvStockCard_CreditMemo ON tbInvStockCard (CreditMemoNum);
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvStockCard_Admission ON tbInvStockCard (IDNum);

-- Packages with one rate per room class A to E.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvPackage (
    PackageID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    RateA MONEY,
    RateB MONEY,
    RateC MONEY,
    RateD MONEY,
    RateE MONEY
);
-- step 3 (schema_steps.cpp): RateF, RateG, RateH, Gross, Status

-- Stock on hand per location and item, with the level at which the station reorders; read by
-- the "StockMonitoring.RPT" report of the station's medicines ('DF') and supplies ('VS').
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvLocationStock (
    LocationID VARCHAR(5) COLLATE TSQL NOT NULL,
    ItemID VARCHAR(20) COLLATE TSQL NOT NULL,
    Description VARCHAR(100) COLLATE TSQL,
    Unit VARCHAR(20) COLLATE TSQL,
    OnHand REAL DEFAULT 0,
    ReorderLevel REAL DEFAULT 0,
    PRIMARY KEY (LocationID, ItemID)
);
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvLocationStock_Description
    ON tbInvLocationStock (LocationID, Description);

-- Items on the national formulary (PNF) list; the medicine entry windows question others for
-- PhilHealth patients.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvPNFList (
    ItemID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY
);

-- The item catalogue: names, inactive flag (Status 1) and the selling prices for inpatients
-- (SellingPriceIn) and outpatients (SellingPriceOut). Which locations keep an item is
-- tbInvLocationStock.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvMaster (
    ItemID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    DrugName VARCHAR(100) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Status BIT DEFAULT 0,
    SellingPriceIn MONEY DEFAULT 0,
    SellingPriceOut MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvMaster_Name ON tbInvMaster (DrugName);

-- An item's price by room class (the look-up by admission prices by it when the setup switch
-- InventoryRoomClassRate is on).
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvRoomClassPrice (
    ItemID VARCHAR(20) COLLATE TSQL NOT NULL,
    RoomClassID VARCHAR(5) COLLATE TSQL NOT NULL,
    Price MONEY DEFAULT 0,
    PRIMARY KEY (ItemID, RoomClassID)
);

-- The price an item of a location takes for patients billed to a company account.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvCompanyPrice (
    ItemID VARCHAR(20) COLLATE TSQL NOT NULL,
    LocationID VARCHAR(5) COLLATE TSQL NOT NULL,
    CompanyPrice MONEY DEFAULT 0,
    PRIMARY KEY (ItemID, LocationID)
);

-- Dosages of medicines: how many units one dosage takes (Frequency).
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvDosage (
    DosageID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    Frequency REAL DEFAULT 1
);

-- Readings of oxygen tanks: one row per recorded reading of a tank.
CREATE TABLE IF NOT EXISTS INVENTORY.tbCSROxygen (
    OxygenID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemID VARCHAR(20) COLLATE TSQL,
    TankNum VARCHAR(20) COLLATE TSQL,
    TransDate DATETIME,
    InitialR REAL DEFAULT 0,
    LastR REAL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS INVENTORY.ixCSROxygen_Tank ON tbCSROxygen (TankNum, TransDate);

-- Generic names that medicines are requested by, with their classification; the pharmacy
-- request window searches a typed code here first when the hospital setting Bygeneric is on.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvGeneric (
    GenericID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    GenericName VARCHAR(100) COLLATE TSQL,
    ClassificationName VARCHAR(100) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvGeneric_Name ON tbInvGeneric (GenericName);

-- What the request windows read of an item beside the catalogue: its class ('20' medicines,
-- '21' supplies), route, handling flags and generic. An item without a row here cannot be
-- requested by class.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvItemProfile (
    ItemID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    ItemClass VARCHAR(2) COLLATE TSQL NOT NULL,
    Route VARCHAR(20) COLLATE TSQL DEFAULT '',
    HighAlert BIT DEFAULT 0,
    Refrigerated BIT DEFAULT 0,
    GenericID VARCHAR(20) COLLATE TSQL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvItemProfile_Class ON tbInvItemProfile (ItemClass, ItemID);
-- step 4 (schema_steps.cpp): ClassificationCode

-- Item classifications by code ("I" marks one whose name the credit memo prints).
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvClassification (
    ClassificationCode VARCHAR(5) COLLATE TSQL NOT NULL PRIMARY KEY,
    Classification VARCHAR(100) COLLATE TSQL
);

-- The drug component's own counters, kept as text numbers: the next credit memo and the next
-- adjustment slip. One row.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvSlipCounter (
    CounterID INTEGER NOT NULL PRIMARY KEY CHECK (CounterID = 1),
    CreditMemo VARCHAR(10) COLLATE TSQL NOT NULL DEFAULT '',
    AdjustmentSlip VARCHAR(10) COLLATE TSQL NOT NULL DEFAULT ''
);

-- The print lines of a credit memo, read by the credit memo slip; rebuilt by a reprint, so they
-- live apart from the stock card lines that carry the memo's credits.
CREATE TABLE IF NOT EXISTS INVENTORY.tbInvCMPrint (
    PrintID INTEGER PRIMARY KEY AUTOINCREMENT,
    CreditMemoNum VARCHAR(10) COLLATE TSQL NOT NULL,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    UserID VARCHAR(20) COLLATE TSQL,
    Description VARCHAR(90) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    Amount MONEY DEFAULT 0,
    ChargeSlip VARCHAR(20) COLLATE TSQL,
    QtyIssued INTEGER DEFAULT 0,
    TransDate DATETIME
);
CREATE INDEX IF NOT EXISTS INVENTORY.ixInvCMPrint_Memo ON tbInvCMPrint (IDNum, CreditMemoNum);
