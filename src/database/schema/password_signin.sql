-- PASSWORD, sign-in store of the embedded database: only salted slow hashes of the scrambled
-- access codes, the sign-in failure log and the settings of the access-code scrambling.

-- One hash per user: PBKDF2-HMAC-SHA256 of the scrambled access code, salt and hash in hex.
CREATE TABLE IF NOT EXISTS PASSWORD.tbPasswordHash (
    EmployeeID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Salt VARCHAR(64) COLLATE TSQL NOT NULL,
    Iterations INTEGER NOT NULL,
    Hash VARCHAR(64) COLLATE TSQL NOT NULL,
    ChangedBy VARCHAR(20) COLLATE TSQL,
    ChangedDate DATETIME
);

-- Every sign-in attempt that reached the check: user id, workstation, time, outcome
-- ('F' failed, 'S' signed in). Never the typed secret. Read for the lock-out.
CREATE TABLE IF NOT EXISTS PASSWORD.tbSignInLog (
    LogID INTEGER PRIMARY KEY AUTOINCREMENT,
    EmployeeID VARCHAR(20) COLLATE TSQL NOT NULL,
    Workstation VARCHAR(64) COLLATE TSQL,
    AttemptDate DATETIME NOT NULL,
    Outcome VARCHAR(1) COLLATE TSQL NOT NULL
);
CREATE INDEX IF NOT EXISTS PASSWORD.ixSignInLog_Employee ON tbSignInLog (EmployeeID, LogID);

-- Sign-in settings by name: 'ScrambleKey' (13 capital letters) and 'ScrambleStart' (two hex
-- digits), drawn at random on the first start of a database.
CREATE TABLE IF NOT EXISTS PASSWORD.tbSignInSettings (
    SettingName VARCHAR(30) COLLATE TSQL NOT NULL PRIMARY KEY,
    SettingValue VARCHAR(100) COLLATE TSQL
);
