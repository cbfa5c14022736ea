-- SCHEDULE: the department's own database; the ward's tables arrive with the windows that use them.

-- Operating rooms: the room list of the operation records and the nursing tabs' schedule
-- requests. STATUS 'Y' (or NULL) lists the room; SORTORDER is the rooms' own order.
CREATE TABLE IF NOT EXISTS SCHEDULE.tbORRoom (
    RoomID INTEGER PRIMARY KEY AUTOINCREMENT,
    RoomName VARCHAR(50) COLLATE TSQL NOT NULL,
    STATUS VARCHAR(1) COLLATE TSQL,
    SORTORDER INTEGER DEFAULT 0
);
