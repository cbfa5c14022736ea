-- MEDICARE: the relative value scale and the hospital's own procedure descriptions.
CREATE TABLE IF NOT EXISTS MEDICARE.tbMedRVS (
    node_key VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(255) COLLATE TSQL,
    Unit REAL
);
CREATE TABLE IF NOT EXISTS MEDICARE.tbMed_Procedures (
    ProcedureID INTEGER PRIMARY KEY AUTOINCREMENT,
    RVSCode VARCHAR(10) COLLATE TSQL NOT NULL,
    Description VARCHAR(255) COLLATE TSQL
);
-- step 2 (schema_steps.cpp): PackageID
CREATE INDEX IF NOT EXISTS MEDICARE.ixMedProcedures_RVS ON tbMed_Procedures (RVSCode);

-- ICD-10 codes; the ICD-10 look-up component searches them.
CREATE TABLE IF NOT EXISTS MEDICARE.tbICD10 (
    ICDCode VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
    Description VARCHAR(255) COLLATE TSQL
);
