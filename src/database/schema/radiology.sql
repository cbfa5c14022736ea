-- RADIOLOGY: the department's own database; the ward's tables arrive with the windows that use them.

-- Interpreted examinations of an admission by section ('XR' X-ray, 'US' ultrasound, 'CT'
-- CT-scan); the clinical summary lists them per confinement.
CREATE TABLE IF NOT EXISTS RADIOLOGY.tbRadResult (
    ResultID INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    SectionID VARCHAR(2) COLLATE TSQL NOT NULL,
    Examination VARCHAR(100) COLLATE TSQL,
    ExamDate DATETIME,
    Interpretation VARCHAR(4000) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS RADIOLOGY.ixRadResult_Admission ON tbRadResult (IDNum, SectionID);
-- step 2 (schema_steps.cpp): RequestNum, TransDate, ResultDate, the reader's names, XrayNum,
-- TelNum, ControlNum, Radiologist2 to 4, Remarks, RadCode; and the section views tbXRResult,
-- tbUlResult and tbCTResult that the result sub-tabs read.

-- Print rows of "RadioResult.Rpt": one print per user (UserID) and admission (AdmNum), cleared
-- and refilled by SPRADIO_ResultPrint's caller before each print.
CREATE TABLE IF NOT EXISTS RADIOLOGY.tbRadioResult (
    RowID INTEGER PRIMARY KEY AUTOINCREMENT,
    PatientName VARCHAR(100) COLLATE TSQL,
    HospNum VARCHAR(15) COLLATE TSQL,
    AttendingDoctor VARCHAR(100) COLLATE TSQL,
    ExamName VARCHAR(100) COLLATE TSQL,
    CivilStatus VARCHAR(20) COLLATE TSQL,
    Age VARCHAR(20) COLLATE TSQL,
    Sex VARCHAR(10) COLLATE TSQL,
    AdmNum VARCHAR(20) COLLATE TSQL,
    XrayNum VARCHAR(20) COLLATE TSQL,
    RoomID VARCHAR(20) COLLATE TSQL,
    TransDate VARCHAR(30) COLLATE TSQL,
    Interpretation VARCHAR(8000) COLLATE TSQL,
    DoctorName VARCHAR(100) COLLATE TSQL,
    ResultInfo VARCHAR(100) COLLATE TSQL,
    TelNum VARCHAR(30) COLLATE TSQL,
    FilmNum VARCHAR(20) COLLATE TSQL,
    ControlNum VARCHAR(20) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL,
    Radiologist2 VARCHAR(100) COLLATE TSQL,
    Remarks VARCHAR(500) COLLATE TSQL,
    Spare VARCHAR(100) COLLATE TSQL,
    RadCode VARCHAR(20) COLLATE TSQL,
    Radiologist3 VARCHAR(100) COLLATE TSQL,
    Radiologist4 VARCHAR(100) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS RADIOLOGY.ixRadioResult_User ON tbRadioResult (UserID, AdmNum);
