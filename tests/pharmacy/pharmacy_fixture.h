#pragma once

// The pharmacy windows on a small ward: one admission A001 (hospital number H001, pharmacy
// allowed), the drug, list and code-search components on the test database, a fake workspace
// header, and helpers that type into the entry grid and answer the save's dialogs.

#include "pharmacy/frmPHEntry.h"
#include "pharmacy/pharmacy_hooks.h"
#include "support/test_bases.h"

#include <QMap>
#include <functional>

class FakeWorkspace : public pharmacy::PatientWorkspace
{
public:
    QMap<pharmacy::HeaderBox, QString> boxes;
    int csrCalls = 0;

    QString header(pharmacy::HeaderBox box) const override { return boxes.value(box); }
    void CSR() override { ++csrCalls; }
};

class PharmacyTest : public testsupport::WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One settings column of the hospital (PATIENT_DATA) or nursing (STATION) settings row.
    void hospitalSetting(const QString &column, const QVariant &value);
    void nursingSetting(const QString &column, const QVariant &value);
    // A setup switch of STATION..tbNurseSetup.
    void setupSwitch(const QString &field, const QString &value);
    // A medicine (class "20") with its price and stock; `profile` adds to its profile row.
    void medicine(const QString &id, const QString &name, double price, double stock,
                  const QVariantMap &profile = {}, const QVariantMap &master = {});
    void generic(const QString &id, const QString &name, const QString &classification);
    void dosage(const QString &id, const QString &description, double frequency);

    // Loads and shows the medicine entry window (modeless, as tests drive it).
    pharmacy::frmPHEntry &openEntry();
    // Loads and shows any request window; the helpers below then type into it.
    template<class W> W &openWindow()
    {
        auto &window = widgets::loaded<W>();
        w = &window;
        window.show();
        return window;
    }

    // Typing into the current cell and the keys of the box.
    void enter(const QString &text);
    void key(Qt::Key k);
    void go(int row, int col);
    QString at(int row, int col) const;
    QPoint cell() const;
    QStringList rowCells(int row) const; // columns 1 to 9
    // A complete row: code (typed), dosage and quantity, Remarks and STAT passed with Enter.
    void requestRow(const QString &code, const QString &dosageCode, const QString &quantity);

    // The save's dialogs: the requesting doctor confirmed as opened, the validation as `user`
    // after `meanwhile` (what another workstation does while the dialog is open).
    void confirmDoctor();
    void validateAs(const QString &user, const std::function<void()> &meanwhile = {});
    int count(const QString &table, const QString &where = QString(),
              const data::Params &params = {});

    FakeWorkspace workspaceHeader;
    pharmacy::ItemRequestEntry *w = nullptr;
};
