-- SCHEDULE: the department's own database; the ward's tables arrive with the windows that use them.

-- Operating rooms: the room list of the operation records and the nursing tabs' schedule
-- requests. STATUS 'Y' (or NULL) lists the room; SORTORDER is the rooms' own order.
CREATE TABLE IF NOT EXISTS SCHEDULE.tbORRoom (
    RoomID INTEGER PRIMARY KEY AUTOINCREMENT,
    RoomName VARCHAR(50) COLLATE TSQL NOT NULL,
    STATUS VARCHAR(1) COLLATE TSQL,
    SORTORDER INTEGER DEFAULT 0
);

-- The operating room's day layout, one row: the schedule view's first time row (StartTime),
-- the span of the day and the step of its rows, both in minutes.
CREATE TABLE IF NOT EXISTS SCHEDULE.tbORApplication (
    ApplicationID INTEGER PRIMARY KEY AUTOINCREMENT,
    StartTime DATETIME,
    DayLength INTEGER DEFAULT 720,
    ScheduleIncrement INTEGER DEFAULT 30
);

-- Operations booked by the department in its rooms (Length in minutes); the station's schedule
-- tab lists one day of them.
CREATE TABLE IF NOT EXISTS SCHEDULE.tbORBooking (
    BookingID INTEGER PRIMARY KEY AUTOINCREMENT,
    RoomID INTEGER,
    StartTime DATETIME NOT NULL,
    Length INTEGER DEFAULT 60,
    Description VARCHAR(500) COLLATE TSQL,
    CategoryName VARCHAR(50) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL
);
CREATE INDEX IF NOT EXISTS SCHEDULE.ixORBooking_Start ON tbORBooking (StartTime);

-- Operation requests sent by the stations; the department books them (room and length are its
-- own). StartText and StartAgain keep the start as the station typed it.
CREATE TABLE IF NOT EXISTS SCHEDULE.tbORScheduleRequest (
    RequestID INTEGER PRIMARY KEY AUTOINCREMENT,
    StartText VARCHAR(50) COLLATE TSQL,
    StartTime DATETIME,
    Details VARCHAR(1000) COLLATE TSQL,
    IDNum VARCHAR(20) COLLATE TSQL NOT NULL,
    UserID VARCHAR(20) COLLATE TSQL,
    ProcedureCode VARCHAR(20) COLLATE TSQL,
    SurgeonCode VARCHAR(10) COLLATE TSQL,
    AnesthesiologistCode VARCHAR(10) COLLATE TSQL,
    HospNum VARCHAR(15) COLLATE TSQL,
    StationID VARCHAR(5) COLLATE TSQL,
    Remarks VARCHAR(500) COLLATE TSQL,
    ProcedureName VARCHAR(200) COLLATE TSQL,
    RequestDate DATETIME
);
CREATE INDEX IF NOT EXISTS SCHEDULE.ixORScheduleRequest_IDNum ON tbORScheduleRequest (IDNum);
