-- STATION: the ward's own database (settings, rights, log, requests, labour and discharge).
-- Every text column compares as the hospital's server does: COLLATE TSQL.

-- Nursing settings, one row; read by the settings load at start-up and when entry windows open.
CREATE TABLE IF NOT EXISTS STATION.tbNursing_Settings (
    SettingID INTEGER PRIMARY KEY,
    EnableMotherLabor BIT DEFAULT 0,
    ValidateUnusedMedClearance BIT DEFAULT 0,
    DRNoPreprinted BIT DEFAULT 0,
    ShowPrecautions BIT DEFAULT 0,
    NoRequestingAfterFinalNotice BIT DEFAULT 0,
    AppendDrugDescCharge BIT DEFAULT 0,
    PrintPHCSRequest BIT DEFAULT 0,
    AssessmentMaxItems SMALLINT DEFAULT 0,
    DRShowLabSpecimen BIT DEFAULT 0,
    NurseResultDispositionOnly BIT DEFAULT 0,
    ORDRMealDoctors BIT DEFAULT 0,
    isAllowShowNewResult BIT DEFAULT 0
);

-- Station setup switches (Field/value, active when status is '1'); read by the settings load.
CREATE TABLE IF NOT EXISTS STATION.tbNurseSetup (
    SetupID INTEGER PRIMARY KEY AUTOINCREMENT,
    Field VARCHAR(100) COLLATE TSQL NOT NULL,
    value VARCHAR(255) COLLATE TSQL,
    status VARCHAR(1) COLLATE TSQL DEFAULT '1',
    Remarks VARCHAR(255) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseSetup_Status ON tbNurseSetup (status, Field);

-- Rights of each employee ("|1|3|16"); read by every rights check, written by the rights editor.
CREATE TABLE IF NOT EXISTS STATION.tbNurseUserRights (
    EmployeeID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    EmployeeRights VARCHAR(500) COLLATE TSQL,
    UpdatedBy VARCHAR(20) COLLATE TSQL,
    UpdateDate DATETIME
);

-- Catalogue of rights listed by the rights editor (Status 'A' = listed).
CREATE TABLE IF NOT EXISTS STATION.tbNurseUserSettings (
    ItemID VARCHAR(5) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);

-- Station log: sign-ins and audited actions; insert only.
CREATE TABLE IF NOT EXISTS STATION.tbStationLogs (
    LogID INTEGER PRIMARY KEY AUTOINCREMENT,
    Idnum VARCHAR(20) COLLATE TSQL,
    Transdate DATETIME,
    Remarks VARCHAR(500) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    Hostname VARCHAR(50) COLLATE TSQL,
    StationID VARCHAR(5) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixStationLogs_User ON tbStationLogs (UserID, Transdate);

-- Requests sent to the departments, one row per requested item (the request procedure writes
-- it; the workspace reads the request number back; the result alert polls it by station).
CREATE TABLE IF NOT EXISTS STATION.tbNurseCommunicationFile (
    RequestID INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestNum VARCHAR(20) COLLATE TSQL,
    ReferenceNum VARCHAR(20) COLLATE TSQL,
    HospNum VARCHAR(15) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL,
    PatientType VARCHAR(1) COLLATE TSQL,
    RevenueID VARCHAR(5) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    Amount MONEY DEFAULT 0,
    Dosage VARCHAR(50) COLLATE TSQL,
    LabSectionID VARCHAR(5) COLLATE TSQL,
    RequestDate DATETIME,
    DoctorID VARCHAR(10) COLLATE TSQL,
    DoctorName VARCHAR(100) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    Remarks VARCHAR(500) COLLATE TSQL,
    StationID VARCHAR(5) COLLATE TSQL,
    Stat VARCHAR(1) COLLATE TSQL,
    SpecimenID VARCHAR(10) COLLATE TSQL,
    Transplant VARCHAR(1) COLLATE TSQL,
    Dialysis VARCHAR(1) COLLATE TSQL,
    AMPickup BIT DEFAULT 0,
    Portable BIT DEFAULT 0,
    Reason VARCHAR(255) COLLATE TSQL,
    PrintGroup VARCHAR(100) COLLATE TSQL,
    -- '' pending, 'R' revoked, 'X' processed by the department.
    RecordStatus VARCHAR(1) COLLATE TSQL DEFAULT '',
    RevokeBy VARCHAR(20) COLLATE TSQL,
    RevokeDate DATETIME,
    ProcessBy VARCHAR(20) COLLATE TSQL,
    ProcessDate DATETIME,
    -- '' no result yet, 'R' result released to the station, 'A' acknowledged by the station.
    ResultStatus VARCHAR(1) COLLATE TSQL DEFAULT '',
    ResultDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseCommunicationFile_Request
    ON tbNurseCommunicationFile (RequestNum, RevenueID);
CREATE INDEX IF NOT EXISTS STATION.ixNurseCommunicationFile_Item
    ON tbNurseCommunicationFile (IDNum, RevenueID, ItemID, RecordStatus);
-- The result alert polls every few seconds for one station's released results.
CREATE INDEX IF NOT EXISTS STATION.ixNurseCommunicationFile_Alert
    ON tbNurseCommunicationFile (StationID, ResultStatus, RevenueID);

-- The station's request log book (amounts of requests not yet processed count as pending
-- charges in the credit-line check).
CREATE TABLE IF NOT EXISTS STATION.tbNurseLogBook (
    LogBookID INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestNum VARCHAR(20) COLLATE TSQL,
    HospNum VARCHAR(15) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL,
    RevenueID VARCHAR(5) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    Amount MONEY DEFAULT 0,
    RequestDate DATETIME,
    UserID VARCHAR(20) COLLATE TSQL,
    StationID VARCHAR(5) COLLATE TSQL,
    RecordStatus VARCHAR(1) COLLATE TSQL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseLogBook_Admission
    ON tbNurseLogBook (IDNum, RecordStatus);
CREATE INDEX IF NOT EXISTS STATION.ixNurseLogBook_Request ON tbNurseLogBook (RequestNum);

-- Discharge notices from the doctors' orders; the notice poll counts those to clear, the
-- clearance window clears them, the account checks look for final ('F') or processed ('P').
CREATE TABLE IF NOT EXISTS STATION.TBNURSEDISCHARGENOTICE (
    NoticeID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNUM VARCHAR(20) COLLATE TSQL NOT NULL,
    HOSPNUM VARCHAR(15) COLLATE TSQL,
    STATIONID VARCHAR(5) COLLATE TSQL,
    -- 'S' preliminary, 'F' final, 'P' processed by Billing, 'R' revoked.
    RECORDSTATUS VARCHAR(1) COLLATE TSQL,
    NOTICEDATE DATETIME,
    ORDEREDDATE DATETIME,
    DOCTORID VARCHAR(10) COLLATE TSQL,
    DISCHARGENURSE VARCHAR(100) COLLATE TSQL,
    REMARKS VARCHAR(500) COLLATE TSQL,
    USERID VARCHAR(20) COLLATE TSQL,
    CLEARDATE DATETIME,
    CLEARREMARKS VARCHAR(500) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseDischargeNotice_Admission
    ON TBNURSEDISCHARGENOTICE (IDNUM, RECORDSTATUS);
CREATE INDEX IF NOT EXISTS STATION.ixNurseDischargeNotice_Clear
    ON TBNURSEDISCHARGENOTICE (STATIONID, CLEARDATE);

-- Labour record, one row per save; PREVIOUS 1 marks replaced rows. Read by the labour poll.
CREATE TABLE IF NOT EXISTS STATION.TBMOTHERLABOR (
    LaborID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNUM VARCHAR(21) COLLATE TSQL NOT NULL,
    STARTEDLABOR DATETIME,
    ENDLABOR DATETIME,
    TRANSDATE DATETIME,
    USERID VARCHAR(20) COLLATE TSQL,
    HOSTNAME VARCHAR(50) COLLATE TSQL,
    PREVIOUS BIT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS STATION.ixMotherLabor_Admission ON TBMOTHERLABOR (IDNUM, PREVIOUS);

-- The single counter row of slip numbers; the main window shows the next charge slip.
CREATE TABLE IF NOT EXISTS STATION.tbDRChargeSlip (
    CounterID INTEGER PRIMARY KEY,
    Chargeslip INTEGER DEFAULT 1,
    IChargeSlip INTEGER DEFAULT 1,
    OChargeSlip INTEGER DEFAULT 1,
    AssessNum INTEGER DEFAULT 1
);
