-- PATIENT_DATA: hospital settings, patients, admissions and outpatient visits (written by the
-- admitting office; the ward reads them).

-- Hospital settings, one row; read by the settings load.
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbHospitalInfo (
    HospitalID INTEGER PRIMARY KEY,
    Company VARCHAR(100) COLLATE TSQL,
    Address1 VARCHAR(200) COLLATE TSQL,
    Address2 VARCHAR(200) COLLATE TSQL,
    Bygeneric BIT DEFAULT 0,
    MTSServerName VARCHAR(50) COLLATE TSQL,
    IsNursePrint BIT DEFAULT 0,
    PhoneNum VARCHAR(50) COLLATE TSQL,
    clientname VARCHAR(20) COLLATE TSQL,
    TinNo VARCHAR(30) COLLATE TSQL,
    IsLBDirectCharging BIT DEFAULT 0,
    IsXRDirectCharging BIT DEFAULT 0,
    IsUSDirectCharging BIT DEFAULT 0,
    IsCTDirectCharging BIT DEFAULT 0,
    IsHSDirectCharging BIT DEFAULT 0,
    IsShowAmount BIT DEFAULT 0,
    IsPrintChargeSlip BIT DEFAULT 0,
    IsAllowRoomTransferWithPendingRequest BIT DEFAULT 0,
    IsAllowZeroAmountForORProcedures BIT DEFAULT 0,
    IsAllowSupervisorCodeForCancellationOfCharges BIT DEFAULT 0,
    IsAllowPostReturnMedicinesInDR BIT DEFAULT 0,
    IsAllowClinicalAssessmentWithoutValidation BIT DEFAULT 0,
    IsAllowEntryOfReasonForCancellation BIT DEFAULT 0,
    PSIOxygenComputationType SMALLINT DEFAULT 0,
    isstat BIT DEFAULT 0,
    CashStatRate REAL DEFAULT 0,
    AllowZeroOnHand BIT DEFAULT 0,
    IsCompanyPrice BIT DEFAULT 0,
    isAllowEditAmount BIT DEFAULT 0,
    IsShowMarkUp BIT DEFAULT 0,
    blnRequireRadioReason BIT DEFAULT 0,
    HighAlert BIT DEFAULT 0,
    AutoBillingDate BIT DEFAULT 0,
    IsAllowNurseToDischarge BIT DEFAULT 0,
    isORTechPrint BIT DEFAULT 0
);

-- Patient master, one row per hospital number; read by the patient search and headers.
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbMaster (
    HospNum VARCHAR(15) COLLATE TSQL NOT NULL PRIMARY KEY,
    LastName VARCHAR(50) COLLATE TSQL,
    FirstName VARCHAR(50) COLLATE TSQL,
    MiddleName VARCHAR(50) COLLATE TSQL,
    Sex VARCHAR(1) COLLATE TSQL,
    BirthDate DATE,
    CivilStatus VARCHAR(1) COLLATE TSQL,
    Address VARCHAR(200) COLLATE TSQL,
    City VARCHAR(50) COLLATE TSQL,
    ContactNum VARCHAR(30) COLLATE TSQL,
    SeniorCitizenID VARCHAR(20) COLLATE TSQL,
    PHICNum VARCHAR(20) COLLATE TSQL,
    -- Read by the patient-search component's patient record.
    BloodType VARCHAR(5) COLLATE TSQL,
    BirthPlace VARCHAR(100) COLLATE TSQL,
    HouseStreet VARCHAR(100) COLLATE TSQL,
    Barangay VARCHAR(50) COLLATE TSQL,
    Town VARCHAR(50) COLLATE TSQL,
    Province VARCHAR(50) COLLATE TSQL,
    AccountNum VARCHAR(15) COLLATE TSQL
);
-- step 3 (schema_steps.cpp): Nationality, Religion, SpouseName, FatherName, MotherName
CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixMaster_Name ON tbMaster (LastName, FirstName);

