// Contracts of the stand-ins of the pharmacy request windows (procedures/station_requests.cpp and
// inventory_items.cpp): the request transactions of the reprint, the admission's medicines, the
// item alert flags, the company price by class, and the request call's 23 values.
#include "procedure_contracts.h"

using database::Fixture;

namespace {

// The 23 values of one request line, in the order the procedure takes them. Only the item varies
// between calls.
data::Params request23(const QString &item)
{
    return {"H1", "A1", "I", item, "25",         "2",   "Q6", " ", "07/03/2024 02:05:09 PM",
            "PH", "D1", " ", "N1", "",           "MED", "DR", "N", "0",
            "0",  "0",  "0", 0,    "REYES, JOSE"};
}

TEST(PharmacyProcedures, Contracts)
{
    Fixture fx;
    // Item 20001 gets a master row, a class with an alert flag, and a price at one location. Item
    // 20002 is given nothing here, yet its request line must still be listed below.
    fx.insert(QStringLiteral("INVENTORY..tbInvMaster"), {{"ItemID", "20001"}});
    fx.insert(QStringLiteral("INVENTORY..tbInvItemProfile"),
              {{"ItemID", "20001"}, {"ItemClass", "20"}, {"HighAlert", 1}});
    fx.insert(QStringLiteral("INVENTORY..tbInvCompanyPrice"),
              {{"ItemID", "20001"}, {"LocationID", "PHA"}, {"CompanyPrice", 99.5}});
    // The calls build on each other, so their order matters. The two log book calls end up in one
    // request: the list of requests (third argument 1) shows a single row, and request 1 opened by
    // its number (third argument 0) shows both items. The price is found by the item's class 20 as
    // well as by its location PHA, while class 21 finds none. An unknown item or request number
    // answers the columns without rows, not an error.
    expectContracts(
        fx,
        {{"STATION..Nurse_AppendNurseLogBook", request23("20001"), {}, 0},
         {"STATION..Nurse_AppendNurseLogBook", request23("20002"), {}, 0},
         {"STATION..GetRequestByRevenueID",
          {"PH", "A1", 1},
          {"RequestDate", "RequestingNurse", "NoOfItems", "RequestNum"},
          1},
         {"STATION..GetRequestByRevenueID",
          {"PH", "A1", 0, "1"},
          {"ItemID", "Description", "Frequency", "Quantity", "Remarks"},
          2},
         {"STATION..GetRequestByRevenueID",
          {"PH", "A1", 0, "99"},
          {"ItemID", "Description", "Frequency", "Quantity", "Remarks"},
          0},
         {"STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines", {"A1 "}, {}, 0},
         {"INVENTORY..CheckHAlertRefrigerated", {"20001"}, {"HighAlert", "Refrigerated"}, 1},
         {"INVENTORY..CheckHAlertRefrigerated", {"99999"}, {"HighAlert", "Refrigerated"}, 0},
         {"INVENTORY..sp_Get_CompanyPrice", {"20001", "20"}, {"CompanyPrice"}, 1},
         {"INVENTORY..sp_Get_CompanyPrice", {"20001", "PHA"}, {"CompanyPrice"}, 1},
         {"INVENTORY..sp_Get_CompanyPrice", {"20001", "21"}, {"CompanyPrice"}, 0}});
    // One medicine for each of the two request lines, although the copy was asked for with the
    // admission as "A1 ".
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbNursePatientMedicines")), 2);
    // Running the copy again for the same admission must not add the medicines a second time.
    fx.connection().call(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_"
                                        "tbNursePatientMedicines"),
                         {"A1"});
    EXPECT_EQ(fx.count(QStringLiteral("STATION..tbNursePatientMedicines")), 2) << "copied once";
}

TEST(PharmacyProcedures, Refusals)
{
    Fixture fx;
    data::Params tooFew = request23("20001");
    // Leaves 22 values, one short of what the procedure takes.
    tooFew.removeLast();
    expectRefusals(fx,
                   {{"STATION..Nurse_AppendNurseLogBook", tooFew,
                     "Procedure Nurse_AppendNurseLogBook has too many or too few arguments "
                     "specified."}});
}

// The 20 values of a transcription note. The admission and the time vary because the refusals
// below spoil one or the other; the 19th value, AS1234, is what the revoke call names.
data::Params note20(const QString &idNum, const QString &time)
{
    return {"H1", idNum, "I",  "20001", "25",  "2",  "Q6", " ", time,     "PH",
            "D1", " ",   "N1", "",      "MED", "DR", "Y",  "0", "AS1234", "DR-1"};
}

TEST(PharmacyProcedures, TranscriptionNotes)
{
    Fixture fx;
    const QString time = QStringLiteral("07/03/2024 02:05:09 PM");
    // Save, status and revoke work on the same note in turn. The admission is sent as "A1 ", " A1
    // " and "A1", and the item with a trailing blank in the revoke, so each step must trim before
    // it compares.
    expectContracts(
        fx,
        {{"STATION..sp_Nurse_SaveTranscriptionNote", note20("A1 ", time), {}, 0},
         {"STATION..sp_Nurse_TranscriptionStatus",
          {" A1 "},
          {"TRANSNUM", "PatientName", "ItemID", "Description", "AssessNum", "Amount", "Status"},
          1},
         {"STATION..sp_Nurse_RevokeTranscriptionNotes", {"A1", "20001 ", "AS1234"}, {}, 0}});
    // Revoking keeps the row and marks it; a deleted note would give a count of 0 here.
    EXPECT_EQ(
        fx.count(QStringLiteral("STATION..tbNurseTranscriptionNote"), "Status = ?", {"REVOKED"}),
        1);
    data::Params tooFew = note20("A1", time);
    tooFew.removeLast();
    // Three separate checks: the number of arguments (19 here), a blank admission, and a time that
    // cannot be read. Each has its own message.
    expectRefusals(fx,
                   {{"STATION..sp_Nurse_SaveTranscriptionNote", tooFew,
                     "Procedure sp_Nurse_SaveTranscriptionNote has too many or too few "
                     "arguments specified."},
                    {"STATION..sp_Nurse_SaveTranscriptionNote", note20(" ", time),
                     "A transcription note needs its admission and item."},
                    {"STATION..sp_Nurse_SaveTranscriptionNote", note20("A1", "soon"),
                     "Conversion failed when converting date and/or time from character "
                     "string."}});
}

} // namespace
