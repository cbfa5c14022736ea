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
-- step 4 (schema_steps.cpp): Frequency
-- step 7 (schema_steps.cpp): RevokeReason, Generic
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
-- step 4 (schema_steps.cpp): Frequency
-- step 5 (schema_steps.cpp): ReferenceNum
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
    CLEARREMARKS VARCHAR(500) COLLATE TSQL,
    -- The station user who cleared the notice (the clearance window).
    CLEAREDBY VARCHAR(20) COLLATE TSQL
);
-- step 3 (schema_steps.cpp): BILLUPTO, OPERATIONDATE, PROCEDURES, FINALDIAGNOSIS, MEDICALFEES,
-- PATIENTNAME, PATIENTTYPE (the discharge order's values), REVOKEDBY, REVOKEREMARKS, REVOKEDATE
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

-- User-activity log: one row per audited ward action, typed by letter (A cancel request,
-- B change diet, C change height and weight, D edit patient profile, E revoke discharge order,
-- F send request, L delivery operation). Read by the "NurseLogs.RPT" report by type or by user.
CREATE TABLE IF NOT EXISTS STATION.tbNurseUserLogs (
    LogID INTEGER PRIMARY KEY AUTOINCREMENT,
    TransType VARCHAR(1) COLLATE TSQL NOT NULL,
    TransDate DATETIME NOT NULL,
    UserID VARCHAR(20) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL,
    HospNum VARCHAR(15) COLLATE TSQL,
    PatientName VARCHAR(150) COLLATE TSQL,
    Remarks VARCHAR(500) COLLATE TSQL,
    StationID VARCHAR(5) COLLATE TSQL,
    Hostname VARCHAR(50) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseUserLogs_Type ON tbNurseUserLogs (TransType, TransDate);
CREATE INDEX IF NOT EXISTS STATION.ixNurseUserLogs_User ON tbNurseUserLogs (UserID, TransDate);

-- Standard remarks by kind (kind 3: credit-memo remarks of the standard-remarks pick-list).
CREATE TABLE IF NOT EXISTS STATION.tbNurseCMRemarks (
    RemarksID INTEGER PRIMARY KEY AUTOINCREMENT,
    RemarksType INTEGER NOT NULL DEFAULT 3,
    Remarks VARCHAR(255) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseCMRemarks_Type ON tbNurseCMRemarks (RemarksType, Status);

-- Department clearances of an admission (laboratory, pharmacy, the station's own "DR", ...);
-- the request, charge and return windows refuse a cleared department.
CREATE TABLE IF NOT EXISTS STATION.tbNurseDepartmentClearance (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    DepartmentID VARCHAR(5) COLLATE TSQL NOT NULL,
    ClearDate DATETIME,
    UserID VARCHAR(20) COLLATE TSQL,
    PRIMARY KEY (IDNum, DepartmentID)
);

-- Verified results waiting to be printed at the station; the main window's print alert polls
-- them, the verified-results print window marks them printed.
CREATE TABLE IF NOT EXISTS STATION.tbNurseResultAutoPrint (
    AutoPrintID INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestNum VARCHAR(20) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL,
    HospNum VARCHAR(15) COLLATE TSQL,
    RevenueID VARCHAR(5) COLLATE TSQL,
    StationID VARCHAR(5) COLLATE TSQL,
    VerifiedDate DATETIME,
    PrintedDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseResultAutoPrint_Station
    ON tbNurseResultAutoPrint (StationID, PrintedDate);

-- CF4 claim-form entries, one row per admission; the claim-form entry (Inquiry menu, patient
-- index) reads and writes it and checks its required parts.
CREATE TABLE IF NOT EXISTS STATION.tbDRCF4Entry (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    ChiefComplaint VARCHAR(500) COLLATE TSQL,
    PresentIllness VARCHAR(2000) COLLATE TSQL,
    PertinentFindings VARCHAR(2000) COLLATE TSQL,
    AdmittingDiagnosis VARCHAR(500) COLLATE TSQL,
    CourseInWard VARCHAR(2000) COLLATE TSQL,
    StationID VARCHAR(5) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    TransDate DATETIME
);

-- Delivery record, one row per delivery of a mother (the delivery window writes it through its
-- procedure); the patient index reads its delivery number, the delivery logbook and monthly
-- reports list it. deliverymode '1' Caesarean section, '2' normal delivery.
CREATE TABLE IF NOT EXISTS STATION.tbDRMasterFile (
    DeliveryNum INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    RefNum VARCHAR(20) COLLATE TSQL,
    DateofDelivery DATETIME,
    operationstart DATETIME,
    operationend DATETIME,
    Remarks VARCHAR(500) COLLATE TSQL,
    preopdiagnosis VARCHAR(500) COLLATE TSQL,
    postopdiagnosis VARCHAR(500) COLLATE TSQL,
    Anesth1 VARCHAR(10) COLLATE TSQL,
    Anesth2 VARCHAR(10) COLLATE TSQL,
    anesth3 VARCHAR(10) COLLATE TSQL,
    Surgeon1 VARCHAR(10) COLLATE TSQL,
    Surgeon2 VARCHAR(10) COLLATE TSQL,
    Surgeon3 VARCHAR(10) COLLATE TSQL,
    CNurse1 VARCHAR(20) COLLATE TSQL,
    CNurse2 VARCHAR(20) COLLATE TSQL,
    SNurse1 VARCHAR(20) COLLATE TSQL,
    SNurse2 VARCHAR(20) COLLATE TSQL,
    Anesthesiatype VARCHAR(1) COLLATE TSQL,
    deliverymode VARCHAR(1) COLLATE TSQL,
    Fetus VARCHAR(1) COLLATE TSQL,
    aogbs VARCHAR(1) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    TransDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixDRMasterFile_Admission ON tbDRMasterFile (IDNum, RefNum);
CREATE INDEX IF NOT EXISTS STATION.ixDRMasterFile_Date ON tbDRMasterFile (DateofDelivery);

-- Newborn rows of a delivery (the delivery window's newborn grid): one row per baby, tied to its
-- delivery by TRANSNUM (the DeliveryNum of tbDRMasterFile). DELIVERYMODE is the id of the mode
-- in tbBuildDeliveryMode (0 when the typed text named no mode).
CREATE TABLE IF NOT EXISTS STATION.TBDELIVERYBABYINFO (
    BABYID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNUM VARCHAR(20) COLLATE TSQL,
    REFNUM VARCHAR(20) COLLATE TSQL,
    BABYNUMBER VARCHAR(50) COLLATE TSQL,
    SEX VARCHAR(10) COLLATE TSQL,
    BABYOUT VARCHAR(50) COLLATE TSQL,
    APGAR VARCHAR(50) COLLATE TSQL,
    PLACENTOUT VARCHAR(50) COLLATE TSQL,
    WEIGHT VARCHAR(50) COLLATE TSQL,
    LENGTH VARCHAR(50) COLLATE TSQL,
    HEADC VARCHAR(50) COLLATE TSQL,
    CHESTC VARCHAR(50) COLLATE TSQL,
    ABDOMINALC VARCHAR(50) COLLATE TSQL,
    ARMC VARCHAR(50) COLLATE TSQL,
    RECTALC VARCHAR(50) COLLATE TSQL,
    TEMPERATURE VARCHAR(50) COLLATE TSQL,
    BPMOTHER VARCHAR(50) COLLATE TSQL,
    DELIVERYMODE INTEGER DEFAULT 0,
    REMARKS VARCHAR(500) COLLATE TSQL,
    TRANSNUM INTEGER,
    USERID VARCHAR(20) COLLATE TSQL,
    TRANSDATE DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixDeliveryBabyInfo_Delivery ON TBDELIVERYBABYINFO (TRANSNUM);

-- Modes of delivery offered for a newborn; Status 1 active. A newborn row keeps the ModeID, so
-- retiring or reordering a mode changes no stored row.
CREATE TABLE IF NOT EXISTS STATION.tbBuildDeliveryMode (
    ModeID INTEGER PRIMARY KEY,
    Description VARCHAR(100) COLLATE TSQL NOT NULL,
    Status BIT DEFAULT 1
);

-- The operation record of a posted procedure (the surgical procedures record and the operation
-- procedures entry): written by STATION..Save_DRChart and one-column updates, signed and unsigned
-- by single updates, read by STATION..Get_DRChartDetails. OperatingNum is never reused, so a
-- reset record's number never comes back for another patient. Dates and times are date-times,
-- each time on its own day.
-- step 8 (schema_steps.cpp): AnesthesiaTime, OperationTime, OperationTime1, OperationTime2,
-- AnesthesiaEndTime, SpecimenInTime and SpecimenOutTime become DATETIME (they move to the end)
-- step 9 (schema_steps.cpp): every time form older saves wrote there, on its own day
CREATE TABLE IF NOT EXISTS STATION.tbDRChart (
    OperatingNum INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum VARCHAR(20) COLLATE TSQL,
    IDNUM VARCHAR(20) COLLATE TSQL,
    TransDate DATETIME,
    USERID VARCHAR(20) COLLATE TSQL,
    PatientType VARCHAR(1) COLLATE TSQL,
    StationID VARCHAR(10) COLLATE TSQL,
    REFNUM VARCHAR(20) COLLATE TSQL,
    ProcedureID VARCHAR(20) COLLATE TSQL,
    PHICCODE VARCHAR(20) COLLATE TSQL,
    RVSUnit VARCHAR(20) COLLATE TSQL,
    Category VARCHAR(1) COLLATE TSQL,
    ORNumber VARCHAR(50) COLLATE TSQL,
    CaseNumber VARCHAR(50) COLLATE TSQL,
    -- staff: codes (doctors from tbCoDoctor, nurses from tbPasswordMain) and free text
    SurgeonID1 VARCHAR(10) COLLATE TSQL,
    SurgeonID2 VARCHAR(10) COLLATE TSQL,
    SurgeonID3 VARCHAR(10) COLLATE TSQL,
    OtherSurgeons VARCHAR(255) COLLATE TSQL,
    AnestheID VARCHAR(10) COLLATE TSQL,
    Anesth1 VARCHAR(10) COLLATE TSQL,
    Anesth2 VARCHAR(10) COLLATE TSQL,
    Anesthesia VARCHAR(100) COLLATE TSQL,
    CnurseID1 VARCHAR(20) COLLATE TSQL,
    CnurseID2 VARCHAR(20) COLLATE TSQL,
    CNOthers VARCHAR(255) COLLATE TSQL,
    SnurseID1 VARCHAR(20) COLLATE TSQL,
    SnurseID2 VARCHAR(20) COLLATE TSQL,
    SNOthers VARCHAR(255) COLLATE TSQL,
    Nurse3 VARCHAR(20) COLLATE TSQL,
    AsstNurseID1 VARCHAR(20) COLLATE TSQL,
    AsstNurseID2 VARCHAR(20) COLLATE TSQL,
    ANOthers VARCHAR(255) COLLATE TSQL,
    AROD VARCHAR(10) COLLATE TSQL,
    Remarks VARCHAR(2000) COLLATE TSQL,
    -- dates and times of the operation
    OperationDate DATETIME,
    OperationDateEnd DATETIME,
    PatientIn DATETIME,
    PatientOut DATETIME,
    OperationTime VARCHAR(30) COLLATE TSQL,
    AnesthesiaDate DATETIME,
    AnesthesiaTime VARCHAR(30) COLLATE TSQL,
    CuttingDate DATETIME,
    OperationTime1 VARCHAR(30) COLLATE TSQL,
    ClosingDate DATETIME,
    OperationTime2 VARCHAR(30) COLLATE TSQL,
    AnesDoneDate DATETIME,
    AnesthesiaEndTime VARCHAR(30) COLLATE TSQL,
    -- narratives
    Prophylaxis VARCHAR(500) COLLATE TSQL,
    prod VARCHAR(4000) COLLATE TSQL,
    psod VARCHAR(4000) COLLATE TSQL,
    procnd VARCHAR(4000) COLLATE TSQL,
    psoc VARCHAR(4000) COLLATE TSQL,
    meds VARCHAR(4000) COLLATE TSQL,
    drains VARCHAR(4000) COLLATE TSQL,
    PF VARCHAR(4000) COLLATE TSQL,
    ot VARCHAR(8000) COLLATE TSQL,
    Opfindings VARCHAR(4000) COLLATE TSQL,
    SpecificDesc VARCHAR(4000) COLLATE TSQL,
    -- specimen
    SpecimenInDate DATETIME,
    SpecimenInTime VARCHAR(30) COLLATE TSQL,
    SpecimenOutDate DATETIME,
    SpecimenOutTime VARCHAR(30) COLLATE TSQL,
    SpecimenText VARCHAR(4000) COLLATE TSQL,
    -- blood and fluids, vital signs
    TotalFluids VARCHAR(100) COLLATE TSQL,
    BloodLoss VARCHAR(100) COLLATE TSQL,
    BloodProducts VARCHAR(100) COLLATE TSQL,
    PreOPBP VARCHAR(30) COLLATE TSQL,
    PreOPTemp VARCHAR(30) COLLATE TSQL,
    PreOPPR VARCHAR(30) COLLATE TSQL,
    PreOPRR VARCHAR(30) COLLATE TSQL,
    PreOPHR VARCHAR(30) COLLATE TSQL,
    PreOPO2Sat VARCHAR(30) COLLATE TSQL,
    PreOPWt VARCHAR(30) COLLATE TSQL,
    -- counts
    SC VARCHAR(1) COLLATE TSQL,
    Instrument VARCHAR(1) COLLATE TSQL,
    Sutures VARCHAR(1) COLLATE TSQL,
    SuturesText VARCHAR(2000) COLLATE TSQL,
    InstrumentsInitial VARCHAR(20) COLLATE TSQL,
    InstrumentsFinal VARCHAR(20) COLLATE TSQL,
    Sponge4 VARCHAR(20) COLLATE TSQL,
    Sponge4Final VARCHAR(20) COLLATE TSQL,
    Sponge8 VARCHAR(20) COLLATE TSQL,
    Sponge8Final VARCHAR(20) COLLATE TSQL,
    Peanuts VARCHAR(20) COLLATE TSQL,
    PeanutsFinal VARCHAR(20) COLLATE TSQL,
    VisceralPack VARCHAR(20) COLLATE TSQL,
    VisceralPackFinal VARCHAR(20) COLLATE TSQL,
    Needles VARCHAR(20) COLLATE TSQL,
    NeedlesFinal VARCHAR(20) COLLATE TSQL,
    AnestheticAgent VARCHAR(500) COLLATE TSQL,
    TimeOfInduction DATETIME,
    -- birth section
    Menarche DATETIME,
    LMP DATETIME,
    Babyout DATETIME,
    PlacentaOut DATETIME,
    Gravida VARCHAR(10) COLLATE TSQL,
    Para VARCHAR(10) COLLATE TSQL,
    Abortion VARCHAR(10) COLLATE TSQL,
    Living VARCHAR(10) COLLATE TSQL,
    FDIU VARCHAR(10) COLLATE TSQL,
    StillBirth VARCHAR(10) COLLATE TSQL,
    Gender VARCHAR(10) COLLATE TSQL,
    BirthWeight VARCHAR(20) COLLATE TSQL,
    BodyLength VARCHAR(20) COLLATE TSQL,
    ApgarScore VARCHAR(20) COLLATE TSQL,
    SMAnd VARCHAR(20) COLLATE TSQL,
    PresentationCBF VARCHAR(1) COLLATE TSQL,
    PresentationDS VARCHAR(1) COLLATE TSQL,
    Episiotomy VARCHAR(1) COLLATE TSQL,
    EpisiotomyDegree VARCHAR(1) COLLATE TSQL,
    VaginalPack VARCHAR(100) COLLATE TSQL,
    -- anaesthesia record
    OperationProposed VARCHAR(500) COLLATE TSQL,
    FoodIntake VARCHAR(500) COLLATE TSQL,
    ManualORNo VARCHAR(20) COLLATE TSQL,
    PostOPBP VARCHAR(30) COLLATE TSQL,
    PostOPO2Sat VARCHAR(30) COLLATE TSQL,
    PostOPPR VARCHAR(30) COLLATE TSQL,
    PostOPRR VARCHAR(30) COLLATE TSQL,
    PostOPStatus VARCHAR(500) COLLATE TSQL,
    PostOPTO INTEGER,
    SystemReview VARCHAR(4000) COLLATE TSQL,
    Premedication VARCHAR(4000) COLLATE TSQL,
    Inductions VARCHAR(4000) COLLATE TSQL,
    [Maintenance] VARCHAR(4000) COLLATE TSQL,
    -- sign-offs: the user who signed each role and when
    SurgeonSignID VARCHAR(20) COLLATE TSQL,
    SurgeonDateSign DATETIME,
    ASurgeonSignID VARCHAR(20) COLLATE TSQL,
    ASurgeonDateSign DATETIME,
    AnestSignID VARCHAR(20) COLLATE TSQL,
    AnesDateSign DATETIME,
    CNurseSignID VARCHAR(20) COLLATE TSQL,
    CnurseDateSign DATETIME,
    SNurseSignID VARCHAR(20) COLLATE TSQL,
    SnurseDateSign DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixDRChart_Admission ON tbDRChart (IDNUM, REFNUM);

-- The sponge counts of an operation record at the site that counts in a grid: one row per
-- entry, written by STATION..sp_OR_SaveSpongeCount (a re-save rewrites the entry) and read by
-- STATION..sp_OR_GetSpongeRecords. A reset of the record leaves its rows.
CREATE TABLE IF NOT EXISTS STATION.tbORSpongeCount (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    OperatingNum INTEGER NOT NULL,
    EntryNum INTEGER NOT NULL,
    HospNum VARCHAR(20) COLLATE TSQL,
    RefNum VARCHAR(20) COLLATE TSQL,
    Sponge VARCHAR(100) COLLATE TSQL,
    InitialCount INTEGER,
    FirstCountOnTable INTEGER,
    FirstCountOnFloor INTEGER,
    FirstCountTotal INTEGER,
    SecondCountOnTable INTEGER,
    SecondCountOnFloor INTEGER,
    SecondCountTotal INTEGER,
    CounterStaff1 VARCHAR(100) COLLATE TSQL,
    CounterStaff2 VARCHAR(100) COLLATE TSQL,
    ProcedureID VARCHAR(20) COLLATE TSQL,
    PRIMARY KEY (IDNum, OperatingNum, EntryNum)
);

-- Procedure codes that are caesarean sections: their record adds the post-partum form and the
-- tab "For DR Procedures".
CREATE TABLE IF NOT EXISTS STATION.tbIsCesareanPRC (
    PrcID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY
);

-- ===== Patient workspace: exam catalogues, station reports, request status =====

-- The exam catalogues of the pick lists, read whole in their own order. On the hospital's
-- server they are views over the BUILD_FILE exam tables; SQLite keeps a view inside its own
-- file, so the embedded database holds them as tables that the demo builder and the tests fill
-- beside the exam tables. Common 'Y' marks the exams the
-- workspace's own lists show.
CREATE TABLE IF NOT EXISTS STATION.LaboratoryExams (
    Code VARCHAR(10) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    sectioncode VARCHAR(5) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A',
    Common VARCHAR(1) COLLATE TSQL DEFAULT 'N'
);
CREATE TABLE IF NOT EXISTS STATION.XrayExams (
    Code VARCHAR(10) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A',
    Common VARCHAR(1) COLLATE TSQL DEFAULT 'N'
);
CREATE TABLE IF NOT EXISTS STATION.UltraExams (
    Code VARCHAR(10) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A',
    Common VARCHAR(1) COLLATE TSQL DEFAULT 'N'
);
CREATE TABLE IF NOT EXISTS STATION.PTExams (
    Code VARCHAR(10) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS STATION.CTExams (
    Code VARCHAR(10) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS STATION.RTSExams (
    Code VARCHAR(10) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS STATION.AudioExams (
    Code VARCHAR(10) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS STATION.HSExams (
    Code VARCHAR(10) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
CREATE TABLE IF NOT EXISTS STATION.NuclearExams (
    Code VARCHAR(10) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
-- The price of an exam by department and room class (Nurse_GetExamAmount); on the hospital's
-- server the procedure reads the department tables, here it reads this one.
CREATE TABLE IF NOT EXISTS STATION.tbNurse_ExamAmount (
    DepartmentID VARCHAR(5) COLLATE TSQL NOT NULL,
    RoomClassID VARCHAR(5) COLLATE TSQL NOT NULL,
    ExamID VARCHAR(20) COLLATE TSQL NOT NULL,
    Amount MONEY,
    PRIMARY KEY (DepartmentID, RoomClassID, ExamID)
);
-- The "Other Departments" list: one line per row.
CREATE TABLE IF NOT EXISTS STATION.OtherExams (
    ItemName VARCHAR(100) COLLATE TSQL,
    RevenueID VARCHAR(5) COLLATE TSQL
);

-- The station reports of the workspace (RecordStatus 1 listed); ReportType picks the report.
CREATE TABLE IF NOT EXISTS STATION.tbNurse_ReportList (
    ReportID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReportType VARCHAR(5) COLLATE TSQL,
    ReportName VARCHAR(100) COLLATE TSQL,
    RecordStatus INTEGER DEFAULT 1
);

-- Clinical and cash assessments entered for a patient (written by the assessment windows; the
-- workspace lists them). RecordStatus '' open, 'R' revoked.
CREATE TABLE IF NOT EXISTS STATION.tbNurseAssessment (
    AssessID INTEGER PRIMARY KEY AUTOINCREMENT,
    AssessNum VARCHAR(20) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL,
    HospNum VARCHAR(15) COLLATE TSQL,
    RevenueID VARCHAR(5) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    Amount MONEY DEFAULT 0,
    AssessDate DATETIME,
    UserID VARCHAR(20) COLLATE TSQL,
    StationID VARCHAR(5) COLLATE TSQL,
    Remarks VARCHAR(255) COLLATE TSQL,
    RecordStatus VARCHAR(1) COLLATE TSQL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseAssessment_Admission ON tbNurseAssessment (IDNum);

-- The day's discharges of a station, rebuilt by STATION..Nurse_dischargeList for its report.
CREATE TABLE IF NOT EXISTS STATION.tbNurseDischargeList (
    StationID VARCHAR(5) COLLATE TSQL,
    ReportDate DATE,
    IDNum VARCHAR(20) COLLATE TSQL,
    HospNum VARCHAR(15) COLLATE TSQL,
    PatientName VARCHAR(150) COLLATE TSQL,
    RoomID VARCHAR(10) COLLATE TSQL,
    AdmDate DATETIME,
    DcrDate DATETIME
);

-- Nurses' notes of an admission (the Nurses Notes tab of the workspace); TransNum is the
-- note's number by which one note is read, corrected, deleted and printed.
CREATE TABLE IF NOT EXISTS STATION.tbNurseNotes (
    TransNum INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    transdate DATETIME,
    Dayshift VARCHAR(10) COLLATE TSQL,
    Notes TEXT COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    StationID VARCHAR(5) COLLATE TSQL,
    EntryDate DATETIME,
    UpdateDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseNotes_Admission ON tbNurseNotes (IDNum, transdate);

-- The nursing profile of one admission (the Patient Profile tab): history code slots, the
-- brief history and the physical examination texts.
CREATE TABLE IF NOT EXISTS STATION.tbNurseProfile (
    Hospnum VARCHAR(15) COLLATE TSQL NOT NULL,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    BriefHistory TEXT COLLATE TSQL,
    PEskin TEXT COLLATE TSQL,
    PEheadneck TEXT COLLATE TSQL,
    PEthorax TEXT COLLATE TSQL,
    PEabdomen TEXT COLLATE TSQL,
    PEextremeties TEXT COLLATE TSQL,
    PElympnodes TEXT COLLATE TSQL,
    PEgenitalia TEXT COLLATE TSQL,
    PErectal TEXT COLLATE TSQL,
    PEneurological TEXT COLLATE TSQL,
    PEOthers TEXT COLLATE TSQL,
    PH1 VARCHAR(5) COLLATE TSQL,
    PH2 VARCHAR(5) COLLATE TSQL,
    PH3 VARCHAR(5) COLLATE TSQL,
    PH4 VARCHAR(5) COLLATE TSQL,
    PSH1 VARCHAR(5) COLLATE TSQL,
    PSH2 VARCHAR(5) COLLATE TSQL,
    PSH3 VARCHAR(5) COLLATE TSQL,
    FH1 VARCHAR(5) COLLATE TSQL,
    FH2 VARCHAR(5) COLLATE TSQL,
    FH3 VARCHAR(5) COLLATE TSQL,
    FH4 VARCHAR(5) COLLATE TSQL,
    Others TEXT COLLATE TSQL,
    TransDate DATETIME,
    UserID VARCHAR(20) COLLATE TSQL,
    PRIMARY KEY (Hospnum, IDNum)
);

-- Vital-sign readings of an admission (written by STATION..Nurse_UpdateVitalSigns, listed by
-- the request-list component's type "4"). ScheduleTime is when the next reading is due under
-- the monitoring profile; Status "DONE" marks a reading taken.
CREATE TABLE IF NOT EXISTS STATION.tbNurseVitalSigns (
    ReadingID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    TransDate DATETIME,
    BloodPressure VARCHAR(10) COLLATE TSQL,
    Temperature VARCHAR(10) COLLATE TSQL,
    PulseRate VARCHAR(10) COLLATE TSQL,
    RespiratoryRate VARCHAR(10) COLLATE TSQL,
    O2Sat VARCHAR(10) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    Protocol VARCHAR(30) COLLATE TSQL,
    ProtocolID VARCHAR(2) COLLATE TSQL,
    Status VARCHAR(10) COLLATE TSQL,
    ScheduleTime DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseVitalSigns_Admission ON tbNurseVitalSigns (IDNum, TransDate);

-- Diet postings of an admission, one row per posting (STATION..Nurse_AppendDiet); the current
-- diet itself is DietID of PATIENT_DATA..tbPatient2.
CREATE TABLE IF NOT EXISTS STATION.tbNurseDietPosting (
    PostingID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    HospNum VARCHAR(15) COLLATE TSQL,
    DietID VARCHAR(10) COLLATE TSQL,
    TransDate DATETIME,
    Remarks VARCHAR(500) COLLATE TSQL,
    UserName VARCHAR(100) COLLATE TSQL,
    ExtraMeal VARCHAR(1) COLLATE TSQL,
    Reference VARCHAR(20) COLLATE TSQL,
    Hostname VARCHAR(50) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseDietPosting_Admission ON tbNurseDietPosting (IDNum, TransDate);

-- Rooms kept for an admission while she lies elsewhere; a room transfer releases the room
-- (Status "R"). Read and written by sp_Nurse_Check/Update_Maintained_Room.
CREATE TABLE IF NOT EXISTS STATION.tbNurseMaintainedRoom (
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    RoomID VARCHAR(10) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'M',
    UserID VARCHAR(20) COLLATE TSQL,
    UpdateDate DATETIME
);

-- Room-transfer requests the station sends instead of transferring (STATION..NurseReq_RmTransfer,
-- while the setup switch DisableRoomTransferNotice is on); Status "P" until admitting acts.
CREATE TABLE IF NOT EXISTS STATION.tbNurseRoomTransferRequest (
    RequestID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    RoomID VARCHAR(10) COLLATE TSQL,
    TransferDate DATETIME,
    UserID VARCHAR(20) COLLATE TSQL,
    RoomRate MONEY,
    Flag VARCHAR(1) COLLATE TSQL,
    RequestDate DATETIME,
    Hostname VARCHAR(50) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'P'
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseRoomTransferRequest_Admission ON tbNurseRoomTransferRequest (IDNum);

-- ===== Order save: request numbers, laboratory work rows, direct charging =====

-- The request-number counter: Nurse_AppendNurseLogBook draws one number per request inside the
-- caller's transaction, so two workstations never share one; Lab_NurseCharging2 draws the
-- laboratory's charge reference numbers from the same row.
CREATE TABLE IF NOT EXISTS STATION.tbNurseRequestCounter (
    CounterID INTEGER PRIMARY KEY,
    RequestNum INTEGER NOT NULL DEFAULT 0,
    LabReferenceNum INTEGER NOT NULL DEFAULT 0
);

-- The laboratory exams of a user's last order save, one row each with its STAT flag; every save
-- replaces the user's rows. The laboratory request form finds the save's requests through them.
CREATE TABLE IF NOT EXISTS STATION.tbNurse_StatRequest (
    StatRequestID INTEGER PRIMARY KEY AUTOINCREMENT,
    ExamID VARCHAR(20) COLLATE TSQL,
    SpecimenID VARCHAR(10) COLLATE TSQL,
    SectionID VARCHAR(5) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL NOT NULL,
    Stat VARCHAR(1) COLLATE TSQL,
    StationID VARCHAR(5) COLLATE TSQL,
    RequestDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseStatRequest_User ON tbNurse_StatRequest (UserID);

-- The direct charges of a user's last order save (x-ray, ultrasound, CT, heart station): one
-- row per request charged; every save replaces the user's rows.
CREATE TABLE IF NOT EXISTS STATION.tbNurse_DepartmentCharging (
    ChargingID INTEGER PRIMARY KEY AUTOINCREMENT,
    UserID VARCHAR(20) COLLATE TSQL NOT NULL,
    IDNum VARCHAR(20) COLLATE TSQL,
    RevenueID VARCHAR(5) COLLATE TSQL,
    RequestNum VARCHAR(20) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    Amount MONEY DEFAULT 0,
    ChargeDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseDepartmentCharging_User
    ON tbNurse_DepartmentCharging (UserID, RevenueID);

-- The departments the charge and assessment windows list: the station's own charging codes
-- (sp_DR_ChargingCodes) and the clinical departments of the clinical assessment
-- (Clinical 1; NeedsValidation 1 only when the hospital lets assessments go without it).
CREATE TABLE IF NOT EXISTS STATION.tbNurseChargingDepartment (
    StationID VARCHAR(5) COLLATE TSQL NOT NULL,
    RevenueID VARCHAR(5) COLLATE TSQL NOT NULL,
    ItemName VARCHAR(100) COLLATE TSQL,
    Clinical BIT DEFAULT 0,
    NeedsValidation BIT DEFAULT 0,
    SortOrder INTEGER DEFAULT 0,
    PRIMARY KEY (StationID, RevenueID)
);

-- The operating-room nurses' record of one operation (site "QZ"), one row per operation.
CREATE TABLE IF NOT EXISTS STATION.tbORMasterFile (
    OperatingNum INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum VARCHAR(20) COLLATE TSQL,
    IDNUM VARCHAR(20) COLLATE TSQL,
    TransDate DATETIME,
    USERID VARCHAR(20) COLLATE TSQL,
    SurgeonID1 VARCHAR(20) COLLATE TSQL,
    SurgeonID2 VARCHAR(20) COLLATE TSQL,
    SurgeonID3 VARCHAR(20) COLLATE TSQL,
    SnurseID1 VARCHAR(20) COLLATE TSQL,
    SnurseID2 VARCHAR(20) COLLATE TSQL,
    CnurseID1 VARCHAR(20) COLLATE TSQL,
    CnurseID2 VARCHAR(20) COLLATE TSQL,
    AnestheID VARCHAR(20) COLLATE TSQL,
    Anesthesia VARCHAR(100) COLLATE TSQL,
    OperationDate DATETIME,
    OperationTime1 DATETIME,
    OperationTime2 DATETIME,
    ProcedureID VARCHAR(20) COLLATE TSQL,
    Category VARCHAR(1) COLLATE TSQL,
    SC VARCHAR(1) COLLATE TSQL,
    prod TEXT,
    psod TEXT,
    procnd TEXT,
    psoc TEXT,
    meds TEXT,
    drains TEXT,
    PatientType VARCHAR(1) COLLATE TSQL,
    StationID VARCHAR(10) COLLATE TSQL,
    RefNum VARCHAR(20) COLLATE TSQL,
    AnesthesiaTime DATETIME,
    Remarks TEXT,
    PatientIn DATETIME,
    PatientOut DATETIME,
    ORNumber VARCHAR(50) COLLATE TSQL,
    Anesth1 VARCHAR(20) COLLATE TSQL,
    Anesth2 VARCHAR(20) COLLATE TSQL,
    Nurse3 VARCHAR(20) COLLATE TSQL,
    CNOthers VARCHAR(200) COLLATE TSQL,
    SNOthers VARCHAR(200) COLLATE TSQL,
    OtherSurgeons VARCHAR(200) COLLATE TSQL,
    OperationDateEnd DATETIME,
    OperationDescription TEXT,
    AnesOthers VARCHAR(200) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixORMasterFile_Admission ON tbORMasterFile (IDNUM, RefNum);

-- The count rows of a nurses' record: the seven cells of a grid row, the row number, the
-- operation, the admission and the grid (1 sponges, 2 instruments, needles and sutures). The
-- save's insert names no columns: this order is the one it relies on.
CREATE TABLE IF NOT EXISTS STATION.tbSpongeCount (
    Column1 VARCHAR(50) COLLATE TSQL,
    Column2 VARCHAR(50) COLLATE TSQL,
    Column3 VARCHAR(50) COLLATE TSQL,
    Column4 VARCHAR(50) COLLATE TSQL,
    Column5 VARCHAR(50) COLLATE TSQL,
    Column6 VARCHAR(50) COLLATE TSQL,
    Column7 VARCHAR(50) COLLATE TSQL,
    RowNum INTEGER,
    OPERATINGNUM VARCHAR(20) COLLATE TSQL,
    IDNUM VARCHAR(20) COLLATE TSQL,
    TYPE INTEGER
);
CREATE INDEX IF NOT EXISTS STATION.ixSpongeCount_Record ON tbSpongeCount (IDNUM, OPERATINGNUM, TYPE);

-- Receipts of released laboratory results (the release list's Received): who received which
-- tbNurseCommunicationFile row and when.
CREATE TABLE IF NOT EXISTS STATION.tbNurseLabResultReceipt (
    ReceiptID INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestID INTEGER NOT NULL,
    IDNum VARCHAR(20) COLLATE TSQL,
    HospNum VARCHAR(15) COLLATE TSQL,
    LabID VARCHAR(20) COLLATE TSQL,
    SectionID VARCHAR(5) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    ReceivedDate DATETIME,
    HostName VARCHAR(50) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseLabResultReceipt_Request ON tbNurseLabResultReceipt (RequestID);

-- Mark-up types of the new scheme (mark-up settings; offered by the mark-up entry dialog while
-- Status is 'A'). Operation '*' multiplies the price by 1 + Markup, '+' adds Markup. MarkupID is
-- the first column: the settings list takes list column 1 as the code.
CREATE TABLE IF NOT EXISTS STATION.tbDRMarkUp (
    MarkupID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
    Markup VARCHAR(20) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A',
    Operation VARCHAR(1) COLLATE TSQL DEFAULT '+'
);

-- Mark-up types of the old scheme: a factor the price is multiplied by.
CREATE TABLE IF NOT EXISTS STATION.tbMarkUp (
    MarkupName VARCHAR(100) COLLATE TSQL NOT NULL PRIMARY KEY,
    MarkUp VARCHAR(20) COLLATE TSQL
);

-- The charge-slip print buffer: the lines of the slip a workstation is about to print, kept per
-- workstation (HOST_NAME()) so that another workstation's save never changes them. Filled by the
-- charge save and the reprint, read by the charge-slip templates.
CREATE TABLE IF NOT EXISTS STATION.tbDRChargePrint (
    PrintID INTEGER PRIMARY KEY AUTOINCREMENT,
    HostName VARCHAR(50) COLLATE TSQL NOT NULL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    Amount MONEY DEFAULT 0,
    RevenueID VARCHAR(5) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixDRChargePrint_Host ON tbDRChargePrint (HostName, RevenueID);

-- Oxygen posted with a charge: the tank's readings under the charge slip.
CREATE TABLE IF NOT EXISTS STATION.tbDROxygenMonitoring (
    OxygenID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL,
    RefNum VARCHAR(20) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    InitialR REAL DEFAULT 0,
    LastR REAL DEFAULT 0,
    Quantity VARCHAR(20) COLLATE TSQL,
    Amount VARCHAR(20) COLLATE TSQL,
    TankNum VARCHAR(20) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    StationID VARCHAR(5) COLLATE TSQL,
    TransDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixDROxygenMonitoring_RefNum ON tbDROxygenMonitoring (RefNum);

-- Audit of unit prices changed under a supervisor's approval when charges are posted.
CREATE TABLE IF NOT EXISTS STATION.tbSupervisorTransaction (
    TransactionID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL,
    RevenueID VARCHAR(5) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    SupervisorID VARCHAR(20) COLLATE TSQL,
    RefNum VARCHAR(20) COLLATE TSQL,
    Remarks VARCHAR(100) COLLATE TSQL,
    PriceBefore VARCHAR(20) COLLATE TSQL,
    UnitPrice VARCHAR(20) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    TransDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixSupervisorTransaction_RefNum ON tbSupervisorTransaction (RefNum);

-- The medicines requested for an admission, copied from its pharmacy requests by
-- sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines before the check of medicines not yet
-- administered; Administered 1 once given.
CREATE TABLE IF NOT EXISTS STATION.tbNursePatientMedicines (
    RequestNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    RequestDate DATETIME,
    Administered BIT DEFAULT 0
);
CREATE INDEX IF NOT EXISTS STATION.ixNursePatientMedicines_Admission
    ON tbNursePatientMedicines (IDNum, ItemID);

-- Heart-station results: one row per result of an admission's request. FormType names the
-- form letter ("A" to "M") and so the template that prints it; an empty FormType marks a
-- package request whose exams are the rows with PackageRequestNum = its RequestNum. ReaderID "E"
-- marks an ECG reading and "R" a pulmonary function reading (their values below).
CREATE TABLE IF NOT EXISTS STATION.tbHSResult (
    ResultID INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestNum VARCHAR(20) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    ExamCode VARCHAR(20) COLLATE TSQL,
    Examination VARCHAR(100) COLLATE TSQL,
    ExamDate DATETIME,
    ResultDate DATETIME,
    FormType VARCHAR(5) COLLATE TSQL,
    AttendingDoctor VARCHAR(100) COLLATE TSQL,
    Cardiologist VARCHAR(100) COLLATE TSQL,
    ReaderID VARCHAR(10) COLLATE TSQL,
    PackageRequestNum VARCHAR(20) COLLATE TSQL,
    rhythm VARCHAR(50) COLLATE TSQL,
    atrial VARCHAR(20) COLLATE TSQL,
    ventric VARCHAR(20) COLLATE TSQL,
    pwave VARCHAR(50) COLLATE TSQL,
    pr_inter VARCHAR(20) COLLATE TSQL,
    qrs VARCHAR(20) COLLATE TSQL,
    st_seg VARCHAR(50) COLLATE TSQL,
    twave VARCHAR(50) COLLATE TSQL,
    qt_inter VARCHAR(20) COLLATE TSQL,
    interpret VARCHAR(1000) COLLATE TSQL,
    ExamTime VARCHAR(20) COLLATE TSQL,
    ResidentID VARCHAR(100) COLLATE TSQL,
    bp VARCHAR(20) COLLATE TSQL,
    WT VARCHAR(20) COLLATE TSQL,
    Transtime VARCHAR(20) COLLATE TSQL,
    Height VARCHAR(20) COLLATE TSQL,
    Result VARCHAR(1000) COLLATE TSQL,
    Findings VARCHAR(4000) COLLATE TSQL,
    Impression VARCHAR(2000) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixHSResult_Admission ON tbHSResult (IDNum, PackageRequestNum);
CREATE INDEX IF NOT EXISTS STATION.ixHSResult_Request ON tbHSResult (RequestNum);

-- Rehabilitation medicine results of an admission.
CREATE TABLE IF NOT EXISTS STATION.tbPTResult (
    ResultID INTEGER PRIMARY KEY AUTOINCREMENT,
    RefNum VARCHAR(20) COLLATE TSQL,
    RequestNum VARCHAR(20) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    Examination VARCHAR(100) COLLATE TSQL,
    ResultDate DATETIME,
    Result VARCHAR(4000) COLLATE TSQL,
    InitialEvaluation VARCHAR(4000) COLLATE TSQL,
    Endorsement VARCHAR(4000) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixPTResult_Admission ON tbPTResult (IDNum);

-- Nuclear medicine results of an admission.
CREATE TABLE IF NOT EXISTS STATION.tbNuclearResult (
    ResultID INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestNum VARCHAR(20) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    Examination VARCHAR(100) COLLATE TSQL,
    TransDate DATETIME,
    ResultDate DATETIME,
    DrLastName VARCHAR(50) COLLATE TSQL,
    DrFirstName VARCHAR(50) COLLATE TSQL,
    DrMiddleName VARCHAR(50) COLLATE TSQL,
    Interpretation VARCHAR(4000) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixNuclearResult_Admission ON tbNuclearResult (IDNum);

-- Pulmonary results of an admission; FormType "A" is an arterial blood gas with its values.
CREATE TABLE IF NOT EXISTS STATION.tbPulmoResult (
    ResultID INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestNum VARCHAR(20) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    HospNum VARCHAR(15) COLLATE TSQL,
    Examination VARCHAR(100) COLLATE TSQL,
    TransDate DATETIME,
    ResultDate DATETIME,
    DrLastName VARCHAR(50) COLLATE TSQL,
    DrFirstName VARCHAR(50) COLLATE TSQL,
    DrMiddleName VARCHAR(50) COLLATE TSQL,
    Interpretation VARCHAR(4000) COLLATE TSQL,
    FormType VARCHAR(5) COLLATE TSQL,
    pH VARCHAR(10) COLLATE TSQL,
    pCO2 VARCHAR(10) COLLATE TSQL,
    pO2 VARCHAR(10) COLLATE TSQL,
    HCO3 VARCHAR(10) COLLATE TSQL,
    BaseExcess VARCHAR(10) COLLATE TSQL,
    O2Sat VARCHAR(10) COLLATE TSQL,
    FiO2 VARCHAR(10) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixPulmoResult_Admission ON tbPulmoResult (IDNum);

-- Neurology examinations of an admission; Section "A" is an EEG, any other an EMG and nerve
-- conduction study. Their findings are kept by file number.
CREATE TABLE IF NOT EXISTS STATION.tbNeuroResult (
    ResultID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    HospNum VARCHAR(15) COLLATE TSQL,
    Code VARCHAR(20) COLLATE TSQL,
    Description VARCHAR(100) COLLATE TSQL,
    RequestDate DATETIME,
    ChargeSlip VARCHAR(20) COLLATE TSQL,
    RequestNum VARCHAR(20) COLLATE TSQL,
    Section VARCHAR(5) COLLATE TSQL,
    FileNumber VARCHAR(20) COLLATE TSQL,
    Findings VARCHAR(4000) COLLATE TSQL,
    Impression VARCHAR(2000) COLLATE TSQL,
    Neurologist VARCHAR(100) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixNeuroResult_Admission ON tbNeuroResult (IDNum);
CREATE INDEX IF NOT EXISTS STATION.ixNeuroResult_File ON tbNeuroResult (FileNumber);

-- The measured values of an EMG ("EMG") or nerve conduction ("NCV") study, by file and
-- hospital number, in the order taken.
CREATE TABLE IF NOT EXISTS STATION.tbNeuroStudyData (
    DataID INTEGER PRIMARY KEY AUTOINCREMENT,
    FileNumber VARCHAR(20) COLLATE TSQL NOT NULL,
    HospNum VARCHAR(15) COLLATE TSQL NOT NULL,
    StudyType VARCHAR(5) COLLATE TSQL NOT NULL,
    Nerve VARCHAR(50) COLLATE TSQL,
    Site VARCHAR(50) COLLATE TSQL,
    Latency VARCHAR(20) COLLATE TSQL,
    Amplitude VARCHAR(20) COLLATE TSQL,
    Velocity VARCHAR(20) COLLATE TSQL,
    Remarks VARCHAR(200) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixNeuroStudyData_File ON tbNeuroStudyData (FileNumber, HospNum);

-- ECG report rows written on a double-click of an ECG reading: one per admission and result
-- date, values as handed over.
CREATE TABLE IF NOT EXISTS STATION.tbECGReport (
    ReportID INTEGER PRIMARY KEY AUTOINCREMENT,
    Rhythm VARCHAR(60) COLLATE TSQL,
    Atrial VARCHAR(30) COLLATE TSQL,
    Ventric VARCHAR(30) COLLATE TSQL,
    PWave VARCHAR(60) COLLATE TSQL,
    PRInter VARCHAR(30) COLLATE TSQL,
    QRS VARCHAR(30) COLLATE TSQL,
    STSeg VARCHAR(60) COLLATE TSQL,
    TWave VARCHAR(60) COLLATE TSQL,
    QTInter VARCHAR(30) COLLATE TSQL,
    Interpret VARCHAR(1010) COLLATE TSQL,
    PatientName VARCHAR(100) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL,
    Age VARCHAR(20) COLLATE TSQL,
    ResultDate VARCHAR(30) COLLATE TSQL,
    ExamTime VARCHAR(30) COLLATE TSQL,
    Room VARCHAR(20) COLLATE TSQL,
    AttendingDoctor VARCHAR(100) COLLATE TSQL,
    Cardiologist VARCHAR(100) COLLATE TSQL,
    ResidentID VARCHAR(110) COLLATE TSQL,
    BP VARCHAR(30) COLLATE TSQL,
    WT VARCHAR(30) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixECGReport_Admission ON tbECGReport (IDNum, ResultDate);

-- Pulmonary function report rows written on a double-click of a pulmonary reading: one per
-- admission and result date.
CREATE TABLE IF NOT EXISTS STATION.tbPulmoReport (
    ReportID INTEGER PRIMARY KEY AUTOINCREMENT,
    PatientName VARCHAR(100) COLLATE TSQL,
    Age VARCHAR(20) COLLATE TSQL,
    ExamName VARCHAR(100) COLLATE TSQL,
    Room VARCHAR(20) COLLATE TSQL,
    Sex VARCHAR(10) COLLATE TSQL,
    AttendingDoctor VARCHAR(100) COLLATE TSQL,
    Transtime VARCHAR(30) COLLATE TSQL,
    Height VARCHAR(30) COLLATE TSQL,
    ResultDate VARCHAR(30) COLLATE TSQL,
    Result VARCHAR(1010) COLLATE TSQL,
    Cardiologist VARCHAR(100) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS STATION.ixPulmoReport_Admission ON tbPulmoReport (IDNum, ResultDate);

-- Cash and walk-in assessments: one row per priced line, under the assessment number of its
-- save. Walk-ins stand under IDNum and HospNum 'CASH'. RecordStatus '' open, 'Given' (set by the
-- cashier's side once paid and given), 'REVOKED'.
CREATE TABLE IF NOT EXISTS STATION.tbDRAssessment (
    LineID INTEGER PRIMARY KEY AUTOINCREMENT,
    AssessNum VARCHAR(20) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL,
    HospNum VARCHAR(15) COLLATE TSQL,
    PatientName VARCHAR(150) COLLATE TSQL,
    AssessDate DATETIME,
    RevenueID VARCHAR(5) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Description VARCHAR(150) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    Amount MONEY DEFAULT 0,
    UserID VARCHAR(20) COLLATE TSQL,
    RequestDocCode VARCHAR(20) COLLATE TSQL,
    RequestDocName VARCHAR(100) COLLATE TSQL,
    Remarks VARCHAR(255) COLLATE TSQL,
    RecordStatus VARCHAR(10) COLLATE TSQL DEFAULT '',
    RevokedBy VARCHAR(20) COLLATE TSQL,
    RevokedDate DATETIME,
    RevokeReason VARCHAR(255) COLLATE TSQL
);
-- step 6 (schema_steps.cpp): SpecimenID
CREATE INDEX IF NOT EXISTS STATION.ixDRAssessment_Number ON tbDRAssessment (AssessNum);
CREATE INDEX IF NOT EXISTS STATION.ixDRAssessment_Admission ON tbDRAssessment (IDNum);

-- The lines of one assessment for its slip, keyed by number: a print replaces only its own
-- number's rows, so two workstations printing at once never empty each other's slip.
CREATE TABLE IF NOT EXISTS STATION.tbDRAssessPrint (
    PrintID INTEGER PRIMARY KEY AUTOINCREMENT,
    AssessNum VARCHAR(20) COLLATE TSQL NOT NULL,
    RevenueID VARCHAR(5) COLLATE TSQL,
    Department VARCHAR(100) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Description VARCHAR(150) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    Amount MONEY DEFAULT 0
);
CREATE INDEX IF NOT EXISTS STATION.ixDRAssessPrint_Number ON tbDRAssessPrint (AssessNum);

-- Items of a package that a receivable save left unused, one row per item and charge slip.
CREATE TABLE IF NOT EXISTS STATION.tbDRPackageItemsUnused (
    UnusedID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL,
    LocationID VARCHAR(10) COLLATE TSQL,
    RevenueID VARCHAR(5) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL,
    Quantity REAL DEFAULT 0,
    UnitPrice MONEY DEFAULT 0,
    Amount MONEY DEFAULT 0,
    UserID VARCHAR(20) COLLATE TSQL,
    RefNum VARCHAR(20) COLLATE TSQL,
    TransDate DATETIME
);
CREATE INDEX IF NOT EXISTS STATION.ixDRPackageItemsUnused_Admission ON tbDRPackageItemsUnused (IDNum);

-- Pharmacy transcription notes of the ward, one row per note line; all lines of one save carry
-- one assessment number. Status '' pending, "REVOKED", or the pharmacy's own "OR..." once it has
-- processed the line.
CREATE TABLE IF NOT EXISTS STATION.tbNurseTranscriptionNote (
    TRANSNUM INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum VARCHAR(15) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    PatientType VARCHAR(1) COLLATE TSQL,
    ItemID VARCHAR(20) COLLATE TSQL NOT NULL,
    Amount MONEY DEFAULT 0,
    Quantity REAL DEFAULT 0,
    DosageID VARCHAR(10) COLLATE TSQL,
    LabSectionID VARCHAR(10) COLLATE TSQL,
    TransDate DATETIME,
    RevenueID VARCHAR(5) COLLATE TSQL,
    DoctorID VARCHAR(20) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    Remarks VARCHAR(50) COLLATE TSQL,
    Description VARCHAR(150) COLLATE TSQL,
    StationID VARCHAR(10) COLLATE TSQL,
    Transcribed VARCHAR(1) COLLATE TSQL,
    IsGeneric VARCHAR(1) COLLATE TSQL,
    AssessNum VARCHAR(20) COLLATE TSQL,
    RoomID VARCHAR(20) COLLATE TSQL,
    Status VARCHAR(20) COLLATE TSQL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS STATION.ixNurseTranscriptionNote_Admission
    ON tbNurseTranscriptionNote (IDNum, ItemID, AssessNum);
