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
