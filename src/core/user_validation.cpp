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
        if (auto user = frmTransaction_UserValidation::ask(form))
            return user;
        if (!askedAgain(question))
            return std::nullopt;
    }
}

std::optional<QString> askSupervisor(const RetryQuestion &question)
{
    for (;;) {
        if (auto supervisor = frmSupervisorAccessCode::ask())
            return supervisor;
        if (!askedAgain(question))
            return std::nullopt;
    }
}

} // namespace core
