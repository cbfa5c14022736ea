/*
 * Asks for the amount and remarks of an extra charge on one line and returns them as an optional
 * result. ask() stores the presets in the dialog before showing it, and onLoad() copies them into
 * the controls. Keys in the amount box are filtered, but the number itself is checked only in
 * ok(), which fills m_result and unloads. ask() returns m_result, so it is empty unless ok()
 * accepted the entry.
 */
#include "charges/frmMeals.h"

#include "components/column_limits.h"
#include "platform/values/value_rules.h"
#include "platform/widgets/msgbox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace charges {

namespace {

constexpr int backspace = 8;

// Setting the code to 0 drops the key. Backspace arrives as a character code too, so it has to be
// let through or the user could not delete. The filter looks at one key at a time and cannot judge
// the whole text: "1.2.3" gets past it and is refused in ok().
void amountKeys(int &keyAscii)
{
    const bool passes = keyAscii == backspace || keyAscii == '.' || keyAscii == '/'
        || (keyAscii >= '0' && keyAscii <= '9');
    if (!passes)
        keyAscii = 0;
}

} // namespace

frmMeals::frmMeals()
    : Window(widgets::WindowKind::Dialog,
             widgets::NoTitleBar | widgets::NoControlBox | widgets::NoTaskbar
                 | widgets::CenterScreen | widgets::FixedBorder)
{
    setWindowTitle(QStringLiteral("Additional Amount (Doctors' Meals)"));
}

std::optional<frmMeals::Result> frmMeals::ask(const QString &procedure, const QString &remarks,
                                              double amount)
{
    frmMeals &dialog = widgets::instance<frmMeals>();
    // Clears the answer of an earlier showing; otherwise a dialog closed without OK would return
    // that one again.
    dialog.m_result.reset();
    dialog.setProcedure(procedure);
    dialog.setRemarks(remarks);
    dialog.setAmount(amount);
    dialog.showModal();
    return dialog.m_result;
}

// The label exists only once onLoad() has run. Before that the text just waits in m_procedure;
// afterwards the visible label is updated too.
void frmMeals::setProcedure(const QString &procedure)
{
    m_procedure = procedure;
    if (Label1[0])
        Label1[0]->setText(QStringLiteral("Procedure: ") + procedure);
}

void frmMeals::onLoad()
{
    resizeTwips(4320, 2730);
    lblHeading
        = widgets::addTitleStrip(this, QStringLiteral("Additional Amount (Doctors' Meals)"), 4320);
    // A null string means that no procedure was ever set and gives the bare caption. An empty but
    // non-null string takes the other branch.
    Label1[0] = new QLabel(m_procedure.isNull() ? QStringLiteral("Procedure:")
                                                : QStringLiteral("Procedure: ") + m_procedure,
                           this);
    widgets::place(Label1[0], 120, 540, 4080, 285);
    Label1[1] = new QLabel(QStringLiteral("Amount:"), this);
    widgets::place(Label1[1], 120, 900, 900, 285);
    txtAmount = new QLineEdit(this);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    txtAmount->setMaxLength(10);
    txtAmount->setAlignment(Qt::AlignCenter);
    txtAmount->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    widgets::place(txtAmount, 1080, 870, 1500, 315);
    Label1[2] = new QLabel(QStringLiteral("Remarks:"), this);
    widgets::place(Label1[2], 120, 1290, 900, 285);
    txtRemarks = new QLineEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setMaxLength(500);
    // The meal's remarks are kept in the station log.
    components::limitToColumn(txtRemarks, QStringLiteral("STATION..tbStationLogs.Remarks"));
    widgets::place(txtRemarks, 1080, 1260, 3120, 315);
    chkClear = new QCheckBox(QStringLiteral("Clear"), this);
    widgets::place(chkClear, 1080, 1740, 1000, 285);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    widgets::place(cmdOK, 3000, 2160, 1200, 420);

    connect(widgets::ControlEvents::of(txtAmount), &widgets::ControlEvents::keyPress, this,
            amountKeys);
    connect(chkClear, &QCheckBox::toggled, this, &frmMeals::clearTicked);
    connect(cmdOK, &QPushButton::clicked, this, &frmMeals::ok);

    // The amount and remarks presets are read here and nowhere later, so their setters have no
    // effect on boxes that are already filled.
    txtAmount->setText(values::numberText(m_amount));
    txtAmount->setCursorPosition(txtAmount->text().size());
    txtRemarks->setText(m_remarks);
}

// Makes the tick box work like a button. Unticking it fires toggled again and enters this method a
// second time with false, which the first test ends at once, so the boxes are reset once for each
// tick.
void frmMeals::clearTicked(bool ticked)
{
    if (!ticked)
        return;
    chkClear->setChecked(false);
    txtAmount->setText(QStringLiteral("0"));
    txtRemarks->clear();
}

void frmMeals::ok()
{
    const QString text = txtAmount->text().trimmed();
    // A blank amount counts as 0 and is accepted: "" gives 0, " 12.5 " is trimmed and gives 12.5.
    const std::optional<double> amount = text.isEmpty() ? 0.0 : values::toNumber(text);
    if (!amount) {
        // "2/3" or two points: nothing is handed back from a text that is no number.
        widgets::msgBox(QStringLiteral("Please enter a valid number."), widgets::vbInformation,
                        QStringLiteral("Notification"));
        txtAmount->setFocus();
        return;
    }
    // Set before unload(), because ask() reads it as soon as the modal call ends.
    m_result = Result {*amount, txtRemarks->text()};
    unload();
}

} // namespace charges
