#pragma once

#include "or_record/frmSurgicalMemo.h"
#include "platform/data/recordset.h"
#include "platform/widgets/window_model.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace widgets {
class FlexGrid;
class PictureButton;
} // namespace widgets

namespace or_record {

// "PHIC (RVS Code)": finds a relative-value-scale procedure code by part of its code or
// description in MEDICARE's procedure list. Select hands back the current row's code,
// description and unit; Close hands back three empty values.
class frmPHICRVS : public widgets::Window
{
    Q_OBJECT
public:
    frmPHICRVS();

    // Stores the search text, writes it into txtKey (loading the dialog, whose load searches).
    void SetKey(const QString &key);
    QString PHICCode() const { return m_code; }
    QString PHICDescription() const { return m_description; }
    QString Unit() const { return m_unit; }

    // The callers' order: SetKey, modal show, read the three values, unload. A failing search
    // of the load passes to the caller.
    static RvsPick pick(const QString &key);

    QLabel *Label1 = nullptr;
    QLineEdit *txtKey = nullptr;
    widgets::PictureButton *cmdSearch = nullptr;
    widgets::FlexGrid *mshflexEntry = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void onLoad() override;

private:
    void InitRVSGrid();
    data::Recordset queryRVSCodes() const;
    void showCodes(const data::Recordset &rs);
    void search();
    void select();
    void close();

    QString m_key;
    QString m_code, m_description, m_unit;
};

} // namespace or_record
