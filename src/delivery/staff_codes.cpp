#include "delivery/staff_codes.h"

#include "components/code_search.h"
#include "core/app_state.h"
#include "core/common_services.h"
#include "platform/values/value_rules.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace delivery {

namespace {

using components::CodeFinderLib::clsCodeSearch;

// Watches one staff box for the focus leaving it while its code is typed (the box's modified
// flag: a look-up, a pick or the load sets the text and clears it). It lives as long as the box.
class CodeNameKeeper : public QObject
{
public:
    CodeNameKeeper(QLineEdit *box, QLabel *label, bool doctor)
        : QObject(box), m_label(label), m_doctor(doctor)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        // A dialog or menu opened from the box (the look-up's list) is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            settle(box);
        return false;
    }

private:
    void settle(QLineEdit *box)
    {
        if (!box->isModified() || !m_label)
            return;
        box->setModified(false);
        if (!m_doctor || values::trim(box->text()).isEmpty()) {
            m_label->clear();
            return;
        }
        try {
            findDoctorCode(box, m_label);
        } catch (const std::exception &error) {
            m_label->clear();
            core::ShowError(error);
        }
    }

    QPointer<QLabel> m_label;
    bool m_doctor;
};

} // namespace

bool findDoctorCode(QLineEdit *box, QLabel *name)
{
    clsCodeSearch &search = core::app().CodeSearch.require<clsCodeSearch>("code search component");
    const bool mode = search.SearchMode;
    search.SearchMode = false;
    bool found = false;
    try {
        found = search.SearchListing(box->text(), 1);
    } catch (...) {
        search.SearchMode = mode;
        throw;
    }
    search.SearchMode = mode;
    if (!found) {
        name->clear();
        return false;
    }
    box->setText(search.DoctorRecord.ResultCode);
    name->setText(values::trim(search.DoctorRecord.Lastname) + QStringLiteral(", ")
                  + values::trim(search.DoctorRecord.FirstName));
    return true;
}

void keepNamesWithCodes(const CodeNamePairs &doctors, const CodeNamePairs &nurses)
{
    for (const auto &[box, name] : doctors)
        if (box && name)
            new CodeNameKeeper(box, name, true);
    for (const auto &[box, name] : nurses)
        if (box && name)
            new CodeNameKeeper(box, name, false);
}

} // namespace delivery
