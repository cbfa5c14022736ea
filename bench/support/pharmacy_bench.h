#pragma once

// The medicine request set-up the save and form benchmarks share: the patient A1 / H1 with her
// doctor, the window filled with 30 complete rows, its dialogs answered, and the plain inserts of
// the same request and log-book rows.

#include <functional>

class QDialog;
namespace data {
class Connection;
}
namespace database {
class Fixture;
}
namespace pharmacy {
class frmPHEntry;
}
namespace widgets {
class ModalScript;
}

namespace benchsupport {

constexpr int requestRows = 30;

// Built on the first call.
database::Fixture &pharmacyHospital();
// The program's state as the workspace leaves it for the request window (station DR, the
// patient's kind and doctor, the code search, the workspace's header), until the object goes.
class PharmacyStation
{
public:
    PharmacyStation();
    ~PharmacyStation();
    PharmacyStation(const PharmacyStation &) = delete;
    PharmacyStation &operator=(const PharmacyStation &) = delete;
};
// The window loaded with the 30 complete rows, as the user leaves it before Save.
pharmacy::frmPHEntry &filledRequestWindow();
// The save's dialogs: the requesting doctor kept, the user validation passed as N001, then
// `later` (the form's viewer) when set.
void answerRequestDialogs(widgets::ModalScript &dialogs,
                          const std::function<void(QDialog *)> &later = {});
// The 30 request and log-book rows under numbers P<n> (counting on from `request`) in one
// transaction, as user N001.
void insertPlainRequests(data::Connection &c, int &request);

// Both sides of a comparison start every iteration from no request, so each save reads back
// against the same rows (a table grown by thousands of earlier rounds is no ward's).
void removeRequests();

} // namespace benchsupport
