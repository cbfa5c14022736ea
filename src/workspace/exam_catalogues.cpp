/*
 * Turns exam catalogue rows into fixed-width pick list lines and keeps track of whether a mark in
 * such a list was really toggled. Reading a catalogue filters its rows, formats each remaining one
 * and logs a single summary of those that do not fit. The mark helpers share one flag stored on
 * the list widget: user toggles set it, taking it clears it, and changes made from code clear it
 * again as their last step.
 */
#include "workspace/exam_catalogues.h"

#include "core/error_log.h"
#include "platform/data/connection.h"
#include "platform/widgets/check_list_box.h"

namespace workspace {

namespace {

// First character upper-cased, the rest lower-cased, as stored (a leading blank stays first).
QString capitalised(const QString &text)
{
    // "CHEST PA" becomes "Chest pa". With a leading blank the blank counts as the first character,
    // so " CBC" becomes " cbc".
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString trimmed(const QVariant &value)
{
    return value.toString().trimmed();
}

} // namespace

// A laboratory line is 45 + 5 + 2 + 3 + 4 = 59 characters and another department's is 45 + 5 + 3 +
// 4 = 57. The tag is added as given, so its length must be right already.
std::optional<QString> examListLine(const ExamRow &row, const QString &tag, bool laboratory,
                                    QString *why)
{
    auto refuse = [why](const QString &reason) -> std::optional<QString> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (!row.code.isValid())
        return refuse(QStringLiteral("Null code"));
    const QString code = row.code.toString();
    if (code.size() > ExamCodeWidth)
        return refuse(QStringLiteral("code over %1 characters").arg(ExamCodeWidth));
    QString section;
    if (laboratory) {
        section = trimmed(row.section);
        if (section.size() > ExamSectionWidth)
            return refuse(QStringLiteral("section over %1 characters").arg(ExamSectionWidth));
    }
    // A Null description is one blank, which trims to nothing.
    const QString stored = row.description.isValid() ? row.description.toString() : QString();
    // Capitalising comes before trimming, so a description stored with a leading blank stays in
    // lower case throughout. The cut comes last and counts the trimmed text.
    const QString description = capitalised(stored).trimmed().left(ExamDescriptionWidth);
    QString line = description.leftJustified(ExamDescriptionWidth) + QString(5, QLatin1Char(' '));
    line += tag;
    // Padding keeps the code in place: section "CH" is written as "CH ", and the code starts at 55
    // either way.
    if (laboratory)
        line += section.leftJustified(ExamSectionWidth);
    // A short code is filled on the left, so "12" takes four places as two blanks and "12".
    line += code.rightJustified(ExamCodeWidth);
    return line;
}

QString otherDepartmentsLine(const QString &itemName, const QString &revenueId)
{
    return itemName.trimmed() + QString(100, QLatin1Char(' ')) + revenueId.trimmed();
}

QString otherDepartmentsCode(const QString &line)
{
    // Relies on a two-character revenue code at the end of the line; a longer one would lose its
    // leading characters.
    return line.right(2);
}

const std::array<ExamCatalogue, 9> &examCatalogues()
{
    // Tags other than "LB" carry a trailing blank to fill three places, and the code follows at
    // 53. Without that blank each later position would shift by one.
    static const std::array<ExamCatalogue, 9> catalogues {{
        {"STATION..LaboratoryExams", "lstListLaboratory", "LB", true, true},
        {"STATION..XrayExams", "lstListXray", "XR ", false, true},
        {"STATION..UltraExams", "lstListUltra", "US ", false, true},
        {"STATION..PTExams", "lstListPT", "PT ", false, false},
        {"STATION..CTExams", "lstListCT", "CT ", false, false},
        {"STATION..RTSExams", "lstListRTS", "PA ", false, false},
        {"STATION..AudioExams", "lstListAudio", "AU ", false, false},
        {"STATION..HSExams", "lstListHS", "HS ", false, false},
        {"STATION..NuclearExams", "lstListNuclear", "NU ", false, false},
    }};
    return catalogues;
}

const ExamCatalogue *findCatalogue(const QString &list)
{
    for (const ExamCatalogue &c : examCatalogues())
        if (list == QLatin1String(c.list))
            return &c;
    return nullptr;
}

QStringList readExamCatalogue(data::Connection &connection, const ExamCatalogue &catalogue)
{
    const QString table = QString::fromLatin1(catalogue.table);
    // The catalogue's name is a fixed text of this file.
    data::Recordset rs = connection.open(QStringLiteral("SELECT * FROM %1").arg(table));
    const QString tag = QString::fromLatin1(catalogue.tag);
    QStringList lines;
    int skipped = 0;
    QString lastReason;
    for (; !rs.eof(); rs.moveNext()) {
        // The comparison is exact, so a status that is Null or padded with blanks also leaves the
        // row out.
        if (rs.field(QStringLiteral("Status")).toString() != QLatin1String("A"))
            continue;
        if (catalogue.commonOnly
            && rs.field(QStringLiteral("Common")).toString() != QLatin1String("Y"))
            continue;
        ExamRow row {rs.field(QStringLiteral("Description")), rs.field(QStringLiteral("Code")), {}};
        if (catalogue.laboratory)
            row.section = rs.field(QStringLiteral("sectioncode"));
        QString why;
        if (const auto line = examListLine(row, tag, catalogue.laboratory, &why)) {
            lines << *line;
        } else {
            // Just the last reason is kept, so a catalogue with many unfit rows yields one log
            // entry with their count and not one per row.
            ++skipped;
            lastReason
                = why + QStringLiteral(" (code \"") + row.code.toString() + QStringLiteral("\")");
        }
    }
    // Catalogue codes are reference data, not patient values, so the log may name them.
    if (skipped > 0)
        core::writeErrorLog(QStringLiteral("Exam catalogue %1").arg(table),
                            QStringLiteral("%1 row(s) left out of the pick list; last: %2")
                                .arg(skipped)
                                .arg(lastReason));
    return lines;
}

QStringList readOtherDepartments(data::Connection &connection)
{
    data::Recordset rs = connection.open(QStringLiteral("SELECT * FROM STATION..OtherExams"));
    QStringList lines;
    for (; !rs.eof(); rs.moveNext())
        lines << otherDepartmentsLine(rs.field(QStringLiteral("ItemName")).toString(),
                                      rs.field(QStringLiteral("RevenueID")).toString());
    return lines;
}

} // namespace workspace

namespace workspace {

namespace {

// Name of the dynamic property that holds the toggle flag; setting and reading it must use the
// same name.
const char *const markToggled = "markToggled";

} // namespace

void watchMarkToggles(widgets::CheckListBox *list)
{
    // The list is also the connection's context, so the connection ends with the list. The signal
    // fires for item changes made from code too, which is why the functions below reset the flag.
    QObject::connect(list, &QListWidget::itemChanged, list,
                     [list] { list->setProperty(markToggled, true); });
}

bool takeMarkToggle(widgets::CheckListBox *list)
{
    // A list that has never been toggled has no such property, which reads as false.
    const bool toggled = list->property(markToggled).toBool();
    list->setProperty(markToggled, false);
    return toggled;
}

void uncheckLine(widgets::CheckListBox *list, int index, const QString &text)
{
    if (index < 0 || index >= list->listCount())
        return;
    // The line's index may differ once it is added again, so the caller must not reuse the old
    // one. The flag is cleared after both steps because either could have set it.
    list->removeItem(index);
    list->addItem(text);
    list->refresh();
    list->setProperty(markToggled, false);
}

void recheckLine(widgets::CheckListBox *list, int index)
{
    if (index < 0 || index >= list->listCount())
        return;
    list->setSelected(index, true);
    list->refresh();
    // Checking the line sets the flag through itemChanged, so clearing it any earlier would let
    // this change pass for a user's toggle.
    list->setProperty(markToggled, false);
}

} // namespace workspace
