#pragma once

// The exam catalogues behind the pick lists and the fixed-width line each exam stands as. The
// writers of order rows cut department, section, code and description out of a line at fixed
// positions, so a catalogue row that cannot keep those positions is left out (and logged)
// rather than listed with a line the readers would misread.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace data {
class Connection;
}

namespace widgets {
class CheckListBox;
}

namespace workspace {

// Positions of an exam line, counted from 0: the description fills 0..44, five blanks follow,
// then the tag (laboratory "LB" + 3-character section; others a 3-character tag) and the
// 4-character right-aligned code.
constexpr int ExamDescriptionWidth = 45;
constexpr int ExamTagStart = 50;
constexpr int ExamCodeWidth = 4;
constexpr int ExamSectionWidth = 3;
constexpr int LabLineLength = 59;
constexpr int OtherLineLength = 57;

// One catalogue row as read.
struct ExamRow
{
    QVariant description;
    QVariant code;
    QVariant section; // laboratory only
};

// The line of a laboratory exam (tag "LB" and the section) or of another department's exam
// (tag "XR ", "US ", ...). Empty when the row cannot be listed (Null code, a code over 4, a
// section over 3 characters); `why` then says which. A description over 45 characters is cut.
std::optional<QString> examListLine(const ExamRow &row, const QString &tag, bool laboratory,
                                    QString *why = nullptr);

// The "Other Departments" line: item name, 100 blanks, revenue code (both trimmed).
QString otherDepartmentsLine(const QString &itemName, const QString &revenueId);
// The department code of an "Other Departments" line: its last two characters.
QString otherDepartmentsCode(const QString &line);

// A catalogue of the pick lists: view or table, pick list, tag, and which rows it lists.
struct ExamCatalogue
{
    const char *table; // "STATION..LaboratoryExams"
    const char *list; // "lstListLaboratory"
    const char *tag; // "LB" for the laboratory
    bool laboratory;
    bool commonOnly; // the workspace's own lists take only the common exams
};

// The nine exam catalogues in reading order (the Other Departments list is read apart).
const std::array<ExamCatalogue, 9> &examCatalogues();
const ExamCatalogue *findCatalogue(const QString &list);

// The lines of one catalogue: every row read once, in the catalogue's order; inactive and
// (for the common lists) uncommon rows are skipped silently, unlistable rows are logged.
// A failing read is thrown.
QStringList readExamCatalogue(data::Connection &connection, const ExamCatalogue &catalogue);
// The lines of STATION..OtherExams, every row.
QStringList readOtherDepartments(data::Connection &connection);

// A pick list reports a click both when a line's mark is toggled and when the current line only
// moves by keyboard. The order writers act on a toggle alone, so marks keep matching the grid:
// watchMarkToggles attaches once to a list, takeMarkToggle answers (and forgets) whether a mark
// changed since the last call.
void watchMarkToggles(widgets::CheckListBox *list);
bool takeMarkToggle(widgets::CheckListBox *list);

// Unchecks line `index` of a sorted pick list: the line is taken out and `text` added again, so
// it returns to its place without its mark; no click is reported.
void uncheckLine(widgets::CheckListBox *list, int index, const QString &text);
// Checks line `index` again from code (a refused click that had unchecked it); no click is
// reported.
void recheckLine(widgets::CheckListBox *list, int index);

} // namespace workspace
