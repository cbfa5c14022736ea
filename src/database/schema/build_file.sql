-- BUILD_FILE: the hospital's code files (stations, rooms, doctors, companies, revenues, exams).

-- Nursing stations; rooms belong to one.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoStation (
    StationID VARCHAR(5) COLLATE TSQL NOT NULL PRIMARY KEY,
    Station VARCHAR(50) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);

-- Room classes ('A' to 'E' price the items).
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRoomClass (
    RoomClassID VARCHAR(1) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(50) COLLATE TSQL
);

-- Rooms with their station, class and daily rate; the patient list and headers read them.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRoom (
    RoomID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
    StationID VARCHAR(5) COLLATE TSQL NOT NULL,
    RoomClassID VARCHAR(1) COLLATE TSQL,
    RoomRate MONEY DEFAULT 0,
    Beds INTEGER DEFAULT 1,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixCoRoom_Station ON tbCoRoom (StationID);

-- Doctors; UserID is the sign-in under which a doctor validates (signatures).
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoDoctor (
    DoctorID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
    LastName VARCHAR(50) COLLATE TSQL,
    FirstName VARCHAR(50) COLLATE TSQL,
    MiddleName VARCHAR(50) COLLATE TSQL,
    Specialty VARCHAR(50) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixCoDoctor_Name ON tbCoDoctor (LastName, FirstName);

-- Doctors' professional-fee rates (Status 1 active).
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoDoctorBill (
    DoctorBillID INTEGER PRIMARY KEY AUTOINCREMENT,
    DoctorID VARCHAR(10) COLLATE TSQL NOT NULL,
    RoomClassID VARCHAR(1) COLLATE TSQL,
    Amount MONEY DEFAULT 0,
    Status BIT DEFAULT 1
);
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixCoDoctorBill_Doctor ON tbCoDoctorBill (DoctorID, Status);
-- step 7 (schema_steps.cpp): Description
-- step 9 (schema_steps.cpp): class-rate rows (a room class, no description) moved to tbCoDoctorRate

-- A doctor's rate by room class (Status 1 active), what STATION..sp_Nurse_Get_Doctors_Rate
-- answers for a doctor without fee lines. Apart from the fee lines of tbCoDoctorBill, which decide
-- whether the fee list opens and what it lists.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoDoctorRate (
    DoctorRateID INTEGER PRIMARY KEY AUTOINCREMENT,
    DoctorID VARCHAR(10) COLLATE TSQL NOT NULL,
    RoomClassID VARCHAR(1) COLLATE TSQL NOT NULL,
    Amount MONEY DEFAULT 0,
    Status BIT DEFAULT 1
);
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixCoDoctorRate_Doctor ON tbCoDoctorRate (DoctorID, RoomClassID);

-- Companies that pay accounts; an account number equal to the hospital number is personal.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoCompany (
    AccountNum VARCHAR(15) COLLATE TSQL NOT NULL PRIMARY KEY,
    Company VARCHAR(100) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);

-- Stored images (doctors' signatures: TableName 'tbCoDoctor', FieldName 'Signature').
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbDBImage (
    TableName VARCHAR(50) COLLATE TSQL NOT NULL,
    FieldName VARCHAR(50) COLLATE TSQL NOT NULL,
    IDKey VARCHAR(20) COLLATE TSQL NOT NULL,
    Image BLOB,
    PRIMARY KEY (TableName, FieldName, IDKey)
);

-- Revenue codes (DRCR 'P' professional fee; LGRP group; LocationID stock location).
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRevenueCode (
    RevenueID VARCHAR(5) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    DRCR VARCHAR(1) COLLATE TSQL,
    LGRP VARCHAR(1) COLLATE TSQL,
    LocationID VARCHAR(5) COLLATE TSQL
);
-- step 7 (schema_steps.cpp): dractive, recordstatus, IsPackage

-- Other-revenue items by section (SectionID 'PRC' a procedure; ORSection the OR section).
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoOtherRevenue (
    OtherSectionID VARCHAR(5) COLLATE TSQL NOT NULL,
    OtherRevenueID VARCHAR(20) COLLATE TSQL NOT NULL,
    Description VARCHAR(100) COLLATE TSQL,
    SectionID VARCHAR(5) COLLATE TSQL,
    ORSection VARCHAR(5) COLLATE TSQL,
    Amount MONEY DEFAULT 0,
    PRIMARY KEY (OtherSectionID, OtherRevenueID)
);
-- step 3 (schema_steps.cpp): FixRate
-- step 4 (schema_steps.cpp): RateA to RateH
-- step 6 (schema_steps.cpp): RateI

-- Laboratory exams (Stat 'Y' always, 'N' never, else by the clock).
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoLabExam (
    LabExamID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    LabSectionID VARCHAR(5) COLLATE TSQL,
    Stat VARCHAR(1) COLLATE TSQL,
    IsProcedure BIT DEFAULT 0,
    OpenQuantity BIT DEFAULT 0,
    MaxQty REAL DEFAULT 1,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
-- step 4 (schema_steps.cpp): RateA to RateF
-- step 8 (schema_steps.cpp): RateG, RateH

-- Executive packages and admission packages named on the admission record.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbExecPackageCode (
    PackageID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoAdmPackage (
    PackageID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
    Package VARCHAR(100) COLLATE TSQL
);

-- X-ray and ultrasound exams (max quantity of an open-quantity procedure); the order checks and
-- the request entry window read them.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoXrayExam (
    XrayExamID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    IsProcedure BIT DEFAULT 0,
    OpenQuantity BIT DEFAULT 0,
    MaxQty REAL DEFAULT 1,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoUltraExam (
    UltraExamID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    IsProcedure BIT DEFAULT 0,
    OpenQuantity BIT DEFAULT 0,
    MaxQty REAL DEFAULT 1,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
-- step 4 (schema_steps.cpp): RateA to RateF of both
-- step 8 (schema_steps.cpp): RateG, RateH of both

-- The exams of the department pickers; rateF prices a patient of rate letter "F".
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoCTExam (
    CTExamID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    rateF MONEY
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoNucExam (
    NucExamID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    rateF MONEY
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoPTExam (
    PTExamID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    rateF MONEY
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRTSExam (
    RTSExamID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    rateF MONEY
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoHSExam (
    HSExamID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    rateF MONEY
);
-- step 8 (schema_steps.cpp): RateA to RateE, RateG, RateH of the five

-- Specimens and the specimens each laboratory exam takes (the remarks dialog's default
-- specimen, the specimen dialog); a link row without a specimen id stands for the default
-- specimen "47". Step 2 of BUILD_FILE moved the rows of the first catalogue here.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoLabSpecimen (
    SpecimenID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
    Specimen VARCHAR(100) COLLATE TSQL
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbcoLabSpecimenExam (
    LabExamID VARCHAR(20) COLLATE TSQL NOT NULL,
    SpecimenID VARCHAR(10) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixLabSpecimenExam_Exam ON tbcoLabSpecimenExam (LabExamID);

-- Laboratory profiles and their member exams (profile checks of the order grids).
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoLabProfile (
    ProfileID VARCHAR(20) COLLATE TSQL NOT NULL,
    LabExamID VARCHAR(20) COLLATE TSQL NOT NULL,
    SortOrder INTEGER DEFAULT 0,
    PRIMARY KEY (ProfileID, LabExamID)
);

-- Charge pricing look-ups (Post Charges, assessments, receivables): accounts-receivable codes
-- by revenue, module and kind; procedure rates by room class; HMO classes of paying accounts
-- and HMO rates by room class.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoRevenueARCode (
    RevenueID VARCHAR(5) COLLATE TSQL NOT NULL,
    ModuleID VARCHAR(5) COLLATE TSQL NOT NULL,
    Kind VARCHAR(2) COLLATE TSQL NOT NULL,
    ARCode VARCHAR(20) COLLATE TSQL,
    PRIMARY KEY (RevenueID, ModuleID, Kind)
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoProcedureRUV (
    OtherRevenueID VARCHAR(20) COLLATE TSQL NOT NULL,
    RoomClassID VARCHAR(1) COLLATE TSQL NOT NULL,
    Rate MONEY,
    PRIMARY KEY (OtherRevenueID, RoomClassID)
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoHMOClass (
    AccountNum VARCHAR(15) COLLATE TSQL NOT NULL PRIMARY KEY,
    Class VARCHAR(1) COLLATE TSQL
);
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoHMORate (
    RevenueID VARCHAR(5) COLLATE TSQL NOT NULL,
    ItemID VARCHAR(20) COLLATE TSQL NOT NULL,
    RoomClassID VARCHAR(1) COLLATE TSQL NOT NULL,
    HMORate MONEY,
    PRIMARY KEY (RevenueID, ItemID, RoomClassID)
);

-- Diets (the workspace header shows the admission's diet by DietID of tbPatient2).
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoDiet (
    DietID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
    Diet VARCHAR(100) COLLATE TSQL
);
-- step 5 (schema_steps.cpp): Remarks

-- The items of the delivery room's packages (package builder; package list of the charge
-- windows). RecordStatus 'I' marks an item no longer in the package; Quantity is kept as typed.
CREATE TABLE IF NOT EXISTS BUILD_FILE.tbCoPackageItems (
    PackageItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    PackageID VARCHAR(10) COLLATE TSQL NOT NULL,
    ItemID VARCHAR(20) COLLATE TSQL NOT NULL,
    Description VARCHAR(100) COLLATE TSQL,
    Quantity VARCHAR(10) COLLATE TSQL,
    RevenueID VARCHAR(5) COLLATE TSQL NOT NULL,
    ModuleID VARCHAR(5) COLLATE TSQL,
    PackageDescription VARCHAR(100) COLLATE TSQL,
    LocationID VARCHAR(5) COLLATE TSQL DEFAULT '',
    LocationType VARCHAR(2) COLLATE TSQL DEFAULT '',
    UserID VARCHAR(20) COLLATE TSQL,
    RecordStatus VARCHAR(1) COLLATE TSQL DEFAULT 'A',
    Amount MONEY DEFAULT 0,
    TransDate DATETIME
);
CREATE INDEX IF NOT EXISTS BUILD_FILE.ixCoPackageItems_Package ON tbCoPackageItems (PackageID, RecordStatus);
