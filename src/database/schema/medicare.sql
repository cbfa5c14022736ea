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
CREATE INDEX IF NOT EXISTS MEDICARE.ixMedProcedures_RVS ON tbMed_Procedures (RVSCode);
