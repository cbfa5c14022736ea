-- LABORATORY: the department's own database; the ward's tables arrive with the windows that use them.

-- Print rows of the laboratory request form, one per exam, kept per user: the form template
-- reads the rows of the user who printed it; each print clears that user's rows first.
CREATE TABLE IF NOT EXISTS LABORATORY.tbLabRequestForm (
    FormRowID INTEGER PRIMARY KEY AUTOINCREMENT,
    Origin VARCHAR(5) COLLATE TSQL,
    ExamCode VARCHAR(20) COLLATE TSQL,
    SpecimenID VARCHAR(10) COLLATE TSQL,
    UserID VARCHAR(20) COLLATE TSQL NOT NULL,
    SectionID VARCHAR(5) COLLATE TSQL,
    ProcessBy VARCHAR(20) COLLATE TSQL,
    RequestType VARCHAR(1) COLLATE TSQL,
    AccountNumber VARCHAR(20) COLLATE TSQL,
    RequestNum VARCHAR(20) COLLATE TSQL,
    DoctorCode VARCHAR(10) COLLATE TSQL,
    RequestDate DATETIME,
    EncodedBy VARCHAR(20) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS LABORATORY.ixLabRequestForm_User ON tbLabRequestForm (UserID);

-- Released laboratory results, one row per result value: the laboratory tab's list and table,
-- the verified-results window and the laboratory result template read them.
CREATE TABLE IF NOT EXISTS LABORATORY.tbLabResult (
    ResultID INTEGER PRIMARY KEY AUTOINCREMENT,
    RequestNum VARCHAR(20) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    LabExamID VARCHAR(20) COLLATE TSQL,
    LabExam VARCHAR(100) COLLATE TSQL,
    SectionName VARCHAR(50) COLLATE TSQL,
    ChargeSlip VARCHAR(20) COLLATE TSQL,
    ResultDate DATETIME,
    NormalValue VARCHAR(100) COLLATE TSQL,
    Result VARCHAR(100) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS LABORATORY.ixLabResult_Admission ON tbLabResult (IDNum, SectionName, LabExam);
CREATE INDEX IF NOT EXISTS LABORATORY.ixLabResult_Request ON tbLabResult (RequestNum);