-- In-patient admissions; the patient list, the account and discharge checks read them.
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatient (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    HospNum VARCHAR(15) COLLATE TSQL NOT NULL,
    AdmDate DATETIME,
    DcrDate DATETIME,
    BillingDate DATETIME,
    RoomID VARCHAR(10) COLLATE TSQL,
    AccountNum VARCHAR(15) COLLATE TSQL,
    AccountNumII VARCHAR(15) COLLATE TSQL,
    AdmType VARCHAR(5) COLLATE TSQL,
    PHICMembership VARCHAR(10) COLLATE TSQL,
    AdmittingDr VARCHAR(10) COLLATE TSQL,
    AttendingDr1 VARCHAR(10) COLLATE TSQL,
    AttendingDr2 VARCHAR(10) COLLATE TSQL,
    AttendingDr3 VARCHAR(10) COLLATE TSQL,
    Diet VARCHAR(50) COLLATE TSQL,
    DispositionID VARCHAR(5) COLLATE TSQL,
    -- 1 while the account pays cash; the patient list shows it in red with the remark.
    CashBasis BIT DEFAULT 0,
    CashBasisRemarks VARCHAR(100) COLLATE TSQL,
    LateCharges BIT DEFAULT 0
);
-- step 4 (schema_steps.cpp): ResultID
-- step 5 (schema_steps.cpp): RoomRate
CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixPatient_HospNum ON tbPatient (HospNum);
CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixPatient_Room ON tbPatient (RoomID, DcrDate);
CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixPatient_AdmDate ON tbPatient (AdmDate);

-- Second admission record (credit line, cash-basis flag for the station, marks, package).
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatient2 (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    CreditLine MONEY DEFAULT 0,
    OKeyDR BIT DEFAULT 0,
    transplantID VARCHAR(1) COLLATE TSQL DEFAULT '0',
    dialysisID VARCHAR(1) COLLATE TSQL DEFAULT '0',
    PackageId VARCHAR(10) COLLATE TSQL,
    VIP BIT DEFAULT 0,
    PatientsMed BIT DEFAULT 0
);
-- step 2 (schema_steps.cpp): Okey..., DietID; step 5: DietRemarks

