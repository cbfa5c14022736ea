#include "core/user_validation.h"

#include "core/frmSupervisorAccessCode.h"
#include "core/frmTransaction_UserValidation.h"

namespace core {

namespace {

bool askedAgain(const RetryQuestion &question)
{
    return widgets::msgBox(question.text, widgets::vbYesNo | question.icon, question.title)
        == widgets::vbYes;
}

} // namespace

std::optional<ValidatedUser> askValidatedUser(ValidationFor form)
{
    return frmTransaction_UserValidation::ask(form);
}

std::optional<ValidatedUser> askValidatedUser(const RetryQuestion &question, ValidationFor form)
{
    for (;;) {
        bool failed = false;
        if (auto user = frmTransaction_UserValidation::ask(form, &failed))
            return user;
        // A check the database failed (another workstation kept it busy past the time-out,
        // say) ends the action at its error box: "will not be saved" was already said there.
        if (failed || !askedAgain(question))
            return std::nullopt;
    }
}

std::optional<QString> askSupervisor(const RetryQuestion &question)
{
    for (;;) {
        bool failed = false;
        if (auto supervisor = frmSupervisorAccessCode::ask(&failed))
            return supervisor;
        if (failed || !askedAgain(question))
            return std::nullopt;
    }
}

} // namespace core
