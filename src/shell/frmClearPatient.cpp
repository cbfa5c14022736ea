/*
 * Shows one patient's discharge notice and records the clearance. Loading builds the boxes and
 * then fills them from the notice found for IDNum, which must be set before the window loads.
 * Whether the notice already has a clear date decides the mode: without one the remark can be
 * typed and saved, with one the window only displays. m_loadedNotice links reading and saving, so
 * that a save is possible only after a complete read. Database work runs inside core::guarded(),
 * whose false keeps the window open after a failed save.
 */
#include "shell/frmClearPatient.h"

#include "components/current_user.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "core/guarded.h"
#include "platform/data/connection.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/entry_snapshot.h"
#include "platform/widgets/msgbox.h"
#include "platform/widgets/window_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace shell {

namespace {

// A read-only box; maxLength 0 leaves Qt's own limit in place. The limit also cuts text set by
// code, so a longer column value is shown shortened.
QLineEdit *box(int maxLength)
{
    auto *edit = new QLineEdit;
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    edit->setReadOnly(true);
    return edit;
}

// A multi-line box that holds at most `limit` characters, typed or filled in.
QPlainTextEdit *memo(int limit, bool scrollBar)
{
    auto *edit = new QPlainTextEdit;
    edit->setReadOnly(true);
    edit->setVerticalScrollBarPolicy(scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit->setTabChangesFocus(true);
    // QPlainTextEdit has no maximum length of its own, so the limit is applied after each change.
    // The cut is made at the end: with a limit of 30, a paste that brings the text to 34
    // characters keeps the first 30, and typing into the middle of a full box drops the last
    // character.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit] {
        const QString text = edit->toPlainText();
        if (text.size() <= limit)
            return;
        // Without the blocker setPlainText() would emit textChanged and enter this handler again.
        // It also puts the cursor at the start, hence the move to the end.
        const QSignalBlocker block(edit);
        edit->setPlainText(text.left(limit));
        edit->moveCursor(QTextCursor::End);
    });
    edit->setFixedHeight(48);
    return edit;
}

// A column's text: Null gives "", a date the general date.
QString columnText(const QVariant &value, bool isDate = false)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // A date may arrive as a date-time, a date or text. Text that cannot be read as a date falls
    // through and is shown as it came.
    if (isDate) {
        if (value.typeId() == QMetaType::QDateTime)
            return values::format(value.toDateTime(), QStringLiteral("General Date"));
        if (value.typeId() == QMetaType::QDate)
            return values::format(value.toDate(), QStringLiteral("General Date"));
        if (values::isDate(value.toString()))
            return values::format(values::cDate(value.toString()), QStringLiteral("General Date"));
    }
    return value.toString();
}

} // namespace

frmClearPatient::frmClearPatient()
    : widgets::Window(widgets::WindowKind::Dialog,
                      widgets::FixedBorder | widgets::ToolWindow | widgets::NoTaskbar
                          | widgets::CenterScreen)
{
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));
    resizeTwips(9045, 5355);
}

void frmClearPatient::onLoad()
{
    // The boxes must exist before LoadNotice(), which writes into them and switches the Save
    // button.
    buildControls();
    LoadNotice();
    // A clearance remark typed and not saved is asked about on every way out; the name box
    // nothing reads holds none.
    widgets::setNotAnEntry(txtSname);
}

void frmClearPatient::buildControls()
{
    widgets::LayoutBuilder form = widgets::LayoutBuilder::within(this);
    lblTitle = form.add(new QLabel(QStringLiteral("Clear Patient for Discharge")));
    lblTitle->setStyleSheet(QStringLiteral(
        "background-color: #365983; color: white; font: bold 12pt 'Arial'; padding: 6px;"));

    txtSname = box(30);
    txtSname->setReadOnly(false); // accepts typing; nothing reads it
    txtSname->setObjectName(QStringLiteral("txtSname"));
    txtFname = box(30);
    txtMname = box(30);
    txtHospNo = box(15);
    txtAdmNo = box(20);
    txtAdmDate = box(10);
    txtRoomNo = box(0);
    txtDoctor = box(0);
    widgets::keepWidth(txtDoctor, widgets::doctorBoxWidth);
    txtNoticeDate = box(30);
    txtOrderDate = box(30);
    txtDischargeNurse = box(30);
    txtRemarks = memo(30, false);
    txtClearedBy = box(30);
    for (QLineEdit *name : {txtSname, txtFname, txtMname, txtDischargeNurse, txtClearedBy})
        widgets::keepWidth(name, widgets::doctorBoxWidth);
    txtClearDate = box(30);
    txtClearRemarks = memo(clearRemarksLimit, true);

    // Captions stand at the top of their rows, beside the two-line remarks too.
    const Qt::Alignment top = Qt::AlignLeft | Qt::AlignTop;
    // Adds one titled group of caption and box rows to a column. The boxes are created above, so
    // this only places them, in the order of the list.
    auto frame = [top](widgets::LayoutBuilder &column, const QString &title,
                       const QList<std::pair<QString, QWidget *>> &rows) {
        widgets::LayoutBuilder group = column.group(title);
        for (const auto &[caption, box] : rows)
            group.row(caption, box, top);
    };
    widgets::LayoutBuilder sides = form.columns();
    widgets::LayoutBuilder left = sides.column();
    frame(left, QStringLiteral("Patient Name"),
          {{QStringLiteral("Last Name "), txtSname},
           {QStringLiteral("First Name  "), txtFname},
           {QStringLiteral("Middle Name "), txtMname}});
    frame(left, QStringLiteral("Hospital Information"),
          {{QStringLiteral("Hospital No."), txtHospNo},
           {QStringLiteral("Admission No."), txtAdmNo},
           {QStringLiteral("Admission Date"), txtAdmDate},
           {QStringLiteral("Room No."), txtRoomNo},
           {QStringLiteral("Attending Doctor"), txtDoctor}});
    widgets::LayoutBuilder right = sides.column();
    frame(right, QStringLiteral("Notice Information"),
          {{QStringLiteral("Notice Date/Time "), txtNoticeDate},
           {QStringLiteral("Order Date/Time "), txtOrderDate},
           {QStringLiteral("Discharge Nurse"), txtDischargeNurse},
           {QStringLiteral("Remarks"), txtRemarks}});
    frame(right, QStringLiteral("Clearing Information"),
          {{QStringLiteral("Cleared by:"), txtClearedBy},
           {QStringLiteral("Cleared Date:"), txtClearDate},
           {QStringLiteral("Remarks"), txtClearRemarks}});

    cmdSave = new QPushButton(QStringLiteral("&Save"));
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"));
    form.buttons({cmdSave, cmdIgnore});
    // Makes Ignore the button for the Esc key too, so that key takes the same way out through
    // leave().
    setCancelButton(cmdIgnore);

    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdIgnore, &QPushButton::clicked, this, [this] { leave(); });
}