-- Outpatient and emergency visits (admission numbers ending in "B").
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbOutPatient (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    HospNum VARCHAR(15) COLLATE TSQL NOT NULL,
    AdmDate DATETIME,
    DcrDate DATETIME,
    BillingDate DATETIME,
    AccountNum VARCHAR(15) COLLATE TSQL,
    ERNum VARCHAR(20) COLLATE TSQL,
    -- 'R' registered only; other states once the visit is served.
    OPDStatus VARCHAR(1) COLLATE TSQL,
    -- Rate type: 'A' personal, cash-paying visit.
    RateType VARCHAR(1) COLLATE TSQL DEFAULT 'A',
    StationID VARCHAR(5) COLLATE TSQL,
    DoctorID1 VARCHAR(10) COLLATE TSQL,
    DoctorID2 VARCHAR(10) COLLATE TSQL,
    DoctorID3 VARCHAR(10) COLLATE TSQL,
    PackageID VARCHAR(10) COLLATE TSQL,
    CashBasis BIT DEFAULT 0,
    CashBasisRemarks VARCHAR(100) COLLATE TSQL,
    LateCharges BIT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixOutPatient_HospNum ON tbOutPatient (HospNum);
CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixOutPatient_Station ON tbOutPatient (StationID, AdmDate);

-- Per-admission history: precautions of in-patients and of outpatient visits.
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatientHistory (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Precautions VARCHAR(500) COLLATE TSQL,
    AdmittingDiagnosis VARCHAR(500) COLLATE TSQL,
    ChiefComplaint VARCHAR(500) COLLATE TSQL,
    FinalDiagnosis VARCHAR(500) COLLATE TSQL,
    Procedures VARCHAR(500) COLLATE TSQL
);
-- step 3 (schema_steps.cpp): AdmittingDiagnosis renamed ADMDiagnosis; BriefHistory,
-- PhysicalExamination
-- step 4 (schema_steps.cpp): HAMAReason
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbOutpatientHistory (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Precautions VARCHAR(500) COLLATE TSQL
);

-- Admissions priced at the special rate (isSpecial '1' or '9'; rate class "F"); read by the
-- patient-type procedure of the rate-class look-up. No row means an ordinary admission.
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatientSpecialRate (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    isSpecial VARCHAR(1) COLLATE TSQL DEFAULT '0'
);

-- Admissions billed at the international rate ('Y'); read by the international check of the
-- exam pick lists and the charge windows. No row means the local rate.
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbPatientInternational (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    isInternational VARCHAR(3) COLLATE TSQL
);

-- ===== Patient workspace =====

-- Second patient record: the PHIC state of outpatient visits ('0' none).
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbMaster2 (
    Hospnum VARCHAR(15) COLLATE TSQL NOT NULL PRIMARY KEY,
    Philhealth VARCHAR(10) COLLATE TSQL
);

-- The census of a station on one day, rebuilt by PATIENT_DATA..sp_Adm_CensusByStation.
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbCensusByStation (
    CensusDate DATE,
    StationID VARCHAR(5) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL,
    HospNum VARCHAR(15) COLLATE TSQL,
    PatientName VARCHAR(150) COLLATE TSQL,
    RoomID VARCHAR(10) COLLATE TSQL,
    AdmDate DATETIME
);

-- Room transfers of admissions (the room-transfer window writes them; the daily summary of
-- room transfers reads them).
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbRoomTransfer (
    TransferID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    FromRoom VARCHAR(10) COLLATE TSQL,
    ToRoom VARCHAR(10) COLLATE TSQL,
    TransferDate DATETIME,
    UserID VARCHAR(20) COLLATE TSQL
);
-- step 5 (schema_steps.cpp): RoomRate, StationID
CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixRoomTransfer_Date ON tbRoomTransfer (TransferDate);

-- A patient's allergies (five code slots and other allergies), kept by hospital number so they
-- follow the patient from one admission to the next; the Patient Profile tab reads and saves
-- them.
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbMasterAllergies (
    Hospnum VARCHAR(15) COLLATE TSQL NOT NULL PRIMARY KEY,
    AllergyID1 VARCHAR(5) COLLATE TSQL,
    AllergyID2 VARCHAR(5) COLLATE TSQL,
    AllergyID3 VARCHAR(5) COLLATE TSQL,
    AllergyID4 VARCHAR(5) COLLATE TSQL,
    AllergyID5 VARCHAR(5) COLLATE TSQL,
    Others TEXT COLLATE TSQL,
    TransDate DATETIME,
    UserID VARCHAR(20) COLLATE TSQL
);

-- The results and dispositions of a discharge; the discharge window's choice lists show those
-- with Status 1, and tbPatient keeps the chosen ids (ResultID, DispositionID).
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbAdmResult (
    ResultID VARCHAR(5) COLLATE TSQL NOT NULL PRIMARY KEY,
    Result VARCHAR(50) COLLATE TSQL NOT NULL,
    Status BIT DEFAULT 1
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixAdmResult_Result ON tbAdmResult (Result);
CREATE TABLE IF NOT EXISTS PATIENT_DATA.tbAdmDisposition (
    DispositionID VARCHAR(5) COLLATE TSQL NOT NULL PRIMARY KEY,
    Disposition VARCHAR(50) COLLATE TSQL NOT NULL,
    Status BIT DEFAULT 1
);
CREATE INDEX IF NOT EXISTS PATIENT_DATA.ixAdmDisposition_Disposition
    ON tbAdmDisposition (Disposition);
