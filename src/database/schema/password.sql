-- PASSWORD: the hospital's sign-in users (the login component reads it; the user search of
-- the rights editor and the staff pickers list it).
CREATE TABLE IF NOT EXISTS PASSWORD.tbPasswordMain (
    EmployeeID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    LastName VARCHAR(50) COLLATE TSQL,
    FirstName VARCHAR(50) COLLATE TSQL,
    MiddleName VARCHAR(50) COLLATE TSQL,
    Initial VARCHAR(5) COLLATE TSQL,
    Position VARCHAR(50) COLLATE TSQL,
    -- Department under which the user is authorised ('82' the delivery-room station).
    OriginalDepartment VARCHAR(5) COLLATE TSQL,
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A',
    -- Station assignment; 'ALL' may choose another station in the charge-slip counter dialog.
    Station VARCHAR(10) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS PASSWORD.ixPasswordMain_Department
    ON tbPasswordMain (OriginalDepartment, LastName);

-- The sign-in store: only salted slow hashes of the scrambled access codes, the sign-in log
-- and the settings of the access-code scrambling.

-- One hash per user: PBKDF2-HMAC-SHA256 of the scrambled access code, salt and hash in hex.
CREATE TABLE IF NOT EXISTS PASSWORD.tbPasswordHash (
    EmployeeID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
    Salt VARCHAR(64) COLLATE TSQL NOT NULL,
    Iterations INTEGER NOT NULL,
    Hash VARCHAR(64) COLLATE TSQL NOT NULL,
    ChangedBy VARCHAR(20) COLLATE TSQL,
    ChangedDate DATETIME
);

-- Every sign-in attempt that reached the check: user id ('(unknown)' when it names nobody),
-- workstation, time, outcome ('F' failed, 'S' signed in, 'L' refused while locked). Never the
-- typed secret. Read for the lock-out, by the keyed hash of the typed id.
-- step 2 (schema_steps.cpp): IdKey
CREATE TABLE IF NOT EXISTS PASSWORD.tbSignInLog (
    LogID INTEGER PRIMARY KEY AUTOINCREMENT,
    EmployeeID VARCHAR(20) COLLATE TSQL NOT NULL,
    Workstation VARCHAR(64) COLLATE TSQL,
    AttemptDate DATETIME NOT NULL,
    Outcome VARCHAR(1) COLLATE TSQL NOT NULL
);
CREATE INDEX IF NOT EXISTS PASSWORD.ixSignInLog_Employee ON tbSignInLog (EmployeeID, LogID);

-- Sign-in settings by name: 'ScrambleKey' (13 capital letters) and 'ScrambleStart' (two hex
-- digits), drawn at random on the first start of a database; optionally 'HashIterations', the
-- work factor of newly stored hashes (it may raise the program's 600,000, never lower it).
CREATE TABLE IF NOT EXISTS PASSWORD.tbSignInSettings (
    SettingName VARCHAR(30) COLLATE TSQL NOT NULL PRIMARY KEY,
    SettingValue VARCHAR(100) COLLATE TSQL
);
