#pragma once

#include "platform/data/connection.h"

#include <QString>
#include <memory>
#include <optional>

namespace components {

// Where the program's database is: read from "orvanta-dr.conf" in the user's configuration
// folder, an INI file with one section:
//   [connection]
//   embedded=/path/to/folder          the embedded database in that folder, or
//   odbc=Driver=FreeTDS;Server=...    an ODBC connection string for a real server.
// No file (or neither key) means the embedded database in the user's data folder.
struct ConnectionProfile
{
    enum Kind { Embedded, Odbc };
    Kind kind = Embedded;
    QString embeddedFolder;
    QString odbcConnectionString;
    QString path; // the file read, when there was one
    bool readableByOthers = false; // its group or others may read it
};

// ~/.config/Orvanta unless a test points it elsewhere (an empty folder restores the default).
QString configFolder();
void setConfigFolder(const QString &folder);
// ~/.local/share/Orvanta/orvanta-dr unless a test points it elsewhere.
QString dataFolder();
void setDataFolder(const QString &folder);
QString profilePath();

ConnectionProfile readConnectionProfile();

// An open database and what the sign-in component tells about it.
struct OpenedDatabase
{
    std::unique_ptr<data::Connection> connection;
    bool embedded = true;
    QString serverName; // "(embedded)" for the embedded database
    QString database; // the folder, or the connection string's database
    QString userId; // the connection string's user (never its password)
};

// Opens the profile's database. Throws data::DbError when it cannot be opened.
OpenedDatabase openDatabase(const ConnectionProfile &profile);

// The program's start opens an embedded data folder on a worker thread while it builds its main
// window; the sign-in then takes that connection (or its failure, rethrown) when its profile
// names the same folder, and an empty optional otherwise (nothing started, an ODBC profile, or
// a profile changed since).
void startOpeningProfileDatabase();
std::optional<OpenedDatabase> takeProfileDatabaseOpenedEarly(const ConnectionProfile &profile);

// Opens (creating when missing) the embedded database in `folder` with the sign-in store and
// every stored procedure, and fills it with the demo data when it is empty.
std::unique_ptr<data::Connection> openEmbeddedDatabase(const QString &folder);
// The same without the demo data (tests add their own rows).
std::unique_ptr<data::Connection> openEmptyEmbeddedDatabase(const QString &folder);

} // namespace components