void frmClearPatient::LoadNotice()
{
    // Nothing can be saved until a notice to clear has been read.
    cmdSave->setEnabled(false);
    m_loadedNotice = false;
    // A database failure in here ends the read early with m_loadedNotice still false, whatever has
    // been filled in by then.
    core::guarded(this, [&] {
        data::Recordset rs
            = core::db().call(QStringLiteral("STATION..spDR_LoadDischargeNoticePatient"), {IDNum});
        // No notice for this admission: the boxes stay empty, and Save stays disabled.
        if (rs.eof()) {
            rs.close();
            return;
        }
        auto text = [&rs](const char *column, bool isDate = false) {
            return columnText(rs.field(QLatin1String(column)), isDate);
        };
        txtSname->setText(text("Lastname"));
        txtFname->setText(text("FirstName"));
        txtMname->setText(text("MiddleName"));
        txtHospNo->setText(text("HospNum"));
        txtAdmNo->setText(text("IDNum"));
        txtAdmDate->setText(text("AdmDate", true));
        txtDoctor->setText(text("Doctor"));
        txtRoomNo->setText(text("RoomID"));
        txtNoticeDate->setText(text("Noticedate", true));
        txtOrderDate->setText(text("OrderedDate", true));
        txtDischargeNurse->setText(text("DischargeNurse"));
        txtRemarks->setPlainText(text("Remarks"));

        // A recorded user is shown as stored. Otherwise the signed-in user is proposed, as code
        // and name: code 1042 with name Reyes gives "(1042) Reyes".
        const QVariant clearedBy = rs.field(QStringLiteral("UserID"));
        if (clearedBy.isValid() && !clearedBy.isNull()) {
            txtClearedBy->setText(clearedBy.toString());
        } else {
            const core::SignedInUser &user = core::app().User;
            txtClearedBy->setText(QStringLiteral("(") + user.EmployeeCode + QStringLiteral(") ")
                                  + user.EmployeeName);
        }
        // The clear date alone decides the mode, whatever UserID holds. Null means still to be
        // cleared, so the remark opens for typing and Save is enabled; a date shows the stored
        // remark read-only and turns Ignore into Close.
        const QVariant clearDate = rs.field(QStringLiteral("ClearDate"));
        if (!clearDate.isValid() || clearDate.isNull()) {
            txtClearDate->setText(QStringLiteral("For clearing"));
            txtClearRemarks->setReadOnly(false);
            cmdSave->setEnabled(true);
        } else {
            txtClearDate->setText(columnText(clearDate, true));
            txtClearRemarks->setPlainText(text("ClearRemarks"));
            txtClearRemarks->setReadOnly(true);
            cmdSave->setEnabled(false);
            cmdIgnore->setText(QStringLiteral("&Close"));
        }
        rs.close();
        // Set last, after every column has been read, so an exception on the way leaves it false
        // and cmdSave_Click() does nothing.
        m_loadedNotice = true;
    });
}

void frmClearPatient::cmdSave_Click()
{
    if (!m_loadedNotice)
        return;
    QString remarks = txtClearRemarks->toPlainText();
    // Apostrophes are stored as backticks, so "patient's" becomes "patient`s". One character
    // replaces one, which keeps the text within the limit of the box.
    remarks.replace(QLatin1Char('\''), QLatin1Char('`'));
    // On failure the window stays open with the remark still in its box, so the save can be tried
    // again.
    if (!core::guarded(this, [&] {
            widgets::HourglassCursor hourglass;
            // The admission number comes from the box, which holds the IDNum column of the notice
            // that was read. The user sent is the one signed in now, not the text of the "Cleared
            // by" box.
            core::db().call(QStringLiteral("STATION..spDR_ClearPatientForDischarge"),
                            {txtAdmNo->text(), core::app().User.EmployeeCode, remarks});
        }))
        return;
    // Stands outside the guarded block, so the hourglass has ended with its scope before the
    // message waits for an answer.
    widgets::msgBox(QStringLiteral("Patient has been cleared for discharge."),
                    widgets::vbInformation);
    // Closes directly instead of through leave(), as the remark has just been saved.
    unload();
}

} // namespace shell
