// Contracts of the stand-ins of the workspace's nursing record (procedures/nursing_records.cpp)
// and the schema step that brought their history and patient columns.
#include "procedure_contracts.h"

using database::Fixture;

namespace {

// Builds the argument list of a profile save, 27 values in all. Only the admission and the time
// stamp vary, so two calls for the same admission differ in nothing but their stamp.
data::Params profileValues(const QString &idNum, const QString &stamp)
{
    data::Params v {"H1", idNum};
    // Each filler text carries its own one-based position: index 2 holds V3 and index 22 holds
    // V23. A value stored in the wrong column therefore shows which argument it came from.
    for (int i = 2; i <= 22; ++i)
        v << QStringLiteral("V%1").arg(i + 1);
    v << stamp << "N1"
      << "FH OTHERS"
      << "PE OTHERS";
    return v;
}

TEST(NursingProcedures, Contracts)
{
    Fixture fx;
    const data::Params note {"A1", "03/05/2024 02:15:00 PM", "Note", "2PM-10PM", "N1", "DR"};
    // The calls run in list order against one database, so the order matters. The notes query
    // finds the row saved just before it, although it sends the admission as "A1 " with a trailing
    // blank, and the update after it corrects that same note.
    expectContracts(
        fx,
        {{"STATION..Nurse_UpdateVitalSigns",
          {"A1", "03/05/2024 02:15:00 PM", "120/80", "37", "72", "18", "N1", "98", "Every Hour",
           "2", "DONE"},
          {},
          0},
         {"STATION..Nurse_SaveNursingNotes", note, {"TransNum"}, 1},
         {"STATION..Nurse_GetNotes",
          {"A1 "},
          {"Date / Time", "Day Shift", "Entered By", "User ID", "TransNum"},
          1},
         {"STATION..sp_Nurse_Update_NurseNotes_New",
          {"6AM-2PM", "03/06/2024 07:00:00 AM", "Corrected", 1},
          {},
          0},
         {"STATION..Nurse_Save_Allergy", {"H1", "F1", "M1", "", "", "", "DUST"}, {}, 0},
         {"STATION..Nurse_Save_Allergy", {"H1", "F2", "", "", "", "", ""}, {}, 0},
         {"STATION..Nurse_Save_Profile", profileValues("A1", "03/05/2024 02:15:00 PM"), {}, 0},
         {"STATION..Nurse_Save_Profile", profileValues("A1", "03/06/2024 02:15:00 PM"), {}, 0}});
    // The next reading is worked out from the time taken and the frequency: 02:15 PM with "Every
    // Hour" gives 15:15 on the same day.
    EXPECT_EQ(fx.count("STATION..tbNurseVitalSigns", "ScheduleTime = ?",
                       {QDateTime(QDate(2024, 3, 5), QTime(15, 15))}),
              1);
    // The note was saved with the shift 2PM-10PM, so this also shows that the update changes the
    // shift along with the text.
    EXPECT_EQ(fx.count("STATION..tbNurseNotes", "Dayshift = '6AM-2PM' AND Notes = 'Corrected'"), 1);
    // An empty argument is stored as empty text. A Null in Others would not satisfy the comparison
    // and the count would be 0.
    EXPECT_EQ(fx.count("PATIENT_DATA..tbMasterAllergies", "AllergyID1 = 'F2' AND Others = ''"), 1);
    // PH1 takes the 13th argument, FH4 the 23rd and PSH3 the 19th. Both saves sent these same
    // values, so a count of 1 also proves that the second save for A1 replaced the first row.
    EXPECT_EQ(fx.count("STATION..tbNurseProfile",
                       "PH1 = 'V13' AND FH4 = 'V23' AND PSH3 = 'V19' "
                       "AND Others = 'FH OTHERS' AND PEOthers = 'PE "
                       "OTHERS'"),
              1);
    // The log keeps a row for each of the two profile saves, while the profile table holds only
    // one.
    EXPECT_EQ(fx.count("STATION..tbNurseUserLogs", "TransType = 'D' AND IDNum = 'A1'"), 2);
}

// The user-activity log names the patient as the patient list does: "LAST, FIRST MIDDLE", the
// padding of each part dropped and no blank left at the end when she has no middle name.
TEST(NursingProcedures, TheLogNamesThePatientWithoutStrayBlanks)
{
    // A missing middle name can be Null or empty text, and both must end right after the first
    // name. The third case has a middle name with padding to drop.
    const struct
    {
        const char *middle; // nullptr: none recorded
        const char *logged;
    } cases[] = {{nullptr, "CRUZ, ANA"}, {"", "CRUZ, ANA"}, {"SANTOS  ", "CRUZ, ANA SANTOS"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.logged);
        // A new database for each case keeps the log rows of the case before out of the
        // comparison.
        Fixture fx;
        fx.insert(
            QStringLiteral("PATIENT_DATA..tbMaster"),
            {{"HospNum", "H1"},
             {"LastName", "CRUZ "},
             {"FirstName", "ANA "},
             {"MiddleName", c.middle ? QVariant(QString::fromLatin1(c.middle)) : QVariant()}});
        fx.connection().call(
            QStringLiteral("STATION..Nurse_AppendDiet"),
            {"A1", "H1", "SOFT", "03/05/2024 02:15:00 PM", "", "GARCIA, ROSA", "", ""});
        fx.connection().call(QStringLiteral("STATION..Nurse_Save_Profile"),
                             profileValues("A1", "03/05/2024 02:15:00 PM"));
        // Sorting by type gives the two rows a fixed order, B before D, whichever call wrote
        // first.
        data::Recordset logs = fx.connection().open(QStringLiteral(
            "SELECT TransType, PatientName FROM STATION..tbNurseUserLogs ORDER BY TransType"));
        QStringList names;
        for (; !logs.eof(); logs.moveNext())
            names << logs.field(QStringLiteral("TransType")).toString() + u'|'
                    + logs.field(QStringLiteral("PatientName")).toString();
        EXPECT_EQ(names,
                  (QStringList {QStringLiteral("B|") + QLatin1String(c.logged),
                                QStringLiteral("D|") + QLatin1String(c.logged)}));
    }
}

TEST(NursingProcedures, Refusals)
{
    Fixture fx;
    const QString badTime = QStringLiteral(
        "Conversion failed when converting date and/or time from character string.");
    // A blank admission counts as a missing one, and an empty or unreadable time gets the
    // conversion message.
    expectRefusals(
        fx,
        {{"STATION..Nurse_UpdateVitalSigns",
          {" ", "03/05/2024 02:15:00 PM", "120/80", "37", "", "", "N1", "", "", "", "DONE"},
          "An admission number is required."},
         {"STATION..Nurse_UpdateVitalSigns",
          {"A1", "", "120/80", "37", "", "", "N1", "", "", "", "DONE"},
          badTime},
         {"STATION..Nurse_SaveNursingNotes",
          {"", "03/05/2024 02:15:00 PM", "Note", "6AM-2PM", "N1", "DR"},
          "An admission number is required."},
         {"STATION..Nurse_Save_Allergy",
          {"", "", "", "", "", "", ""},
          "A hospital number is required."},
         {"STATION..Nurse_Save_Profile", profileValues("A1", "not a time"), badTime}});
    // None of the refused calls may leave a trace in the user log, whatever its type.
    EXPECT_EQ(fx.count("STATION..tbNurseUserLogs"), 0);
}

} // namespace
