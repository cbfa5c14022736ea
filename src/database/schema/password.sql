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
    Status VARCHAR(1) COLLATE TSQL DEFAULT 'A'
);
CREATE INDEX IF NOT EXISTS PASSWORD.ixPasswordMain_Department
    ON tbPasswordMain (OriginalDepartment, LastName);
