#pragma once

// Who carries out a save, a cancellation or a print: the user validation and the supervisor's
// approval, asked again after a refusal for as long as the user answers Yes to the window's own
// question. Every window that needs a validated user asks through here.

#include "platform/widgets/msgbox.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace core {

// The user validation's two forms (frmTransaction_UserValidation::PostOrCancel).
enum class ValidationFor : std::int16_t {
    Post = 0,
    Cancellation = 1, // asks the reason where the hospital keeps one
};

// The user the validation accepted, with the reason typed for a cancellation ("" otherwise).
struct ValidatedUser
{
    QString id; // trimmed
    QString name;
    QString remarks;
};

// The Yes/No box asked after a refusal: its text, icon and title, as the window words it.
struct RetryQuestion
{
    QString text;
    int icon = widgets::vbInformation;
    QString title = QStringLiteral("Confirmation");
};

// One showing of the user validation; no value when refused or closed.
std::optional<ValidatedUser> askValidatedUser(ValidationFor form = ValidationFor::Post);

// The user validation until a user is validated; after each refusal `question` is asked, and
// any answer but Yes gives up (no value). A check that failed (its error box shown) gives up at
// once.
std::optional<ValidatedUser> askValidatedUser(const RetryQuestion &question,
                                              ValidationFor form = ValidationFor::Post);

// The supervisor's approval until one is given; after each refusal `question` is asked, and any
// answer but Yes gives up; a failed check gives up at once. The approving supervisor's id
// (trimmed).
std::optional<QString> askSupervisor(const RetryQuestion &question);

} // namespace core
